/*
 * Converts the colour theme to and from its JSON name through constant tables. Writing picks one
 * of seven names by the enumerator's number. Reading searches fourteen accepted names and takes
 * the theme at the same position in a parallel table, so several names can lead to one theme. The
 * plain lookup and the JSON reader share those two tables.
 */
#include "codecs/plan/appearance_json.h"

#include <array>
#include <string_view>

#include "codecs/json/enum_form.h"

namespace planner::json {

namespace {

// Indexed by the enumerator's number when writing, so order and count must follow the declaration
// of Appearance; a moved name would be written for another theme.
constexpr std::string_view kWritten[] = {"nord",        "dracula",      "catppuccin_mocha", "catppuccin_latte",
                                         "tokyo_night", "gruvbox_dark", "solarized_light"};

// Every accepted name, in the order an unknown-name error lists them, and its theme.
constexpr std::string_view kAccepted[] = {
    "nord",  "standard", "system",      "dark",         "dracula", "catppuccin_mocha", "catppuccin_latte", "gray",
    "light", "space",    "tokyo_night", "gruvbox_dark", "sepia",   "solarized_light"};
// Runs parallel to kAccepted: "space" is at position 9 there, and position 9 here is TokyoNight.
constexpr Appearance kAcceptedValue[] = {Appearance::Nord,
                                         Appearance::Nord,
                                         Appearance::Nord,
                                         Appearance::Dracula,
                                         Appearance::Dracula,
                                         Appearance::CatppuccinMocha,
                                         Appearance::CatppuccinLatte,
                                         Appearance::CatppuccinLatte,
                                         Appearance::CatppuccinLatte,
                                         Appearance::TokyoNight,
                                         Appearance::TokyoNight,
                                         Appearance::GruvboxDark,
                                         Appearance::SolarizedLight,
                                         Appearance::SolarizedLight};
// Stops the build when an entry is added to one table only; it cannot notice two entries that
// changed places.
static_assert(std::size(kAccepted) == std::size(kAcceptedValue));

}  // namespace

}  // namespace planner::json

namespace planner {

Result<Appearance, UnknownThemeName> deserialize_theme_name(std::string_view name) {
  for (std::size_t i = 0; i < std::size(json::kAccepted); ++i)
    if (json::kAccepted[i] == name) return json::kAcceptedValue[i];
  return err(UnknownThemeName{std::string(name)});
}

}  // namespace planner

namespace planner::json {

void Codec<Appearance>::write(Writer& w, Appearance value) { w.string(kWritten[static_cast<std::size_t>(value)]); }

ReadStatus Codec<Appearance>::read(Reader& r, Appearance& out) {
  // On success this is a position in kAccepted, valid for kAcceptedValue too; on failure `out`
  // keeps its old value.
  auto index = read_unit_enum(r, kAccepted);
  PLANNER_TRY(index);
  out = kAcceptedValue[*index];
  return ok_status();
}

}  // namespace planner::json
