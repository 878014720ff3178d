#include "workspace/components/plan_changed_banner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text_cut.h"
#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/collapsing_section.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/task_json_view.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr std::size_t kSavedLineRows = 3;

}  // namespace

PlanChangedBanner task_banner(const std::optional<Marker>& base, const std::optional<Marker>& confirmed,
                              RecordId edited, const StoredTask& stored_task) {
  PlanChangedBanner banner;
  if (base == confirmed) return banner;
  banner.shown = true;
  if (edited == 0) return banner;
  if (std::shared_ptr<const Task> stored = stored_task()) {
    const std::string due = stored->due ? format_draft_date(*stored->due) : std::string();
    const std::string tail = " · " + due;
    // Only the start of the title can show in the line's rows (fitted_saved_line).
    banner.saved_line = bilingual("Сохранено: ", "Saved: ") +
                        cut_copy(stored->title, kSavedLineRows * kRowCodePointLimit + kRowCodePointLimit) + tail;
    banner.saved_line_kept = tail.size();
    banner.stored = std::move(stored);
  } else {
    banner.deleted = true;
  }
  return banner;
}

std::string fitted_saved_line(std::string_view line, std::size_t kept, float width, const TextMetrics& metrics,
                              std::size_t rows) {
  const auto fits = [&](std::string_view text) { return !wrap_text(text, width, metrics, rows).cut_short; };
  if (fits(line)) return std::string(line);
  kept = std::min(kept, line.size());
  const std::string_view cut = line.substr(0, line.size() - kept);
  const std::string_view tail = line.substr(line.size() - kept);
  const auto shortened = [&](std::size_t code_points) {
    return text_start(cut, code_points, rows) + std::string(tail);
  };
  // The most code points of the start that fit before the tail; the rows never show more
  // than their row limit each.
  std::size_t low = 0;
  std::size_t high = rows * kRowCodePointLimit;
  while (low < high) {
    const std::size_t middle = low + (high - low + 1) / 2;
    if (fits(shortened(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return shortened(low);
}

void show_plan_changed_banner(Ui& ui, const PlanChangedBanner& banner) {
  if (!banner.shown) return;
  const FontChoice body = ui.style().font(TextStyle::Body);
  wrapped_label(ui, bilingual("План изменился. Черновик сохранён.", "Plan changed. Your draft is still open."), body,
                ui.style().visuals.warning_foreground);
  if (banner.saved_line) {
    // The stored title may be of any length: a few rows of it tell which version it is, and
    // its due date stays in view after them.
    const std::string line = fitted_saved_line(*banner.saved_line, banner.saved_line_kept, ui.available_width(),
                                               ui.metrics(body), kSavedLineRows);
    (void)wrapped_label(ui, line, body, read_palette().text, -1, kSavedLineRows);
  }
  if (banner.stored) {
    (void)collapsing_section(ui, bilingual("Текущая версия", "Current version"),
                             [&](Ui& inner) { confirmed_version_area(inner, banner.stored); });
  } else if (banner.deleted) {
    wrapped_label(ui, bilingual("Запись удалена.", "The item was deleted."), body, read_palette().text);
  }
}

}  // namespace planner::workspace
