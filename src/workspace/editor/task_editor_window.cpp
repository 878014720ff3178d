#include "workspace/editor/task_editor_window.h"

#include <algorithm>
#include <chrono>

#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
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
#include "workspace/widgets/ui.h"
#include "workspace/widgets/window_size.h"

namespace planner::workspace {

namespace {

constexpr float kFormHeightMargin = 185;
constexpr float kFormMinHeight = 120;
constexpr float kNarrowFormMinHeight = 32;
constexpr float kNarrowInteractHeight = 44;
constexpr float kCancelMinHeight = 30;
constexpr auto kReadWaitShown = std::chrono::milliseconds(100);

FontChoice body_font(const Ui& ui) { return ui.style().font(TextStyle::Body); }

void plain_line(Ui& ui, std::string_view text) { wrapped_label(ui, text, body_font(ui), read_palette().text); }

void entry_kind_switch(Ui& ui, TaskDraft& draft, Date today) {
  std::uint8_t kind = draft.task.event ? 1 : 0;
  if (segmented_choice_entry_kind(ui, kind)) set_entry_kind(draft, kind == 1, today);
}

// Narrow windows: Cancel and the primary button in two columns of equal width.
void narrow_buttons(Ui& ui, bool& save, std::string_view label, bool& cancel) {
  const float gap = ui.style().spacing.item_spacing.x;
  const float column = std::max((ui.available_width() - gap) / 2, 1.0f);
  Button cancel_button = plain_button(bilingual("Отмена", "Cancel"));
  cancel_button.min_size = {column, std::max(cancel_button.min_size.y, kCancelMinHeight)};
  if (add_button(ui, cancel_button).clicked) cancel = true;
  same_line(ui);
  Button primary = primary_button(std::string(label));
  primary.min_size.x = column;
  save = add_button(ui, primary).clicked;
}

}  // namespace

float editor_form_max_height(float window_height, bool narrow) {
  return std::max(window_height - kFormHeightMargin, narrow ? kNarrowFormMinHeight : kFormMinHeight);
}

std::optional<std::string> editor_status_line(const WorkspaceApp& app, Clock::time_point now) {
  if (!app.link) return std::nullopt;
  const WorkerLink& link = *app.link;
  switch (link.save_state) {
    case SaveState::Reading:
      return bilingual("Читаем подтверждённый план.", "Reading the confirmed workspace.");
    case SaveState::OutcomeUnknown:
      return bilingual("Результат записи пока неизвестен. Ожидаем подтверждённый план.",
                       "Save outcome unknown. Waiting for the confirmed workspace.");
    case SaveState::Idle:
      break;
  }
  const bool slow_read = link.read_job && now - link.read_job->job.started_at >= kReadWaitShown;
  if (link.action_job || slow_read)
    return bilingual("Ожидаем ответ владельца плана.", "Waiting for the workspace owner.");
  return std::nullopt;
}

std::optional<std::string> save_notice_text(const SaveNotice& notice) {
  switch (notice.kind) {
    case SaveNotice::Kind::None:
      return std::nullopt;
    case SaveNotice::Kind::Message:
      return notice.text;
    case SaveNotice::Kind::Awaiting:
    case SaveNotice::Kind::NotConfirmed:
      break;
  }
  return bilingual("Запись не подтверждена. Черновик сохранён.", "Save was not confirmed. Your draft is still open.");
}

void set_entry_kind(TaskDraft& draft, bool event, Date today) {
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
    StyleScope scope(body.state());
    if (chrome.narrow) scope.set_interact_min_height(kNarrowInteractHeight);

    if (dialog_title_row(body, chrome.title)) requests.close = true;
    const std::optional<Marker> confirmed =
        app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::optional<Marker>();
    show_plan_changed_banner(body, task_banner(app.editor_base, confirmed, app.model, draft.task.id));
    add_space(body, 10);

    bounded_scroll_area(body, "task-editor-form", editor_form_max_height(window_size().y, chrome.narrow),
                        [&](Ui& form) {
                          if (!app.editing_task) entry_kind_switch(form, draft, app.today);
                          show_task_editor_form(form, context, draft, app.model, app.today);
                        });
    add_space(body, 5);

    if (const auto status = editor_status_line(app, context.frame_time())) plain_line(body, *status);
    if (draft.save_progress == SaveProgress::ConfirmedWithLaterEdits)
      plain_line(body, bilingual("Предыдущая запись подтверждена. Более поздние правки не отправлены.",
                                 "Earlier save confirmed. Later edits were not sent."));
    if (const auto notice = save_notice_text(draft.save_notice))
      wrapped_label(body, *notice, body_font(body), body.style().visuals.error_foreground);

    themed_separator(body, 6);
    add_space(body, 4);

    if (chrome.narrow)
      narrow_buttons(body, requests.save, chrome.save_label, requests.close);
    else
      editor_footer_buttons(body, requests.save, chrome.save_label, requests.close);
  });
  return requests;
}

}  // namespace planner::workspace
