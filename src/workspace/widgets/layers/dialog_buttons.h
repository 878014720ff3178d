#pragma once
// The button rows at the foot of the delete, name and restore dialogs.

#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
struct Button;

// A dialog's answer, owned by the dialog and written by its button row.
struct DialogAnswer {
  bool confirmed = false;
  bool cancelled = false;
};

// What a row of a confirming button and "Cancel" / "Отмена" reported this frame.
struct ConfirmRowClicks {
  // The confirming button's response; never clicked while it is disabled.
  Response confirm;
  bool cancel = false;
};

// The row laid out from the right edge of the region: the confirming button there, "Cancel"
// (a plain button) to its left. The footer of every dialog and of the task editor.
ConfirmRowClicks confirm_cancel_row(Ui& ui, const Button& confirm, bool confirm_enabled = true);

// "Delete" / "Удалить" as a danger button, then "Cancel" / "Отмена". `confirmed` becomes
// whether Delete was clicked this frame; `cancelled` is set on a click of Cancel and left
// as it was otherwise.
void delete_confirmation_buttons(Ui& ui, DialogAnswer& answer);

// "Save" / "Сохранить" as a primary button, enabled only while the name is not blank after
// trimming white space, then Cancel. A click sets `confirmed` (a frame without one leaves it
// as it was, since the dialog may confirm from the keyboard); Cancel as above.
void name_dialog_buttons(Ui& ui, std::string_view name, DialogAnswer& answer);

// "Restore" / "Восстановить" as a primary button, then Cancel; as the delete row.
void restore_confirmation_buttons(Ui& ui, DialogAnswer& answer);

}  // namespace planner::workspace
