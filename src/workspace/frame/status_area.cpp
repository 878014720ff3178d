#include "workspace/frame/status_area.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/app/status_texts.h"
#include "workspace/components/undo.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/toast_card.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/window_size.h"

namespace planner::workspace {

namespace {

constexpr float kMaxMinWidth = 590;
constexpr float kWindowMargin = 40;

const char* archive_notice() { return bilingual("Задача перемещена в архив", "Task moved to archive"); }

void wrapped(Ui& ui, const std::string& text, Color color, float width) {
  wrapped_label(ui, text, ui.style().font(TextStyle::Body), color, width);
}

// What the status card's buttons were pressed for this frame.
struct StatusCardChoice {
  bool undo = false;
  bool close = false;
};

// The card's contents: the save state, the failure to load (which stands alone) or the notice,
// and the notice's Undo and Close.
StatusCardChoice show_status_card(Ui& ui, const StatusCard& card) {
  const Palette palette = read_palette();
  StatusCardChoice choice;
  ui.set_min_width(std::max(card.min_width, 1.0f));
  if (card.save_state) wrapped(ui, *card.save_state, palette.text, card.min_width);
  if (card.load_failure) wrapped(ui, *card.load_failure, palette.danger, card.min_width);
  if (card.notice) wrapped(ui, *card.notice, palette.text, card.min_width);
  if (card.undo) {
    choice.undo = add_button(ui, plain_button(bilingual("Отменить", "Undo"))).clicked;
    same_line(ui);
  }
  if (card.close) choice.close = icon_button(ui, Icon::Close, bilingual("Закрыть", "Close")).clicked;
  return choice;
}

}  // namespace

bool status_area_shown(const WorkspaceApp& app, const std::optional<std::string>& save_state) {
  return app.load_text || save_state || app.notice || app.notice_held;
}

StatusCard status_card(const WorkspaceApp& app, std::optional<std::string> save_state, float window_width) {
  StatusCard card;
  card.min_width = std::min(window_width - kWindowMargin, kMaxMinWidth);
  card.save_state = std::move(save_state);
  if (app.load_text) {
    card.load_failure = app.load_text;
    return card;
  }
  card.notice = app.notice;
  card.undo = app.notice && *app.notice == archive_notice() && app.undo;
  card.close = app.notice.has_value();
  return card;
}

void show_status_area(WorkspaceApp& app, GuiContext& context) {
  std::optional<std::string> save_state = save_status_text(app, context.frame_time());
  if (!status_area_shown(app, save_state)) return;
  const StatusCard card = status_card(app, std::move(save_state), window_size().x);
  StatusCardChoice choice;
  show_toast_card(app.ui, CardArea{"status", kStatusAreaRaise}, [&](Ui& ui) { choice = show_status_card(ui, card); });
  if (choice.undo) undo_last_change(app);
  if (choice.undo || choice.close) app.notice.reset();
}

}  // namespace planner::workspace
