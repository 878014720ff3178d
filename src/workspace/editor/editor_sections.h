#pragma once
// The four foldable sections of the task editor form and the one-line summaries their chips
// show, so that a folded section still tells what it holds.

#include <optional>
#include <string>

#include "base/date.h"
#include "workspace/app/task_draft.h"

namespace planner::workspace {

struct SectionChipLabels {
  std::string dates;
  std::string repeat;
  std::string checklist;
  std::string tags_and_status;

  bool operator==(const SectionChipLabels&) const = default;
};

// "Dates · Today", "Dates · Tomorrow", "Dates · 05.03" from a readable start, else
// "Dates · Deadline" with a deadline text, else "Dates"; "Repeat · Set" for a repeating task
// or an occurrence; "Checklist · 3" with items; "Tags and status".
SectionChipLabels section_chip_labels(const TaskDraft& draft, Date today);

// A click on a chip: opens its section, or folds everything when it is the open one.
void toggle_section(std::optional<EditorSection>& open, EditorSection clicked);

}  // namespace planner::workspace
