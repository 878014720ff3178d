/*
 * Reads scalars and map keys from the Reader into typed values. Each function either passes on the
 * reader's error or converts what was read, and the date kinds share one helper that differs only
 * by expected text and parser. Key readers stop before the colon, which the map codec reads next.
 */
#include "codecs/json/values.h"

#include "base/date_text.h"

namespace planner::json {

namespace {

// Reads a string and converts it with `parse`; a text that does not fit is an error at the
// closing quotation mark with the date facility's message.
template <typename T, typename Parse>
ReadStatus read_date_like(Reader& r, T& out, std::string_view expected, Parse parse) {
  auto text = r.read_string_view(expected);
  PLANNER_TRY(text);
  auto value = parse(*text);
  if (!value.ok()) return err(r.error(std::string(message(value.error()))));
  // Reached only when both the read and the parse succeed, so an error leaves the earlier value of
  // `out`.
  out = *value;
  return ok_status();
}

}  // namespace

ReadStatus Codec<bool>::read(Reader& r, bool& out) {
  auto value = r.read_bool();
  PLANNER_TRY(value);
  out = *value;
  return ok_status();
}

// Fills `out` directly, with no temporary to assign from.
ReadStatus Codec<std::string>::read(Reader& r, std::string& out) { return r.read_string_into(out); }

ReadStatus Codec<Date>::read(Reader& r, Date& out) {
  return read_date_like(r, out, "a formatted date string", parse_date_text);
}

ReadStatus Codec<TimeOfDay>::read(Reader& r, TimeOfDay& out) {
  return read_date_like(r, out, "a formatted time string", parse_time_text);
}

ReadStatus Codec<DateTime>::read(Reader& r, DateTime& out) {
  return read_date_like(r, out, "a formatted date and time string", parse_date_time_text);
}

// For 3 this gives "an array of length 3", used both as the expected type and as the expected
// length in errors.
std::string array_length_text(std::size_t length) { return "an array of length " + std::to_string(length); }

ReadStatus MapKey<std::string>::read(Reader& r, std::string& out) { return r.read_key_into(out); }

ReadStatus MapKey<std::uint64_t>::read(Reader& r, std::uint64_t& out) {
  auto key = r.read_u64_key();
  PLANNER_TRY(key);
  out = *key;
  return ok_status();
}

ReadStatus MapKey<Date>::read(Reader& r, Date& out) {
  auto key = r.read_key_view();
  PLANNER_TRY(key);
  auto date = parse_date_text(*key);
  if (!date.ok()) return err(r.error_after_lookahead(std::string(message(date.error()))));
  out = *date;
  return ok_status();
}

}  // namespace planner::json
