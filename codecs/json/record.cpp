#include "codecs/json/record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace planner::json {

namespace {

template <typename Names>
std::string one_of_impl(std::size_t count, Names name_at) {
  auto quoted = [&](std::size_t i) {
    std::string out = "`";
    out += name_at(i);
    out += '`';
    return out;
  };
  if (count == 0) return "there are no fields";
  if (count == 1) return quoted(0);
  if (count == 2) return quoted(0) + " or " + quoted(1);
  std::string out = "one of ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    out += quoted(i);
  }
  return out;
}

// Which fields a record has given: a bit each for records of up to 64 fields (all of ours),
// which need no allocation, and a vector beyond.
class FieldMarks {
 public:
  explicit FieldMarks(std::size_t count) : count_(count) {
    if (count > kSmall) large_.assign(count, false);
  }
  // Marks the field; false when it was marked before.
  bool mark(std::size_t index) {
    if (!large_.empty()) {
      if (large_[index]) return false;
      large_[index] = true;
      return true;
    }
    const std::uint64_t bit = std::uint64_t{1} << index;
    if ((small_ & bit) != 0) return false;
    small_ |= bit;
    return true;
  }
  // The first field at or after `index` that is not marked, or the count.
  std::size_t next_unmarked(std::size_t index) const {
    if (!large_.empty()) {
      while (index < count_ && large_[index]) ++index;
      return index;
    }
    const std::uint64_t unmarked = index < kSmall ? ~small_ & (~std::uint64_t{0} << index) : 0;
    return unmarked == 0 ? count_ : std::min(count_, static_cast<std::size_t>(std::countr_zero(unmarked)));
  }

 private:
  static constexpr std::size_t kSmall = 64;
  std::size_t count_;
  std::uint64_t small_ = 0;
  std::vector<bool> large_;
};

// How many fields from the expected one on a record with plain names tries to match in the
// chunk before it reads the key.
constexpr std::size_t kKeysTriedInChunk = 4;

// The position of the field named `key`, or the count. Documents this program wrote hold the
// fields in declaration order, some left out: the search starts at `from`, the one after the
// last, and goes on from there. The names of a record are distinct, so the order of the
// search changes no result.
std::size_t find_field(std::span<const Field> fields, std::string_view key, std::size_t from) {
  const std::size_t count = fields.size();
  for (std::size_t index = from; index < count; ++index)
    if (fields[index].name == key) return index;
  for (std::size_t index = 0; index < from && index < count; ++index)
    if (fields[index].name == key) return index;
  return count;
}

}  // namespace

std::string one_of(std::span<const std::string_view> names) {
  return one_of_impl(names.size(), [&](std::size_t i) { return names[i]; });
}

std::string one_of(std::span<const Field> fields) {
  return one_of_impl(fields.size(), [&](std::size_t i) { return fields[i].name; });
}

std::string elements_in_sequence(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " element in sequence" : " elements in sequence");
}

std::string with_elements(std::string_view text, std::size_t count) {
  return std::string(text) + " with " + std::to_string(count) + (count == 1 ? " element" : " elements");
}

ReadStatus read_record(Reader& r, const RecordForm& form, FunctionRef<ReadStatus(std::size_t)> read_field) {
  auto is_object = r.begin_record(form.expected);
  PLANNER_TRY(is_object);
  const std::size_t count = form.fields.size();

  if (!*is_object) {
    // Array form: the values in declaration order.
    for (std::size_t index = 0; index < count; ++index) {
      auto more = r.next_element();
      PLANNER_TRY(more);
      if (!*more) {
        for (std::size_t rest = index; rest < count; ++rest) {
          if (form.fields[rest].need != Need::optional)
            return err(r.error(invalid_length_message(index, with_elements(form.expected, count))));
        }
        return ok_status();
      }
      PLANNER_TRY(read_field(index));
    }
    if (!r.held_copy()) return r.end_fixed_array();
    std::size_t total = count;
    for (;;) {
      auto more = r.next_element();
      PLANNER_TRY(more);
      if (!*more) break;
      ++total;
      PLANNER_TRY(r.skip_value());
    }
    if (total > count) return err(r.error(invalid_length_message(total, elements_in_sequence(count))));
    return ok_status();
  }

  FieldMarks seen(count);
  std::size_t expected_next = 0;
  for (;;) {
    auto more = r.next_member();
    PLANNER_TRY(more);
    if (!*more) break;
    std::size_t index = count;
    std::string_view key;
    if (form.plain_names) {
      // The expected field or one of the few after it (the writer leaves some out).
      for (std::size_t next = expected_next; next < count && next < expected_next + kKeysTriedInChunk; ++next) {
        if (r.take_key(form.fields[next].name)) {
          index = next;
          key = form.fields[next].name;
          break;
        }
      }
    }
    if (key.data() == nullptr) {
      // Valid until the next read: used only before the value is read.
      auto key_view = r.read_key_view();
      PLANNER_TRY(key_view);
      key = *key_view;
      index = find_field(form.fields, key, expected_next);
    }
    expected_next = index + 1;
    if (index == count) {
      if (form.unknown == UnknownKeys::refuse)
        return err(
            r.error_after_lookahead("unknown field `" + std::string(key) + "`, expected " + one_of(form.fields)));
      PLANNER_TRY(r.read_colon());
      PLANNER_TRY(r.skip_value());
      continue;
    }
    if (!seen.mark(index)) return err(r.error_after_lookahead("duplicate field `" + std::string(key) + "`"));
    PLANNER_TRY(r.read_colon());
    PLANNER_TRY(read_field(index));
  }
  for (std::size_t index = seen.next_unmarked(0); index < count; index = seen.next_unmarked(index + 1)) {
    if (form.fields[index].need == Need::required)
      return err(r.error("missing field `" + std::string(form.fields[index].name) + "`"));
  }
  return ok_status();
}

}  // namespace planner::json
