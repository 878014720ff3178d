#pragma once
// Why an editor draft cannot become a task: one closed family, one message per problem.

#include <cstdint>
#include <string>

namespace planner::workspace {

// In the order validation checks them.
enum class DraftProblem : std::uint8_t {
  BlankTitle,                // "Enter a title."
  BadDate,                   // "Enter the date as DD.MM.YYYY."
  NoEventDate,               // "Enter the event date."
  DeadlineBeforeStart,       // "The deadline must be on or after the start date."
  BadTime,                   // "Enter the time as HH:MM."
  BadEstimate,               // "Enter a duration in whole minutes greater than zero."
  ReminderNeedsDateAndTime,  // "Choose a date and time for the reminder."
  RepeatNeedsStart,          // "Enter a start date for the repeat."
  RepeatStartsInPast,        // "The repeat must start today or later."
  NoRepeatEndDate,           // "Enter an end date for the repeat."
  RepeatEndsBeforeStart,     // "The repeat must end on or after the start date."
  NoOccurrences,             // "This schedule has no occurrences."
};

// The problem's message in the current language.
const char* draft_problem_message(DraftProblem problem);

// A problem with its message in the language of the moment it was found.
struct DraftError {
  DraftProblem problem;
  std::string message;

  static DraftError of(DraftProblem problem) { return {problem, draft_problem_message(problem)}; }

  bool operator==(const DraftError&) const = default;
};

}  // namespace planner::workspace
