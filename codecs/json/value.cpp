/*
 * Turns any JSON value into a Value tree and back, by recursion over arrays and objects. Writing
 * visits the variant and sends each alternative to the matching Writer call. Reading picks a
 * branch from the next token's first character. Both public readers share one function and differ
 * only in a flag, passed down to every nested value, that says whether repeated keys are kept or
 * merged.
 */
#include "codecs/json/value.h"

#include <unordered_map>

namespace planner::json {

void Codec<Value>::write(Writer& w, const Value& value) {
  struct Visit {
    Writer& w;
    void operator()(std::nullptr_t) const { w.null(); }
    void operator()(bool b) const { w.boolean(b); }
    void operator()(const Number& n) const {
      switch (n.kind) {
        case Number::Kind::unsigned_integer:
          w.unsigned_integer(n.u);
          return;
        case Number::Kind::negative_integer:
          w.signed_integer(n.i);
          return;
        case Number::Kind::floating:
          w.floating(n.f);
          return;
      }
    }
    void operator()(const std::string& s) const { w.string(s); }
    void operator()(const Array& a) const {
      w.begin_array();
      for (const Value& element : a) Codec<Value>::write(w, element);
      w.end_array();
    }
    void operator()(const Object& o) const {
      w.begin_object();
      for (const auto& [key, member] : o) {
        w.key(key);
        Codec<Value>::write(w, member);
      }
      w.end_object();
    }
  };
  std::visit(Visit{w}, value.data);
}

namespace {
// Declared ahead because the two entry points below come before the definition, which also calls
// itself.
ReadStatus read_value(Reader& r, Value& out, bool keep_repeats);
}  // namespace

ReadStatus Codec<Value>::read(Reader& r, Value& out) { return read_value(r, out, false); }

ReadStatus read_held_value(Reader& r, Value& out) { return read_value(r, out, true); }

namespace {
// Recursion here is bounded by the nesting allowance.
ReadStatus read_value(Reader& r, Value& out, bool keep_repeats) {
  const int c = r.peek_token();
  switch (c) {
    case -1:
      return err(r.error("EOF while parsing a value"));
    case 'n':
      // Set before the token is checked, so a failed read here still leaves null in `out`; the
      // other branches assign only after success.
      out.data = nullptr;
      return r.read_null();
    case 't':
    case 'f': {
      auto b = r.read_bool();
      if (!b.ok()) return err(std::move(b).error());
      out.data = *b;
      return ok_status();
    }
    case '"': {
      auto s = r.read_string();
      if (!s.ok()) return err(std::move(s).error());
      out.data = std::move(s).value();
      return ok_status();
    }
    case '[': {
      Array array;
      auto s = read_array(r, "a sequence", [&](std::size_t) {
        // The element is appended first and filled in place; nested reads build their own
        // containers, so the reference from back() stays valid.
        array.emplace_back();
        return read_value(r, array.back(), keep_repeats);
      });
      if (!s.ok()) return s;
      out.data = std::move(array);
      return ok_status();
    }
    case '{': {
      Object object;
      // Position in `object` of each key seen so far; stays empty when repeats are kept.
      std::unordered_map<std::string, std::size_t> index;
      auto s = read_object(r, "a map", [&]() -> ReadStatus {
        auto key = r.read_key();
        if (!key.ok()) return err(std::move(key).error());
        if (auto colon = r.read_colon(); !colon.ok()) return colon;
        Value member;
        if (auto v = read_value(r, member, keep_repeats); !v.ok()) return v;
        if (keep_repeats) {
          object.emplace_back(std::move(key).value(), std::move(member));
          return ok_status();
        }
        // try_emplace copies the key, leaving the original to be moved into `object`, and records
        // the place the new member will take. For {"a":1,"b":2,"a":3}, a gets 0 and b gets 1; the
        // second a finds 0 and overwrites that member, giving a:3, b:2.
        auto [it, inserted] = index.try_emplace(*key, object.size());
        if (inserted)
          object.emplace_back(std::move(key).value(), std::move(member));
        else
          object[it->second].second = std::move(member);
        return ok_status();
      });
      if (!s.ok()) return s;
      out.data = std::move(object);
      return ok_status();
    }
    default: {
      auto n = r.read_number();
      if (!n.ok()) return err(std::move(n).error());
      out.data = *n;
      return ok_status();
    }
  }
}

}  // namespace

}  // namespace planner::json
