/*
 * Puts names on two uses of the field tables: reading a board column and finding a timer key's
 * position.
 */
#include "codecs/plan/records_json.h"

namespace planner::plan_json {

json::ReadResult<CustomBoardColumn> custom_board_column_from_json(json::Reader& r) {
  return json::read_value<CustomBoardColumn>(r);
}

std::optional<std::size_t> timer_settings_field_from_str(std::string_view key) {
  return field_index(RecordTable<TimerSettings>::fields, key);
}

}  // namespace planner::plan_json
