#pragma once
// The banner over a form whose base is no longer the confirmed plan: "Plan changed. Your
// draft is still open." and what the confirmed plan now stores of the thing the form
// changes, so that the user sees it before the next save is made over it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

class Ui;

// What the banner says. It is shown when the base marker differs from the confirmed one
// (with no link the confirmed one counts as absent), with the stored version when there is
// one: a line (`saved_line`) and, for a task, the task itself for "Current version"; or that
// the task was deleted.
struct PlanChangedBanner {
  bool shown = false;
  std::optional<std::string> saved_line;
  // How many bytes at the end of `saved_line` stay whole when it is cut to its rows (a
  // task's " · {due}"): the text before them is what gets cut.
  std::size_t saved_line_kept = 0;
  // Shared with the copy the application keeps of the plan's task, never changed: the
  // banner drawn in every frame copies nothing of it.
  std::shared_ptr<const Task> stored;
  bool deleted = false;

  bool operator==(const PlanChangedBanner&) const = default;
};

// The banner of a form that changes the task `edited` (0: a new task, nothing more than
// the banner line): "Saved: {title} · {due}" with its stored task, or "The item was
// deleted." when `stored` gives none. `stored` is asked only while the banner is shown.
using StoredTask = std::function<std::shared_ptr<const Task>()>;
PlanChangedBanner task_banner(const std::optional<Marker>& base, const std::optional<Marker>& confirmed,
                              RecordId edited, const StoredTask& stored);

// The line as shown on at most `rows` rows of `width`: whole when it fits, else its start
// cut with "…" before its last `kept` bytes, as long as fits with them.
std::string fitted_saved_line(std::string_view line, std::size_t kept, float width, const TextMetrics& metrics,
                              std::size_t rows);

// Draws the banner (nothing while it is not shown): the banner line in the warning
// colour, the saved line, "Current version" (closed at first) over the stored task, or the
// deleted line.
void show_plan_changed_banner(Ui& ui, const PlanChangedBanner& banner);

}  // namespace planner::workspace
