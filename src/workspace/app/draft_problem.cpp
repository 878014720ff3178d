/*
 * Maps each reason a draft was refused to one line of text in the current language. The language
 * is picked on each call, while DraftError::of copies the result into a string, so an error
 * already found keeps its wording if the language changes later.
 */
#include "workspace/app/draft_problem.h"

#include "model/language.h"

namespace planner::workspace {

const char* draft_problem_message(DraftProblem problem) {
  switch (problem) {
    case DraftProblem::BlankTitle:
      return bilingual("Введите название.", "Enter a title.");
    case DraftProblem::BadDate:
      return bilingual("Введите дату в формате ДД.ММ.ГГГГ.", "Enter the date as DD.MM.YYYY.");
    case DraftProblem::NoEventDate:
      return bilingual("Укажите дату события.", "Enter the event date.");
    // The wording matches an inclusive limit: a deadline on the start day itself is not described
    // as a problem.
    case DraftProblem::DeadlineBeforeStart:
      return bilingual("Крайний срок должен быть в день начала или позже.",
                       "The deadline must be on or after the start date.");
    case DraftProblem::BadTime:
      return bilingual("Введите время в формате ЧЧ:ММ.", "Enter the time as HH:MM.");
    case DraftProblem::BadEstimate:
      return bilingual("Введите длительность в целых минутах больше нуля.",
                       "Enter a duration in whole minutes greater than zero.");
    case DraftProblem::ReminderNeedsDateAndTime:
      return bilingual("Для напоминания выберите дату и время.", "Choose a date and time for the reminder.");
    case DraftProblem::RepeatNeedsStart:
      return bilingual("Для повторения укажите дату начала.", "Enter a start date for the repeat.");
    case DraftProblem::RepeatStartsInPast:
      return bilingual("Начало повтора должно быть сегодня или позже.", "The repeat must start today or later.");
    case DraftProblem::NoRepeatEndDate:
      return bilingual("Укажите дату окончания повтора.", "Enter an end date for the repeat.");
    // Inclusive as well: a repeat may end on the day it starts.
    case DraftProblem::RepeatEndsBeforeStart:
      return bilingual("Окончание повтора должно быть в день начала или позже.",
                       "The repeat must end on or after the start date.");
    case DraftProblem::NoOccurrences:
      return bilingual("По этому расписанию не получается ни одной даты повтора.", "This schedule has no occurrences.");
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // new DraftProblem without a message. This return serves only a value outside the listed cases,
  // and keeps the result a valid pointer.
  return "";
}

}  // namespace planner::workspace
