/*
 * Finds the tasks that can be placed on a day and lets the user pick one of them. In each frame
 * the popup first runs the search field, then takes the candidates for the text now typed from a
 * cache, and last draws them as rows in a scroll area. The pick is only returned as a task id, and
 * the plan is never changed here. The candidates are pointers into plan.tasks, so a kept list is
 * valid only while the plan's stamp stands for the same, unmoved tasks.
 */
#include "workspace/dialogs/task_search.h"

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "model/language.h"
#include "model/task_filters.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/list_filters.h"
#include "workspace/planning/list_orders.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/text/reveal_focused_input.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kMaxWidth = 460;
constexpr float kScreenMargin = 56;
constexpr float kListMinHeight = 36;
constexpr float kListMaxHeight = 320;
constexpr float kListScreenMargin = 132;
constexpr float kTitleHeight = 36;
constexpr float kRowRadius = 6;
constexpr Margin kRowMargin{8, 8, 4, 4};
// A row's height before it was first drawn: the title, the caption and the margins.
constexpr float kRowEstimate = 64;

// Draws one candidate; true when its title was clicked.
bool search_result_row(Ui& ui, const Plan& plan, const Task& task, const Palette& palette) {
  bool clicked = false;
  // Measured outside the frame, which is why the frame's margins are taken off the title's width
  // below; otherwise the row would grow wider than the list.
  const float width = ui.available_width();
  framed(ui, FrameStyle{palette.input_background, Stroke{}, kRowRadius, kRowMargin, Shadow{}}, [&](Ui& row) {
    // The title is strong: in the style's strong text colour (that of an active widget).
    const Color strong = row.style().visuals.active.foreground.color;
    Button title{task.title, kTransparent, strong, false, kRowRadius, {width - kRowMargin.sum().x, kTitleHeight}};
    clicked = add_button(row, title).clicked;
    text_label(row, task_search_caption(plan, task), row.style().font(TextStyle::Body), palette.text_secondary);
  });
  return clicked;
}

// The candidates' rows, down to the one clicked (or the first, when Enter takes it).
std::optional<RecordId> search_result_rows(Ui& ui, const Plan& plan, const std::vector<const Task*>& candidates,
                                           bool take_first) {
  const Palette palette = read_palette();
  for (const Task* task : candidates) {
    // Only the rows in view are laid out: with an empty query every open task is a row.
    bool clicked = false;
    (void)culled_item(ui, task->id, kRowEstimate,
                      [&](Ui& row) { clicked = search_result_row(row, plan, *task, palette); });
    // Tested outside the drawing callback, so Enter gets the first candidate even when its row was
    // out of view and not laid out.
    if (clicked || take_first) return task->id;
  }
  return std::nullopt;
}

}  // namespace

std::string task_search_title(Date day) {
  return std::string(bilingual("Запланировать на ", "Schedule for ")) + day_month_label(day);
}

std::vector<const Task*> task_search_candidates(const Plan& plan, const TaskSearch& search,
                                                const LoweredSearchTexts* lowered) {
  // The lowered texts are matched to tasks by position, hence the index passed to matches(); they
  // have to be built from this same plan.tasks in the same order.
  const SearchQuery query(search.query, lowered, plan.tasks.size());
  std::vector<const Task*> candidates;
  for (std::size_t i = 0; i < plan.tasks.size(); ++i) {
    const Task& task = plan.tasks[i];
    if (tasks_placeable_on(task, search.day) && query.matches(i, task)) candidates.push_back(&task);
  }
  // Only the pointers are reordered; the plan keeps its own order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Task* a, const Task* b) { return placement_order(*a, *b); });
  return candidates;
}

std::string task_search_caption(const Plan& plan, const Task& task) {
  // Null both for a task without a project and for an id the plan does not know, so the two read
  // alike.
  const Project* project = task.project ? plan.find_project(*task.project) : nullptr;
  std::string caption = project ? project->name : bilingual("Входящие", "Inbox");
  if (task.start) caption += " · " + day_month_label(*task.start);
  return caption;
}

TaskSearchPick show_search_popup(Ui& ui, GuiContext& context, const std::string& title, TaskSearch& search,
                                 const Plan& plan, const PlanStamp& stamp, TaskSearchCandidates& kept,
                                 KeyedCache<PlanStamp, LoweredSearchTexts>& lowered) {
  const Palette palette = read_palette();
  const Rect screen = ui.screen();
  // A screen 1366 wide gives 1310, cut to 460; one 400 wide gives 344. The lower bound of 1 keeps
  // the width positive on a screen narrower than the margin.
  ui.set_min_width(std::clamp(screen.width() - kScreenMargin, 1.0f, kMaxWidth));
  if (dialog_title_row(ui, title)) return {true, std::nullopt};

  const WidgetId field = text_field_id(kTaskSearchFieldName);
  // Read before the field runs, because Enter may take the focus away from it in this very frame;
  // lost_focus below covers the same case.
  const bool had_focus = focused_text_field() == field;
  // Cleared once served, so the focus is requested for a single frame and can then move elsewhere.
  if (search.focus_request) {
    request_keyboard_focus(ui.state(), field);
    search.focus_request = false;
  }
  const TextFieldResponse typed =
      text_field(ui, kTaskSearchFieldName, search.query, {.hint = bilingual("Поиск по задачам", "Search tasks")});
  reveal_focused_input(ui, context);

  // Comes after the field, so the list already fits this frame's typing. The key holds the raw
  // query, and a change of plan stamp, query or day builds a new list. The shared pointer keeps
  // the list alive while the rows are drawn.
  const std::shared_ptr<const std::vector<const Task*>> held = kept.get({stamp, search.query, search.day}, [&] {
    // A blank query has no words to look up, so the lowered texts are not built for it.
    if (trim_unicode(search.query).empty()) return task_search_candidates(plan, search);
    const std::shared_ptr<const LoweredSearchTexts> texts =
        lowered.get(stamp, [&] { return LoweredSearchTexts(plan.tasks); });
    return task_search_candidates(plan, search, texts.get());
  });
  const std::vector<const Task*>& candidates = *held;
  // consume_key stands last on purpose: Enter is taken from the input only when it will pick
  // something, and with two candidates it is left alone.
  const bool take_first = candidates.size() == 1 && (had_focus || typed.lost_focus) &&
                          context.input().consume_key(Key::Enter, Modifiers::none());
  if (candidates.empty()) {
    text_label(ui, bilingual("Нет подходящих задач", "No matching tasks"), ui.style().font(TextStyle::Body),
               palette.text_secondary);
    return {};
  }
  std::optional<RecordId> picked;
  // A screen 768 high gives 636, cut to 320; one 300 high gives 168; one 150 high gives 18, raised
  // to 36.
  const float max_height = std::clamp(screen.height() - kListScreenMargin, kListMinHeight, kListMaxHeight);
  bounded_scroll_area(ui, "planner-task-search-results", max_height,
                      [&](Ui& list) { picked = search_result_rows(list, plan, candidates, take_first); });
  return {false, picked};
}

}  // namespace planner::workspace
