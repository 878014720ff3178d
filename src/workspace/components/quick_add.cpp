#include "workspace/components/quick_add.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "workspace/components/plan_edit.h"
#include "workspace/planning/new_task_defaults.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text_field.h"
#include "workspace/widgets/tooltip.h"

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
void open_in_editor(WorkspaceApp& app, std::optional<Marker> base) {
  release_keyboard_focus();
  Task task = quick_add_template(app);
  task.title = trim_unicode(app.quick_add.text);
  app.quick_add.text.clear();
  app.quick_add.unsettled.reset();
  app.editing_task.reset();
  app.editor = task_to_draft(std::move(task));
  app.editor_base = base;
}

void open_blank_editor(WorkspaceApp& app) {
  app.editing_task.reset();
  app.editor = task_to_draft(quick_add_template(app));
  app.editor_base = confirmed_marker(app);
}

// The base of this frame's save: none while the field is empty; with text, the confirmed
// snapshot's marker, which the field follows to every newer confirmed snapshot (a new task
// overwrites nothing, and it goes into the visible plan, the newer one).
std::optional<Marker> quick_add_base(WorkspaceApp& app) {
  if (app.quick_add.text.empty()) {
    app.quick_add.base.reset();
    return confirmed_marker(app);
  }
  if (const std::optional<Marker> confirmed = confirmed_marker(app)) app.quick_add.base = confirmed;
  return app.quick_add.base;
}

void add_quick_task(WorkspaceApp& app, std::optional<Marker> base) {
  const std::optional<std::string> title = trimmed_non_empty(app.quick_add.text);
  if (!title) return;
  const Task shape = quick_add_template(app);
  std::optional<SentTask> sent;
  const std::optional<SubmitOutcome> submitted = apply_edit(
      app,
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
    app.quick_add.text.clear();
    app.quick_add.unsettled.reset();
  } else if (outcome.unsettled()) {
    app.quick_add.unsettled = UnsettledSave<std::string, SentTask>{app.quick_add.text, std::move(*sent)};
  }
}

}  // namespace

const char* quick_add_hint(float field_width) {
  if (field_width < kQuickAddLongHintWidth) return bilingual("Новая задача…", "New task…");
  return bilingual("Новая задача… Enter — добавить, Shift+Enter — подробно",
                   "New task… Enter to add, Shift+Enter for details");
}

void add_quick_task(WorkspaceApp& app) { add_quick_task(app, quick_add_base(app)); }

void show_quick_add(WorkspaceApp& app, GuiContext& context, Ui& ui, bool interactive) {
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
  TextFieldResponse field = text_field(ui, kQuickAddFieldName, app.quick_add.text, options);
  hover_text_tooltip(ui, field.response,
                     bilingual("Enter — добавить, Shift+Enter — подробно", "Enter to add, Shift+Enter for details"));

  const std::optional<Marker> base = quick_add_base(app);
  same_line(ui);
  Response add = add_button(ui, primary_button(bilingual("Добавить", "Add")));
  hover_text_tooltip(ui, add, "Ctrl+N");

  if (shift_enter) {
    open_in_editor(app, base);
    return;
  }
  const bool blank = !trimmed_non_empty(app.quick_add.text);
  if ((add.clicked || enter) && !blank) {
    add_quick_task(app, base);
    request_keyboard_focus(app.ui, field_id);
  } else if (add.clicked) {
    open_blank_editor(app);
  }
}

std::optional<SaveFate> settle_quick_add(WorkspaceApp& app, const SaveVerdict& verdict) {
  QuickAddState& field = app.quick_add;
  auto settled = take_settled(field.unsettled, verdict);
  if (!settled) return std::nullopt;
  if (settled->fate == SaveFate::Stored && field.text == settled->save.form) field.text.clear();
  return settled->fate;
}

}  // namespace planner::workspace
