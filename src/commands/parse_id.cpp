#include "commands/parse_id.h"

#include <charconv>

namespace planner {

Result<RecordId, CommandError> parse_id(std::string_view text) {
  // from_chars takes no sign; a leading zero is refused so that the text is the one
  // canonical spelling of its value.
  if (text.empty() || text.front() == '0') return err(CommandError::InvalidId);
  RecordId value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return err(CommandError::InvalidId);
  return value;
}

std::string id_text(RecordId id) { return std::to_string(id); }

}  // namespace planner
