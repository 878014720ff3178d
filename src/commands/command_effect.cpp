/*
 * Maps effects to their serialized names and back; the reverse lookup searches through the forward
 * mapping, so the two directions cannot drift apart.
 */
#include "commands/command_effect.h"

#include "base/check.h"

namespace planner {

const char* command_effect_name(CommandEffect effect) {
  switch (effect) {
    case CommandEffect::Created:
      return "created";
    case CommandEffect::Scheduled:
      return "scheduled";
    case CommandEffect::Completed:
      return "completed";
    case CommandEffect::OccurrenceCompleted:
      return "occurrence_completed";
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  PLANNER_CHECK(false, "unknown command effect");
}

std::optional<CommandEffect> command_effect_from_name(std::string_view name) {
  for (CommandEffect effect : kAllCommandEffects)
    if (name == command_effect_name(effect)) return effect;
  return std::nullopt;
}

}  // namespace planner
