/*
 * Draws the bodies of two yes-or-no dialogs through one shared layout: title row, plan-changed
 * banner, wrapped question, buttons. Each public function supplies its texts and the function that
 * draws its buttons, and the layout passes the caller's DialogAnswer on to that function, so the
 * user's choice comes back through its flags. The plan and the backup are not changed here; acting
 * on the answer is left to the caller.
 */
#include "workspace/dialogs/confirmations.h"

#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDialogWidth = 320;
constexpr float kGap = 8;
constexpr float kButtonGap = 16;

void confirmation_body(Ui& ui, const char* title, const PlanChangedBanner& banner, const std::string& text,
                       DialogAnswer& answer, void (*buttons)(Ui&, DialogAnswer&)) {
  ui.set_min_width(kDialogWidth);
  // The flag is only raised here, never cleared, and the rest of the body is still drawn in the
  // same frame.
  if (dialog_title_row(ui, title)) answer.cancelled = true;
  show_plan_changed_banner(ui, banner);
  add_space(ui, kGap);
  // Broken into rows at the dialog's width: the restore text with its count is longer than one.
  wrapped_label(ui, text, ui.style().font(TextStyle::Body), read_palette().text, kDialogWidth);
  add_space(ui, kButtonGap);
  buttons(ui, answer);
}

}  // namespace

std::string restore_summary(const Plan& backup) {
  const std::string count = std::to_string(backup.tasks.size());
  return is_english() ? "This backup contains " + count + " items and will replace your current plan."
                      : "В копии записей: " + count + ". Она заменит текущий план.";
}

void confirm_delete_from_trash(Ui& ui, const PlanChangedBanner& banner, DialogAnswer& answer) {
  confirmation_body(
      ui, bilingual("Удаление задачи", "Delete task"), banner,
      bilingual("Удалить эту запись из корзины окончательно?", "Permanently delete this item from the trash?"), answer,
      delete_confirmation_buttons);
}

void show_restore_data(Ui& ui, const Plan& backup, const PlanChangedBanner& banner, DialogAnswer& answer) {
  confirmation_body(ui, bilingual("Восстановление данных", "Restore data"), banner, restore_summary(backup), answer,
                    restore_confirmation_buttons);
}

}  // namespace planner::workspace
