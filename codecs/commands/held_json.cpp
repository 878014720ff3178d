/*
 * Splits a tagged value into the index of its variant and the held rest, and replays held values
 * later. read_internally_tagged runs first and consumes the whole object or array; once the caller
 * knows the variant, read_held_with turns one held value back into text and reads it with that
 * field's codec.
 */
#include "codecs/commands/held_json.h"

#include "codecs/json/document.h"
#include "codecs/json/source.h"

namespace planner::json {

ReadStatus read_held_with(Reader& r, const Value& held, FunctionRef<ReadStatus(Reader&)> read) {
  // The text must outlive both the source and the inner reader, so it is declared first.
  const std::string text = to_json(held, Layout::compact);
  MemorySource source(text);
  Reader inner(source);
  inner.set_held_copy();
  auto status = read(inner);
  // The inner position counts bytes of the copy and means nothing in the real input, so only the
  // message is carried over.
  if (!status.ok()) return err(r.error(std::move(status).error().message));
  return ok_status();
}

ReadResult<Tagged> read_internally_tagged(Reader& r, const TaggedForm& form) {
  auto is_object = r.begin_record(form.expected);
  if (!is_object.ok()) return err(std::move(is_object).error());
  Tagged tagged;
  tagged.held.object = *is_object;
  bool have_tag = false;
  auto read_tag = [&]() -> ReadStatus {
    auto name = r.read_string("variant identifier");
    if (!name.ok()) return err(std::move(name).error());
    for (std::size_t index = 0; index < form.names.size(); ++index) {
      if (form.names[index] == *name) {
        tagged.index = index;
        have_tag = true;
        return ok_status();
      }
    }
    return err(r.error(unknown_variant_message(*name, form.names)));
  };

  if (*is_object) {
    for (;;) {
      auto more = r.next_member();
      if (!more.ok()) return err(std::move(more).error());
      if (!*more) break;
      auto key = r.read_key();
      if (!key.ok()) return err(std::move(key).error());
      // Only a repeated tag is refused here. Other repeated keys stay in entries, and
      // read_held_record reports them once the fields are known.
      if (*key == "type" && have_tag) return err(r.error_after_lookahead("duplicate field `type`"));
      if (auto s = r.read_colon(); !s.ok()) return err(std::move(s).error());
      if (*key == "type") {
        if (auto s = read_tag(); !s.ok()) return err(std::move(s).error());
        continue;
      }
      Value value;
      if (auto s = read_held_value(r, value); !s.ok()) return err(std::move(s).error());
      // With names W and X, {"a":1,"type":"X"} ends with index 1 and the single entry a; the tag
      // itself is not held.
      tagged.held.entries.emplace_back(std::move(*key), std::move(value));
    }
    if (!have_tag) return err(r.error("missing field `type`"));
    return tagged;
  }

  // In an array the tag must come first, and elements starts after it: ["X",5,6] holds 5 and 6, so
  // element 0 is the first field.
  auto first = r.next_element();
  if (!first.ok()) return err(std::move(first).error());
  if (!*first) return err(r.error("missing field `type`"));
  if (auto s = read_tag(); !s.ok()) return err(std::move(s).error());
  for (;;) {
    auto more = r.next_element();
    if (!more.ok()) return err(std::move(more).error());
    if (!*more) break;
    Value value;
    if (auto s = read_held_value(r, value); !s.ok()) return err(std::move(s).error());
    tagged.held.elements.push_back(std::move(value));
  }
  return tagged;
}

}  // namespace planner::json
