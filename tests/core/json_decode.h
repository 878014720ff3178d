/*
 * Lets a test choose a C++ type at run time by a string. The table maps names to instantiations of
 * one template, so a corpus row can hold plain text alone. A caller looks up the name, passes the
 * function a source and compares a single string, whether the document was accepted or refused.
 */
#pragma once
// Reads a document of a named test type from a source and gives the compact text written back,
// or the reading error's display text.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "codecs/json/document.h"
#include "codecs/json/value.h"
#include "tests/core/json_test_types.h"

namespace planner::json::testing {

template <typename T>
std::string decode_as(ByteSource& source) {
  auto value = read_document<T>(source);
  // Success and failure share the return type; the corpus tests tell them apart by the " at line "
  // of an error's text.
  if (!value.ok()) return value.error().display();
  return to_json(*value, Layout::compact);
}

using Decoder = std::string (*)(ByteSource&);

inline const std::map<std::string_view, Decoder>& decoders() {
  // Built on the first call and kept until exit. The keys view string literals, so they stay valid
  // as long as the table does.
  static const std::map<std::string_view, Decoder> table = {
      {"json", decode_as<Value>},
      {"u8", decode_as<std::uint8_t>},
      {"u16", decode_as<std::uint16_t>},
      {"u32", decode_as<std::uint32_t>},
      {"u64", decode_as<std::uint64_t>},
      {"bool", decode_as<bool>},
      {"string", decode_as<std::string>},
      {"date", decode_as<Date>},
      {"time", decode_as<TimeOfDay>},
      {"datetime", decode_as<DateTime>},
      {"optional", decode_as<std::optional<std::uint32_t>>},
      {"list", decode_as<std::vector<std::uint32_t>>},
      {"set", decode_as<std::set<std::uint32_t>>},
      {"pair", decode_as<std::pair<std::uint32_t, std::uint32_t>>},
      {"weekdays", decode_as<std::array<bool, 7>>},
      {"text_map", decode_as<std::map<std::string, std::uint32_t>>},
      {"id_map", decode_as<std::map<std::uint64_t, std::string>>},
      {"date_map", decode_as<std::map<Date, std::uint32_t>>},
      {"level_map", decode_as<std::map<Level, std::uint32_t>>},
      {"Folder", decode_as<Folder>},
      {"Strict", decode_as<Strict>},
      {"Level", decode_as<Level>},
      {"Ending", decode_as<Ending>},
      {"Pattern", decode_as<Pattern>},
      {"Call", decode_as<Call>},
  };
  return table;
}

}  // namespace planner::json::testing
