/*
 * Sums up a draft in chip texts computed afresh from it and the caller's date, and keeps at most
 * one section open through the caller's single optional.
 */
#include "workspace/editor/editor_sections.h"

#include "base/text.h"
#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/planning/day_labels.h"

namespace planner::workspace {

namespace {

std::string dates_label(const TaskDraft& draft, Date today) {
  const std::string head = bilingual("Сроки", "Dates");
  // A readable start wins over a deadline; otherwise the deadline's text decides, without being
  // read as a date here.
  if (const std::optional<Date> start = read_draft_date(draft.start_text)) {
    if (*start == today) return head + bilingual(" · Сегодня", " · Today");
    if (start == today.succ()) return head + bilingual(" · Завтра", " · Tomorrow");
    return head + " · " + short_date_label(*start);
  }
  if (trimmed_non_empty(draft.due_text)) return head + bilingual(" · Дедлайн", " · Deadline");
  return head;
}

}  // namespace

SectionChipLabels section_chip_labels(const TaskDraft& draft, Date today) {
  SectionChipLabels labels;
  labels.dates = dates_label(draft, today);
  // A task whose own repeat is Never still counts as repeating when it carries a series date.
  const bool repeats = draft.task.repeat != Repeat::Never || draft.task.series_date.has_value();
  labels.repeat = repeats ? bilingual("Повтор · Настроен", "Repeat · Set") : bilingual("Повтор", "Repeat");
  labels.checklist = bilingual("Чек-лист", "Checklist");
  if (!draft.task.checklist.empty()) labels.checklist += " · " + std::to_string(draft.task.checklist.size());
  labels.tags_and_status = bilingual("Метки и статус", "Tags and status");
  return labels;
}

void toggle_section(std::optional<EditorSection>& open, EditorSection clicked) {
  // An empty optional equals no section, so a click while everything is folded opens the clicked
  // one.
  if (open == clicked)
    open.reset();
  else
    open = clicked;
}

}  // namespace planner::workspace
