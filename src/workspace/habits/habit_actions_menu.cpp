#include "workspace/habits/habit_actions_menu.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/habits/habit_edits.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/layers/anchored_popup.h"

namespace planner::workspace {

namespace {
constexpr float kMenuMinWidth = 220;
}  // namespace

void habit_actions_menu(Ui& ui, float popup_width, WorkspaceEdits& edits, RecordId habit, const std::string& name) {
  ui.set_min_width(std::max(kMenuMinWidth, popup_width));
  if (add_button(ui, plain_button(bilingual("Переименовать", "Rename"))).clicked) {
    edits.open_habit_rename_dialog(Habit{habit, name, {}, {}});
    close_menu_and_popup(ui);
  }
  if (add_button(ui, plain_button(bilingual("Удалить привычку", "Delete habit"))).clicked) {
    delete_habit(edits, habit);
    close_menu_and_popup(ui);
  }
}

}  // namespace planner::workspace
