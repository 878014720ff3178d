/*
 * Runs one frame over the shared app state, in an order where later steps rely on what earlier
 * ones settled. View and date are put right before anything is drawn, and shortcuts act before the
 * panels, so their effect shows in the same frame. Dialogs come after the panels, so one opened by
 * a shortcut or a panel gets its turn at once. The plan's settings are applied last, after the
 * steps that may have changed them.
 */
#include "workspace/frame/app_frame.h"

#include <algorithm>

#include "model/language.h"
#include "platform/local_time.h"
#include "workspace/app/set_view.h"
#include "workspace/app/theme_and_fonts.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/search_field.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/frame/frame_panels.h"
#include "workspace/frame/local_date.h"
#include "workspace/frame/notice_lifetime.h"
#include "workspace/frame/regions.h"
#include "workspace/frame/shortcuts.h"
#include "workspace/frame/status_area.h"
#include "workspace/planning/view_switch.h"
#include "workspace/settings/appearance_pickers.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/window_size.h"

namespace planner::workspace {

namespace {

void run_shortcut(WorkspaceApp& app, ShortcutCommand command) {
  switch (command) {
    case ShortcutCommand::New:
      // In the planner, New makes an entry for the selected day; in the other views it opens the
      // task editor.
      if (app.view.kind() == ViewKind::Planner)
        open_planner_entry(app, app.planner.selected_day);
      else
        open_new_task_editor(app, false, std::nullopt);
      return;
    case ShortcutCommand::Undo:
      undo_last_change(app);
      return;
    case ShortcutCommand::Search:
      open_search(app);
      return;
    case ShortcutCommand::Inbox:
      set_view(app, ViewKind::Inbox);
      return;
    case ShortcutCommand::Today:
      set_view(app, ViewKind::Today);
      return;
    case ShortcutCommand::Upcoming:
      set_view(app, ViewKind::Upcoming);
      return;
    case ShortcutCommand::Someday:
      set_view(app, ViewKind::Someday);
      return;
    case ShortcutCommand::Archive:
      set_view(app, ViewKind::Archive);
      return;
    case ShortcutCommand::Trash:
      set_view(app, ViewKind::Trash);
      return;
    case ShortcutCommand::Calendar:
      set_view(app, ViewKind::Calendar);
      return;
  }
}

// The zoom keys change the plan's interface scale within 80..130; a device setting, so
// the undo snapshot stays.
void run_zoom_keys(WorkspaceApp& app, GuiContext& context) {
  const std::uint16_t zoomed = apply_zoom_shortcuts(context.input(), app.model.interface_scale);
  // Runs in each frame, with or without a zoom key, and stores the clamped result: a scale of 140
  // would be kept as 130.
  set_device_setting(app, &Plan::interface_scale, std::clamp(zoomed, kInterfaceScaleMin, kInterfaceScaleMax));
}

// The plan's interface settings, applied once they differ from what the window shows.
void apply_plan_settings(WorkspaceApp& app, GuiContext& context) {
  if (app.model.language != app.applied_language) {
    // The language is switched before the title is built, so the title comes out in the new one.
    // The panels of this frame are already drawn in the old language, hence the repaint.
    app.applied_language = app.model.language;
    apply_language(app.model.language);
    context.set_title(app_title());
    context.request_repaint();
  }
  reapply_changed_theme_and_fonts(context, app);
  // The scale is a percentage, so 125 becomes a factor of 1.25.
  context.set_zoom_factor(static_cast<float>(app.model.interface_scale) / 100.0f);
}

}  // namespace

bool window_interactive(const WorkspaceApp& app) {
  return !app.load_text && app.menu.sheet == MenuSheet::Closed && !any_dialog_open(app);
}

bool any_dialog_open(const WorkspaceApp& app) {
  // Covers the five dialogs that the frame runs at its end. A new dialog has to be added here too,
  // or the panels and shortcuts would stay active beneath it.
  return app.editor || app.name_dialog || app.purge_candidate || app.restore_candidate || app.planner.task_search;
}

void run_frame(WorkspaceApp& app, GuiContext& context) {
  // The one edit interface the panels and the views below are handed for this frame.
  WorkspaceEdits edits(app);
  if (!view_available(app.model, app.view)) set_view(app, ViewKind::Today);

  // One reading of the clock serves both the wait and the date, so the two cannot fall on
  // different sides of midnight. The timed repaint lets an idle window notice the new day.
  const DateTime now = local_now();
  context.request_repaint_after(wait_until_next_midnight(now));
  move_to_date(app, now.date);

  focus_timer_tick(app, context);

  const Vec2 window = window_size();
  // A window widened while the sheet is open drops the sheet. This comes before the interactive
  // check, which an open sheet would fail.
  if (window.x >= kMobileWidth && app.menu.sheet != MenuSheet::Closed) {
    app.menu.sheet = MenuSheet::Closed;
    app.menu.editing = false;
  }

  if (window_interactive(app)) {
    if (const auto command = shortcut_command(context.input(), app.view, app.model, focused_text_field() != 0))
      run_shortcut(app, *command);
  }
  // Outside the check above, so zooming also works while a dialog or the menu sheet is open.
  run_zoom_keys(app, context);

  // Asks again whether the window is interactive, because the shortcut may just have opened a
  // dialog; the panels then draw disabled in this same frame.
  show_frame_panels(edits, context, app_frame_layout(app, window), window_interactive(app));

  show_menu_sheet(context, app.ui, app.menu.sheet, app.menu.editing,
                  [&](Ui& ui, MenuSheet&) { show_mobile_menu(edits, context, ui, menu_sheet_content_size(window)); });

  // Follows the panels, so a notice they set is counted from this frame. One set by the dialogs
  // below is first seen here in the next frame.
  if (const auto wait = update_notice(app, context.frame_time())) context.request_repaint_after(*wait);
  show_status_area(app, context);

  run_task_editor(app, edits, context);
  run_name_dialog(app, context);
  run_purge_confirmation(app, context);
  run_restore_confirmation(app, context);
  run_task_search(app, context);

  apply_plan_settings(app, context);
}

}  // namespace planner::workspace
