#pragma once
// The device's interface settings kept in the plan.

#include <cstdint>

namespace planner {

enum class InterfaceFont : std::uint8_t { Default, LiberationSans, LiberationSerif, LiberationMono };

enum class Appearance : std::uint8_t {
  Nord,
  Dracula,
  CatppuccinMocha,
  CatppuccinLatte,
  TokyoNight,
  GruvboxDark,
  SolarizedLight
};

enum class Accent : std::uint8_t { Theme, Cyan, Blue, Yellow, Red, Orange, Green, Purple, Pink, Gray };

enum class Language : std::uint8_t { System, Russian, English };

}  // namespace planner
