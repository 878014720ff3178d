/*
 * Draws one frame of the task editor's body and hands back close and save requests, leaving both
 * actions to the caller. The order inside the frame matters: the banner is drawn and the lines
 * under the form are measured first, because the form's scroll area gets only the height that
 * those two leave. The kind switch and the form then write straight into the caller's draft. The
 * title row and the Cancel button share one close flag, so neither may reset it.
 */
#include "workspace/editor/task_editor_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/app/status_texts.h"
#include "workspace/components/plan_changed_banner.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/editor/task_editor_form.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_buttons.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/segmented_choice.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/style_scope.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/window_size.h"

namespace planner::workspace {

namespace {

constexpr float kFormHeightMargin = 185;
constexpr float kFormMinHeight = 120;
constexpr float kNarrowFormMinHeight = 32;
constexpr float kNarrowInteractHeight = 44;
constexpr float kCancelMinHeight = 30;

FontChoice body_font(const Ui& ui) { return ui.style().font(TextStyle::Body); }

// A line under the form: plain, or in the error colour.
struct EditorLine {
  // Filled by position in editor_lines; an entry given only its text stays plain.
  std::string text;
  bool error = false;
};

// The lines under the form, top to bottom: the link's status, an earlier save confirmed, the
// save notice.
std::vector<EditorLine> editor_lines(const WorkspaceApp& app, const TaskDraft& draft, Clock::time_point now) {
  std::vector<EditorLine> lines;
  if (auto status = editor_status_line(app, now)) lines.push_back({std::move(*status)});
  if (draft.save_progress == SaveProgress::ConfirmedWithLaterEdits)
    lines.push_back({bilingual("Предыдущая запись подтверждена. Более поздние правки не отправлены.",
                               "Earlier save confirmed. Later edits were not sent.")});
  if (auto notice = save_notice_text(draft.save_notice)) lines.push_back({std::move(*notice), true});
  return lines;
}

// The height the lines take as labels wrapped to the width left, each with the spacing after it.
float lines_height(const Ui& ui, const std::vector<EditorLine>& lines) {
  // Must use the font the lines are later drawn with, or the wrapped rows counted here differ from
  // those on screen.
  const TextMetrics metrics = ui.metrics(body_font(ui));
  // Half a point of slack, as the labels have.
  const float room = std::max(ui.available_width(), 1.0f) + 0.5f;
  float height = 0;
  for (const EditorLine& line : lines) {
    // An empty text still counts as one row. With a row height of 20 and a spacing of 6, a text
    // wrapped to three rows adds 66.
    const std::size_t rows = std::max<std::size_t>(wrap_text(line.text, room, metrics).rows.size(), 1);
    height += metrics.row_height * static_cast<float>(rows) + ui.style().spacing.item_spacing.y;
  }
  return height;
}

void entry_kind_switch(Ui& ui, TaskDraft& draft, Date today) {
  std::uint8_t kind = draft.task.event ? 1 : 0;
  // 1 stands for an event and 0 for a task. The draft is touched only when the control returns
  // true, so an idle frame leaves the open section alone.
  if (segmented_choice_entry_kind(ui, kind)) set_entry_kind(draft, kind == 1, today);
}

// Narrow windows: Cancel and the primary button in two columns of equal width.
void narrow_buttons(Ui& ui, bool& save, std::string_view label, bool& cancel) {
  const float gap = ui.style().spacing.item_spacing.x;
  // At 344 points with a gap of 8, each column is 168 wide; the floor of 1 keeps the width
  // positive when there is no room.
  const float column = std::max((ui.available_width() - gap) / 2, 1.0f);
  Button cancel_button = plain_button(bilingual("Отмена", "Cancel"));
  cancel_button.min_size = {column, std::max(cancel_button.min_size.y, kCancelMinHeight)};
  // Only ever set to true: the flag may already hold a close click from the title row in this
  // frame.
  if (add_button(ui, cancel_button).clicked) cancel = true;
  same_line(ui);
  Button primary = primary_button(std::string(label));
  primary.min_size.x = column;
  save = add_button(ui, primary).clicked;
}

}  // namespace

float editor_form_max_height(float window_height, bool narrow, float given_up) {
  // A window 500 high that gives up 250 leaves 65, which is raised to 120, or kept at 65 when
  // narrow.
  return std::max(window_height - kFormHeightMargin - given_up, narrow ? kNarrowFormMinHeight : kFormMinHeight);
}

std::optional<std::string> editor_status_line(const WorkspaceApp& app, Clock::time_point now) {
  return save_status_text(app, now, AwaitedJobs::Saves);
}

std::optional<std::string> save_notice_text(const SaveNotice& notice) {
  switch (notice.kind) {
    case SaveNotice::Kind::None:
      return std::nullopt;
    case SaveNotice::Kind::Message:
      return notice.text;
    // Both kinds leave the switch for the shared text below; the notice's own text is used only
    // for Message.
    case SaveNotice::Kind::Awaiting:
    case SaveNotice::Kind::NotConfirmed:
      break;
  }
  return bilingual("Запись не подтверждена. Черновик сохранён.", "Save was not confirmed. Your draft is still open.");
}

void set_entry_kind(TaskDraft& draft, bool event, Date today) {
  // Read before the overwrite, so that only a change from task to event goes on to the date steps.
  // Choosing Event again leaves the section the user has open.
  const bool was_event = draft.task.event;
  draft.task.event = event;
  if (!event || was_event) return;
  if (draft.start_text.empty()) draft.start_text = format_draft_date(today);
  draft.open_section = EditorSection::Dates;
}

void editor_footer_buttons(Ui& ui, bool& save, std::string_view label, bool& cancel) {
  ConfirmRowClicks clicks = confirm_cancel_row(ui, primary_button(std::string(label)));
  hover_text_tooltip(ui, clicks.confirm, "Ctrl+Enter");
  save = clicks.confirm.clicked;
  if (clicks.cancel) cancel = true;
}

EditorRequests show_task_editor_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, TaskDraft& draft,
                                     const EditorChrome& chrome) {
  const WorkspaceApp& app = edits.app();
  EditorRequests requests;
  with_width(ui, chrome.width, [&](Ui& body) {
    // Set up before anything is drawn, so the taller narrow controls apply to the title row, the
    // form and the buttons alike.
    StyleScope scope(body.state());
    if (chrome.narrow) scope.set_interact_min_height(kNarrowInteractHeight);

    if (dialog_title_row(body, chrome.title)) requests.close = true;
    // Without a link there is no confirmed marker, and the banner receives an empty optional
    // instead of a default marker.
    const std::optional<Marker> confirmed =
        app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::optional<Marker>();
    // The banner's height is taken from how far the cursor moves, so a banner that draws nothing
    // gives up no room. The fixed gap after it is left out, as kFormHeightMargin has to cover it.
    const float banner_top = body.cursor().y;
    const RecordId edited = draft.task.id;
    show_plan_changed_banner(body, task_banner(app.editor_base, confirmed, edited,
                                               [&] { return kept_task_copy(app, app.banner_task_cache, edited); }));
    const float banner_height = body.cursor().y - banner_top;
    add_space(body, 10);

    // The lines under the form are known before it is drawn: the form makes room for them.
    const std::vector<EditorLine> lines = editor_lines(app, draft, context.frame_time());
    // Measured inside the width and style set above, since both affect wrapping. The same list is
    // drawn below, so the reserved height still matches even if the form changes the draft in
    // between.
    const float given_up = banner_height + lines_height(body, lines);
    bounded_scroll_area(body, "task-editor-form", editor_form_max_height(window_size().y, chrome.narrow, given_up),
                        [&](Ui& form) {
                          // The kind can be switched only while the draft is not tied to a stored
                          // entry.
                          if (!app.editing_task) entry_kind_switch(form, draft, app.today);
                          show_task_editor_form(form, context, draft, app.model, app.today);
                        });
    add_space(body, 5);

    for (const EditorLine& line : lines)
      wrapped_label(body, line.text, body_font(body),
                    line.error ? body.style().visuals.error_foreground : read_palette().text);

    themed_separator(body, 6);
    add_space(body, 4);

    // Both variants assign save outright but only add to close, which keeps the title row's
    // request.
    if (chrome.narrow)
      narrow_buttons(body, requests.save, chrome.save_label, requests.close);
    else
      editor_footer_buttons(body, requests.save, chrome.save_label, requests.close);
  });
  return requests;
}

}  // namespace planner::workspace
