#include "workspace/components/plan_changed_banner.h"

#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/collapsing_section.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/task_json_view.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr std::size_t kSavedLineRows = 3;

}  // namespace

PlanChangedBanner task_banner(const std::optional<Marker>& base, const std::optional<Marker>& confirmed,
                              const Plan& visible, RecordId edited) {
  PlanChangedBanner banner;
  if (base == confirmed) return banner;
  banner.shown = true;
  if (edited == 0) return banner;
  if (const Task* stored = visible.find_task(edited)) {
    const std::string due = stored->due ? format_draft_date(*stored->due) : std::string();
    banner.saved_line = bilingual("Сохранено: ", "Saved: ") + stored->title + " · " + due;
    banner.stored = *stored;
  } else {
    banner.deleted = true;
  }
  return banner;
}

void show_plan_changed_banner(Ui& ui, const PlanChangedBanner& banner) {
  if (!banner.shown) return;
  const FontChoice body = ui.style().font(TextStyle::Body);
  wrapped_label(ui, bilingual("План изменился. Черновик сохранён.", "Plan changed. Your draft is still open."), body,
                ui.style().visuals.warning_foreground);
  if (banner.saved_line)
    // The stored title may be of any length: a few rows of it tell which version it is.
    (void)wrapped_label(ui, *banner.saved_line, body, read_palette().text, -1, kSavedLineRows);
  if (banner.stored) {
    const Task& stored = *banner.stored;
    (void)collapsing_section(ui, bilingual("Текущая версия", "Current version"),
                             [&](Ui& inner) { confirmed_version_area(inner, stored); });
  } else if (banner.deleted) {
    wrapped_label(ui, bilingual("Запись удалена.", "The item was deleted."), body, read_palette().text);
  }
}

}  // namespace planner::workspace
