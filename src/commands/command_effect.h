#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace planner {

// What a successful command did.
enum class CommandEffect : std::uint8_t { Created, Scheduled, Completed, OccurrenceCompleted };

inline constexpr std::array<CommandEffect, 4> kAllCommandEffects = {
    CommandEffect::Created, CommandEffect::Scheduled, CommandEffect::Completed, CommandEffect::OccurrenceCompleted};

// The serialized name: "created", "scheduled", "completed", "occurrence_completed".
const char* command_effect_name(CommandEffect effect);
// The effect whose name is exactly `name`, or absent.
std::optional<CommandEffect> command_effect_from_name(std::string_view name);

}  // namespace planner
