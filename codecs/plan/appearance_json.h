#pragma once
// The colour theme in JSON: written under its own name, read also under the older names
// the program once wrote ("light" for catppuccin_latte, "dark" for dracula, ...).

#include <string>
#include <string_view>

#include "base/result.h"
#include "codecs/json/values.h"
#include "model/interface_settings.h"

namespace planner {

struct UnknownThemeName {
  std::string name;
  bool operator==(const UnknownThemeName&) const = default;
};

// The theme a name stands for: one of the seven names written or an older alias ("light",
// "sepia", ...), compared byte for byte (so "Light" is unknown). The plan file's reader and
// the desktop program's FERROWIN_APPEARANCE share this one table.
Result<Appearance, UnknownThemeName> deserialize_theme_name(std::string_view name);

}  // namespace planner

namespace planner::json {

template <>
struct Codec<Appearance> {
  static void write(Writer& w, Appearance value);
  // A name or a one-member object holding null; an unknown name is "unknown variant", listing
  // all fourteen accepted names.
  static ReadStatus read(Reader& r, Appearance& out);
};

}  // namespace planner::json
