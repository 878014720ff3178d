/*
 * Draws the close icon button and, on a click, clears the caller's flag, which it otherwise leaves
 * alone.
 */
#include "workspace/components/hide_details_button.h"

#include "model/language.h"
#include "workspace/widgets/icon_button.h"

namespace planner::workspace {

void hide_details_button(Ui& ui, bool& details_visible) {
  if (icon_button(ui, Icon::Close, bilingual("Скрыть детали", "Hide details")).clicked) details_visible = false;
}

}  // namespace planner::workspace
