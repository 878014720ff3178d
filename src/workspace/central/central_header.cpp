/*
 * Works out what the central panel's header says and which buttons it carries, then draws it with
 * immediate-mode calls. The title, the subtitle and the button set are computed from the
 * application state and the view alone. One button set serves twice in the title row: its count
 * decides how much width the title gives up, and the same rules then decide what is drawn. The
 * caller settles whether the panel is narrow before the row is drawn. When it is, the title row
 * leaves the buttons out and the caller must draw them on their own row.
 */
#include "workspace/central/central_header.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "base/text.h"
#include "model/language.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/project_menu.h"
#include "workspace/components/row_badges.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/planning/view_title.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kNarrowBelow = 340;
constexpr float kDetailsToggleFrom = 680;
// Width taken from the title for each button. It has to cover the button and the gap beside it, or
// a long title would run under the buttons.
constexpr float kButtonAdvance = 38;
constexpr float kRowHeight = 30;
constexpr float kTitleSize = 26;
constexpr float kDotCell = 16;
constexpr float kDotRadius = 5;
constexpr float kSubtitleSize = 13;

std::string month_and_year(Date date) {
  return std::string(month_name(date.month())) + " " + std::to_string(date.year());
}

std::string calendar_title(CalendarMode mode, Date anchor, Date today) {
  switch (mode) {
    case CalendarMode::Month:
      return month_and_year(anchor);
    case CalendarMode::Week: {
      const Date monday = week_start(anchor);
      // A week that runs past the last date the calendar can hold ends at that date. With the
      // anchor 31.12.2025 the Monday is 29.12 and the Sunday 4 January, so the title reads "29.12
      // — 4 January" in English.
      const Date sunday = monday.plus_days(6).value_or(Date::latest());
      return short_date_label(monday) + " \u2014 " + day_month_label(sunday);
    }
    case CalendarMode::Day:
      // Day leaves the switch for the final return, which names the anchor relative to today.
      break;
  }
  return day_label(today, anchor);
}

std::string weekday_name(Date date) {
  const std::string name = weekday_short_name()[date.weekday()];
  // Russian names go through the Unicode lowering, since their letters lie outside ASCII: the
  // result is "пн", while the English "Mon" keeps its capital.
  return is_english() ? name : to_unicode_lower(name);
}

// The "…" button and its popup, the project menu.
void project_menu_button(WorkspaceEdits& edits, Ui& ui, RecordId project) {
  Button button = plain_button("\u2026");
  button.min_size = {kIconButtonSize, kIconButtonSize};
  const Response response = add_button(ui, button);
  anchored_popup(ui, response, false, false, [&](Ui& menu) { show_project_editor(edits, menu, project); });
}

// Each visible button, one call per button, in drawing order.
void each_header_button(WorkspaceEdits& edits, Ui& ui, const View& view, const std::function<void()>& before) {
  const WorkspaceApp& app = edits.app();
  // Taken once, before a button is handled, so a click that changes the state, such as Undo, can't
  // change which of the later buttons this frame draws.
  const HeaderButtons shown = header_buttons(app, view, ui.screen().width());
  if (shown.project_menu) {
    // `before` runs once ahead of each button so that the caller can place it. The number of these
    // calls must equal HeaderButtons::count(), from which the title row builds its list of widths.
    // A new button therefore needs a flag, a term in the count and a block here.
    before();
    project_menu_button(edits, ui, view.project());
  }
  if (shown.details_toggle) {
    before();
    if (icon_button(ui, Icon::DetailsPane, bilingual("Панель деталей", "Details pane"), app.details_visible).clicked)
      edits.set_details_visible(!app.details_visible);
  }
  if (shown.undo) {
    before();
    if (icon_button(ui, Icon::Undo, bilingual("Отменить (Ctrl+Z)", "Undo (Ctrl+Z)")).clicked) edits.undo_last_change();
  }
  if (shown.new_event) {
    before();
    if (icon_button(ui, Icon::Event, bilingual("Новое событие", "New event")).clicked)
      edits.open_new_task_editor(true, std::nullopt);
  }
}

// The view's title, cut to `max_width` so that the header's buttons keep their room.
void header_title_box(Ui& ui, const std::string& title, float max_width) {
  const TextRun run = ui.layout(title, proportional_font(kTitleSize), max_width, TextBreak::Anywhere);
  // The box is at least 1 wide, even for an empty title or no room at all, and its height stays
  // that of the row whatever the text measures.
  const Response box = ui.allocate({std::max(run.size.x, 1.0f), kRowHeight}, Sense::Hover);
  // Assistive tools are told the full title, even when the painted one is cut.
  ui.report(box, AccessRole::Header, title);
  // Centres the text in the row: a run 20 high in a box from y 100 to 130 starts at 115 - 10 =
  // 105.
  ui.painter().text({box.rect.min.x, box.rect.center().y - run.size.y / 2}, run,
                    ui.style().visuals.active.foreground.color);
}

}  // namespace

int HeaderButtons::count() const {
  return static_cast<int>(project_menu) + static_cast<int>(details_toggle) + static_cast<int>(undo) +
         static_cast<int>(new_event);
}

HeaderButtons header_buttons(const WorkspaceApp& app, const View& view, float screen_width) {
  HeaderButtons buttons;
  buttons.project_menu = view.kind() == ViewKind::Project;
  // The width compared is the screen's, not the panel's, so a narrow panel on a wide screen keeps
  // the toggle.
  buttons.details_toggle = view_descriptor(view.kind()).lists_task_rows && screen_width >= kDetailsToggleFrom;
  buttons.undo = app.undo != nullptr;
  buttons.new_event = view_descriptor(view.kind()).adds_tasks;
  return buttons;
}

std::string task_count_text(std::size_t count) {
  const char* word = nullptr;
  // The tens are tested before the last digit. 112 leaves 12 modulo 100 and takes "задач",
  // although its last digit 2 alone would give "задачи"; 21 passes that test and takes "задача" by
  // its last digit 1.
  if (is_english()) {
    word = count == 1 ? "task" : "tasks";
  } else if (count % 100 >= 10 && count % 100 <= 19) {
    word = "задач";
  } else if (count % 10 == 1) {
    word = "задача";
  } else if (count % 10 >= 2 && count % 10 <= 4) {
    word = "задачи";
  } else {
    word = "задач";
  }
  return std::to_string(count) + " " + word;
}

std::string central_view_title(const WorkspaceApp& app, const View& view) {
  switch (view.kind()) {
    case ViewKind::Calendar:
      return calendar_title(app.calendar.mode, app.calendar.day, app.today);
    case ViewKind::Habits:
      // The habit grid has a month of its own and ignores the calendar's day; without an anchor it
      // stands at today.
      return std::string(bilingual("Привычки · ", "Habits · ")) + month_and_year(app.habits.anchor.value_or(app.today));
    default:
      return view_title(app.model, view);
  }
}

SharedText central_subtitle(const WorkspaceApp& app, const View& view, std::size_t count) {
  // Views that show no task rows show no count either.
  if (!view_descriptor(view.kind()).lists_task_rows) return {};
  switch (view.kind()) {
    case ViewKind::Today:
      return shared_text(weekday_name(app.today) + ", " + day_month_label(app.today) + " · " + task_count_text(count));
    case ViewKind::Project:
      // The result refers to the kept string and also holds a share of its ownership, so the text
      // stays valid while the result lives. Braces evaluate from left to right, so the string is
      // reached before its pointer is moved away. An empty description falls through to the count.
      if (std::shared_ptr<const std::string> description = kept_project_description(app, view.project());
          !description->empty())
        return SharedText{*description, std::move(description)};
      break;
    default:
      break;
  }
  return shared_text(task_count_text(count));
}

bool header_is_narrow(float available_width) { return available_width < kNarrowBelow; }

void central_header_row(WorkspaceEdits& edits, Ui& ui, const View& view, const std::string& title, bool narrow) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  // Remembered because the dot's cell is lowered by (30 - 16) / 2 = 7 to centre it; the title must
  // start again from the row's own top.
  const float top = ui.cursor().y;
  if (view.kind() == ViewKind::Project) {
    set_cursor(ui, {ui.cursor().x, top + (kRowHeight - kDotCell) / 2});
    const Response cell = ui.allocate({kDotCell, kDotCell}, Sense::Hover);
    ui.painter().disc(cell.rect.center(), kDotRadius, project_color(palette, view.project()));
    same_line(ui);
    set_cursor(ui, {ui.cursor().x, top});
  }
  // A narrow row counts no buttons, so the title gets the full width. Otherwise four buttons take
  // 4 * 38 = 152, leaving 348 of 500, and the result is never below zero.
  const int buttons = narrow ? 0 : header_buttons(app, view, ui.screen().width()).count();
  header_title_box(ui, title, std::max(ui.available_width() - kButtonAdvance * static_cast<float>(buttons), 0.0f));
  if (narrow || buttons == 0) return;

  same_line(ui);
  const std::vector<float> widths(static_cast<std::size_t>(buttons), kIconButtonSize);
  // The group needs all widths before the first button is drawn; each button then claims its place
  // through next().
  RightToLeftGroup group(ui, widths, ui.style().spacing.item_spacing.x);
  each_header_button(edits, ui, view, [&] { group.next(); });
}

void header_action_buttons(WorkspaceEdits& edits, Ui& ui, const View& view) {
  WrappingRow row(ui);
  // Each width is handed to the row just before its button, so nothing has to be counted first.
  // The caller uses this only for a narrow panel, otherwise the buttons would appear twice.
  each_header_button(edits, ui, view, [&] { row.next(kIconButtonSize); });
}

void central_subtitle_line(WorkspaceEdits& edits, Ui& ui, const View& view, const SharedText& subtitle) {
  const WorkspaceApp& app = edits.app();
  if (subtitle.text.empty()) return;
  const Palette palette = read_palette();
  const FontChoice font = proportional_font(kSubtitleSize);
  if (view.kind() != ViewKind::Project) {
    (void)wrapped_label(ui, subtitle, font, palette.text_secondary);
    return;
  }
  Response button = wrapped_sensing_label(ui, subtitle, font, palette.text_secondary, Sense::Click, kRowHeight);
  hover_text_tooltip(ui, button, bilingual("Редактировать описание проекта", "Edit project description"));
  if (!button.clicked) return;
  // The view can still name a project that has been deleted; the lookup then finds nothing and the
  // click has no effect.
  if (const Project* project = app.model.find_project(view.project())) edits.open_project_name_dialog(*project);
}

}  // namespace planner::workspace
