#include "workspace/components/quick_add.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/new_task_defaults.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

namespace {

constexpr float kIconCell = 16;
constexpr float kButtonRoom = 100;
constexpr float kMinFieldWidth = 60;
constexpr float kFieldHeight = 36;
constexpr Vec2 kFieldMargin{11, 9};

Task quick_add_template(const WorkspaceApp& app) {
  return new_task_for_view(app.view, app.today, app.calendar.day, false, std::nullopt);
}

// Shift+Enter: the text becomes the title of a new task in the editor; nothing is added yet.
void open_in_editor(WorkspaceEdits& edits, std::optional<Marker> base) {
  release_keyboard_focus();
  Task task = quick_add_template(edits.app());
  QuickAddState& field = edits.quick_add();
  task.title = trim_unicode(field.text);
  field.text.clear();
  field.unsettled.reset();
  edits.open_new_task_draft(std::move(task), base);
}

// The base of this frame's save: none while the field is empty; with text, the confirmed
// snapshot's marker, which the field follows to every newer confirmed snapshot (a new task
// overwrites nothing, and it goes into the visible plan, the newer one).
std::optional<Marker> quick_add_base(WorkspaceEdits& edits) {
  QuickAddState& field = edits.quick_add();
  if (field.text.empty()) {
    field.base.reset();
    return confirmed_marker(edits.app());
  }
  if (const std::optional<Marker> confirmed = confirmed_marker(edits.app())) field.base = confirmed;
  return field.base;
}

void add_quick_task(WorkspaceEdits& edits, std::optional<Marker> base) {
  QuickAddState& field = edits.quick_add();
  const std::optional<std::string> title = trimmed_non_empty(field.text);
  if (!title) return;
  const Task shape = quick_add_template(edits.app());
  std::optional<SentTask> sent;
  const std::optional<SubmitOutcome> submitted = edits.apply_edit(
      [&](PlanEdit& edit) {
        Plan& plan = edit.write();
        const auto added = plan.add_task(*title, shape.project, shape.start, false);
        if (!added.ok()) return EditResult::OutOfIds;
        Task& task = *plan.find_task(added.value());
        task.tags = shape.tags;
        task.deferred = shape.deferred;
        sent = SentTask{task, true};
        return EditResult::Changed;
      },
      based_on(base));
  if (!submitted || !sent) return;
  const SubmitOutcome& outcome = *submitted;
  if (outcome.kind == SubmitOutcome::Kind::Saved) {
    field.text.clear();
    field.unsettled.reset();
  } else if (outcome.unsettled()) {
    field.unsettled = UnsettledSave<std::string, SentTask>{field.text, std::move(*sent)};
  }
}

}  // namespace

const char* quick_add_hint(float field_width) {
  if (field_width < kQuickAddLongHintWidth) return bilingual("Новая задача…", "New task…");
  return bilingual("Новая задача… Enter — добавить, Shift+Enter — подробно",
                   "New task… Enter to add, Shift+Enter for details");
}

void add_quick_task(WorkspaceEdits& edits) { add_quick_task(edits, quick_add_base(edits)); }

void show_quick_add(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const Response cell = ui.allocate({kIconCell, kIconCell}, Sense::Hover);
  paint_icon(ui.painter(), Icon::Add, cell.rect.center(), kIconCell, palette.accent);
  same_line(ui);

  const float width = std::max(ui.available_width() - kButtonRoom, kMinFieldWidth);
  // An active one-line field takes Enter itself, so the keys are read before it is drawn.
  const WidgetId field_id = text_field_id(kQuickAddFieldName);
  const bool had_focus = interactive && focused_text_field() == field_id;
  const bool shift_enter = had_focus && context.input().consume_key(Key::Enter, Modifiers{.shift = true});
  const bool enter = had_focus && !shift_enter && context.input().key_pressed(Key::Enter, Modifiers::none());

  TextFieldOptions options;
  options.hint = quick_add_hint(width);
  options.width = width;
  options.margin = kFieldMargin;
  options.min_height = kFieldHeight;
  TextFieldResponse field = text_field(ui, kQuickAddFieldName, edits.quick_add().text, options);
  hover_text_tooltip(ui, field.response,
                     bilingual("Enter — добавить, Shift+Enter — подробно", "Enter to add, Shift+Enter for details"));

  const std::optional<Marker> base = quick_add_base(edits);
  same_line(ui);
  Response add = add_button(ui, primary_button(bilingual("Добавить", "Add")));
  hover_text_tooltip(ui, add, "Ctrl+N");

  if (shift_enter) {
    open_in_editor(edits, base);
    return;
  }
  const bool blank = !trimmed_non_empty(app.quick_add.text);
  if ((add.clicked || enter) && !blank) {
    add_quick_task(edits, base);
    request_keyboard_focus(edits.ui(), field_id);
  } else if (add.clicked) {
    edits.open_new_task_draft(quick_add_template(app), confirmed_marker(app));
  }
}

std::optional<SaveFate> settle_quick_add(WorkspaceApp& app, const SaveVerdict& verdict) {
  auto settled = take_settled(app.quick_add.unsettled, verdict);
  if (!settled) return std::nullopt;
  // Only a save confirmed while the user waits empties the field: a late answer leaves the
  // text as it is, the user may have gone on with it.
  return settled->fate;
}

}  // namespace planner::workspace
