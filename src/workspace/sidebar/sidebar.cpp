/*
 * Draws the sidebar anew each frame from the app state and sends the user's changes back through
 * WorkspaceEdits. show_sidebar splits the region into a main area and a footer pinned to the
 * bottom; the main area stacks header, search and a scrolling navigation list. navigation_list
 * then draws either the normal rows or the edit rows, depending on the shared `menu.editing` flag.
 * Changes to visibility, order and collapsed sections go through apply_edit with device_setting(),
 * while view, width and edit mode are set directly. `expanded` is handed down through all of it
 * and selects the full column or the icon rail.
 */
#include "workspace/sidebar/sidebar.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/navigation_row.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/search_field.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/frame_layout.h"
#include "workspace/sidebar/nav_reorder_row.h"
#include "workspace/sidebar/navigation_drag.h"
#include "workspace/sidebar/navigation_entries.h"
#include "workspace/sidebar/sidebar_footer.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/brand_mark.h"
#include "workspace/widgets/disclosure_row.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/pointer_position.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/edge_autoscroll.h"
#include "workspace/widgets/scroll/scroll_bar_look.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kExpandedFooterHeight = 60;
// Room for the footer's column: six 30-point buttons, five 2-point gaps and 10 points above them
// make 200. Another button there needs a larger value, because the navigation list's height is
// computed from this one.
constexpr float kRailFooterHeight = 210;
constexpr float kExpandedMargin = 12;
constexpr float kRailMargin = 8;
constexpr float kMainMarginY = 10;
constexpr float kFooterGap = 2;
constexpr float kHeaderGap = 4;
constexpr float kBrandSize = 24;
constexpr const char* kNavigationArea = "sidebar-navigation";
constexpr float kBrandTitleSize = 16;
constexpr float kSearchSpace = 8;
constexpr float kListSpacingY = 1;
constexpr float kSectionRowHeight = 34;
constexpr float kDropLine = 2;
constexpr std::uint64_t kProjectsSalt = 3;
constexpr std::uint64_t kTagsSalt = 4;

bool window_is_wide(const Ui& ui) { return ui.screen().width() >= kMobileWidth; }

// Edit mode has to end here: the collapsed rail expands itself whenever `editing` is set, so a
// collapse that left the flag on would be undone when the rail is next drawn.
void toggle_sidebar(WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  edits.set_sidebar_expanded(!app.sidebar_expanded);
  edits.menu().editing = false;
  edits.menu().sheet = MenuSheet::Closed;
}

// Paints the mark and title, then puts the cursor back at the start so that the header's buttons
// can be laid over the same row. `width` must already exclude those buttons.
void sidebar_brand_row(Ui& ui, float width) {
  const Vec2 start = ui.cursor();
  set_cursor(ui, {start.x, start.y + (kIconButtonSize - kBrandSize) / 2});
  (void)paint_brand_mark(ui, kBrandSize);
  const float left = start.x + kBrandSize + kHeaderGap;
  // The title gets what remains after the mark and one gap, 28 points less than `width`. The floor
  // of 1 keeps the layout width positive in a very narrow column.
  const TextRun title = ui.layout(app_title(), proportional_font(kBrandTitleSize),
                                  std::max(width - (left - start.x), 1.0f), TextBreak::Anywhere);
  ui.painter().text({left, start.y + (kIconButtonSize - title.size.y) / 2}, title,
                    ui.style().visuals.active.foreground.color);
  set_cursor(ui, start);
}

void sidebar_header_row(WorkspaceEdits& edits, Ui& ui, bool expanded) {
  if (!expanded) {
    if (gated_icon_button(ui, window_is_wide(ui), bilingual("Развернуть меню", "Expand sidebar")).clicked)
      toggle_sidebar(edits);
    return;
  }
  const SpacingScope spacing({kHeaderGap, current_item_spacing().y});
  const float row_width = ui.available_width();
  // Two buttons of 30 points, each with a 4-point gap, are reserved: a 236-point row leaves 168
  // for the brand.
  sidebar_brand_row(ui, row_width - 2 * (kIconButtonSize + kHeaderGap));
  const std::array<float, 2> widths{kIconButtonSize, kIconButtonSize};
  // Filled from the right edge, so Collapse comes first in code and ends up outermost, with the
  // edit button to its left.
  RightToLeftGroup group(ui, widths, kHeaderGap);
  group.next();
  const bool collapsed =
      gated_icon_button(ui, window_is_wide(ui), bilingual("Свернуть меню", "Collapse sidebar")).clicked;
  // The rest of the row is skipped once the sidebar has toggled, so the edit button cannot change
  // the edit state that toggle_sidebar has just reset.
  if (collapsed) {
    toggle_sidebar(edits);
    return;
  }
  group.next();
  edit_menu_toggle(edits, ui);
}

void new_project_button(WorkspaceEdits& edits, Ui& ui) {
  if (icon_button(ui, Icon::Add, bilingual("Новый проект", "New project")).clicked) edits.open_new_project_dialog();
}

// Copies ids and names in the plan's order, so the cached result does not point into the plan.
// Projects with a parent are left out.
std::vector<std::pair<RecordId, std::string>> top_level_projects(const Plan& plan) {
  std::vector<std::pair<RecordId, std::string>> projects;
  for (const Project& project : plan.projects)
    if (!project.parent) projects.emplace_back(project.id, project.name);
  return projects;
}

void projects_section(WorkspaceEdits& edits, Ui& ui, bool expanded) {
  const WorkspaceApp& app = edits.app();
  const bool selected = app.view.kind() == ViewKind::Project;
  bool open = false;
  if (expanded) {
    // The header leaves room for the add button and the spacing before it: 230 points with spacing
    // 8 give a header of 192. The floor of 0 covers columns narrower than the button.
    const float width = std::max(ui.available_width() - kIconButtonSize - current_item_spacing().x, 0.0f);
    (void)fixed_width_column(ui, width, kSectionRowHeight, [&](Ui& column) {
      open = navigation_section_header(edits, column, NavigationGroup::Projects, true, selected);
    });
    same_line(ui);
    // Moves the 30-point button down 2 points to centre it on the 34-point header.
    set_cursor(ui, {ui.cursor().x, ui.cursor().y + (kSectionRowHeight - kIconButtonSize) / 2});
  } else {
    open = navigation_section_header(edits, ui, NavigationGroup::Projects, false, selected);
  }
  // Drawn before the check for a closed section, so a project can be added while the list is
  // collapsed.
  new_project_button(edits, ui);
  if (!open) return;
  // The list is rebuilt only when the visible plan's stamp differs from the cached one. Holding
  // the shared pointer keeps the names alive while the rows are drawn, even if the cache is
  // refilled meanwhile.
  const std::shared_ptr<const std::vector<std::pair<RecordId, std::string>>> kept =
      app.sidebar_projects_cache.get(visible_plan_stamp(app), [&] { return top_level_projects(app.model); });
  const auto& projects = *kept;
  if (!expanded) {
    project_navigation_rows(edits, ui, projects);
    return;
  }
  const IdScope scope(kProjectsSalt);
  const IndentScope indent;
  project_navigation_rows(edits, ui, projects);
}

void tags_section(WorkspaceEdits& edits, Ui& ui, bool expanded) {
  const WorkspaceApp& app = edits.app();
  const bool open =
      navigation_section_header(edits, ui, NavigationGroup::Tags, expanded, app.view.kind() == ViewKind::Tag);
  if (!open) return;
  // `tags` refers into the summary, so this pointer must live until the rows are drawn.
  const std::shared_ptr<const SidebarSummary> summary = sidebar_summary(app);
  const std::set<std::string>& tags = summary->tags;
  if (!expanded) {
    tag_navigation_rows(edits, ui, tags);
    return;
  }
  const IdScope scope(kTagsSalt);
  const IndentScope indent;
  tag_navigation_rows(edits, ui, tags);
}

void item_row(WorkspaceEdits& edits, Ui& ui, NavigationEntry entry, bool expanded) {
  const WorkspaceApp& app = edits.app();
  // Requires an entry of kind Item: sections have no view, and dereferencing the empty optional
  // would be undefined. normal_list calls this for items only.
  const View target = *navigation_entry_view(entry);
  const std::string label = navigation_entry_label(app.model, entry);
  if (expanded) {
    (void)navigation_row(edits, ui, label, target, navigation_entry_counts(entry));
    return;
  }
  // The rail has no room for text, so the label becomes the button's tooltip and the task count is
  // dropped.
  if (icon_button(ui, navigation_entry_icon(entry), label, app.view == target).clicked) edits.set_view(target);
}

// Gives each entry its own id scope, tied to the entry and not to its position, so a row keeps its
// identity when the order changes. Item values must stay below 16: kind 1 with item 3 gives 19,
// clear of the 0 to 15 used by kind 0.
std::uint64_t entry_salt(NavigationEntry entry) {
  return static_cast<std::uint64_t>(entry.kind) * 16 + static_cast<std::uint64_t>(entry.item);
}

void normal_list(WorkspaceEdits& edits, Ui& ui, bool expanded) {
  const WorkspaceApp& app = edits.app();
  for (const NavigationEntry entry : app.model.navigation_order.normalized_entries()) {
    if (!navigation_entry_shown(app.model, entry)) continue;
    const IdScope scope(entry_salt(entry));
    switch (entry.kind) {
      case NavigationEntry::Kind::Item:
        item_row(edits, ui, entry, expanded);
        break;
      case NavigationEntry::Kind::Projects:
        projects_section(edits, ui, expanded);
        break;
      case NavigationEntry::Kind::Tags:
        tags_section(edits, ui, expanded);
        break;
    }
  }
}

// Unlike the normal list, this one also draws hidden entries, since their switch is the way to
// bring them back.
void edit_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool expanded) {
  const WorkspaceApp& app = edits.app();
  for (const NavigationEntry entry : app.model.navigation_order.normalized_entries()) {
    const IdScope scope(entry_salt(entry));
    const bool was_shown = navigation_entry_shown(app.model, entry);
    bool shown = was_shown;
    const std::string label = navigation_entry_label(app.model, entry);
    const Response row = nav_reorder_row(ui, expanded, expanded, label, shown, navigation_entry_icon(entry), entry);
    // `shown` is a local copy that the row may flip; an edit is submitted only in a frame where it
    // really differs.
    if (shown != was_shown)
      (void)edits.apply_edit(
          [&](PlanEdit& edit) {
            return set_navigation_entry_shown(edit.write(), entry, shown) ? EditResult::Changed : EditResult::Unchanged;
          },
          device_setting());
    if (const std::optional<NavigationDrop> drop = navigation_drop_target(ui, entry, row))
      (void)edits.apply_edit(
          [&](PlanEdit& edit) {
            // The move is tried on a copy, and write() is called only once it has succeeded, so a
            // drop that changes nothing leaves the plan unwritten.
            NavigationOrder order = edit.plan().navigation_order;
            if (!order.move_entry(drop->dragged, entry, drop->after)) return EditResult::Unchanged;
            edit.write().navigation_order = std::move(order);
            return EditResult::Changed;
          },
          device_setting());
  }
  // Checked after the rows: a drop handled above has already taken the drag, so the list does not
  // scroll on after the release.
  if (DragAndDrop::peek<NavigationDrag>()) drag_edge_autoscroll(ui, context);
}

void sidebar_main_area(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool expanded, float footer_height) {
  const WorkspaceApp& app = edits.app();
  sidebar_header_row(edits, ui, expanded);
  const bool search = feature_enabled(app.model, AppFeature::Search);
  if (!expanded) {
    edit_menu_toggle(edits, ui);
    // Edit mode started from the rail widens the sidebar, as the handles and labelled switches are
    // drawn only in the expanded form. The search button is skipped in that case.
    if (app.menu.editing)
      edits.set_sidebar_expanded(true);
    else if (search)
      (void)collapsed_search_button(edits, ui);
  } else if (!app.menu.editing && search) {
    search_box_frame(edits, context, ui);
  }
  add_space(ui, kSearchSpace);
  // Computed after header and search have used their share. With 600 points left, the expanded
  // list gets 600 - 60 - 10 = 530 and the rail 600 - 210 - 10 = 380; a window too low for both
  // still gets 1.
  const float height = std::max(ui.available_height() - footer_height - kMainMarginY, 1.0f);
  const SolidScrollBarScope bar(ui, kNavigationArea);
  bounded_scroll_area(ui, kNavigationArea, height, [&](Ui& area) {
    // The tight row spacing also sets how far each row's drop zone reaches, because
    // navigation_drop_target reads the current spacing.
    const SpacingScope spacing({current_item_spacing().x, kListSpacingY});
    navigation_list(edits, context, area, expanded);
  });
}

void sidebar_footer_area(WorkspaceEdits& edits, Ui& ui, const Rect& footer, bool expanded, float margin) {
  const Rect inner{{footer.min.x + margin, footer.min.y}, {footer.max.x - margin, footer.max.y}};
  if (expanded) {
    // The half-point offset centres the one-point stroke inside the footer's first point, so the
    // line stays within the footer.
    ui.painter().line({footer.min.x, footer.min.y + 0.5f}, {footer.max.x, footer.min.y + 0.5f},
                      Stroke{1, read_palette().border});
    // Centres the buttons in height: in a 60-point footer they start 15 points below its top.
    set_cursor(ui, {inner.min.x, inner.center().y - kIconButtonSize / 2});
    (void)fixed_width_column(ui, inner.width(), kIconButtonSize, [&](Ui& row) {
      const SpacingScope spacing({kFooterGap, current_item_spacing().y});
      sidebar_footer(edits, row, true);
    });
    return;
  }
  set_cursor(ui, inner.min);
  (void)fixed_width_column(ui, inner.width(), inner.height(),
                           [&](Ui& column) { sidebar_footer_column(edits, column); });
}

}  // namespace

void show_sidebar(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool /*interactive*/, bool expanded) {
  // The frame has already disabled the panel while the window is not free.
  const Vec2 origin = ui.cursor();
  // Taken before anything is drawn, because laying out the main area moves the cursor. The footer
  // is then placed from the region's bottom, whatever the list's length: in a region ending at y
  // 800 it starts at 740 expanded and at 590 in the rail.
  const Rect region{origin, {origin.x + ui.available_width(), origin.y + ui.available_height()}};
  const float footer_height = expanded ? kExpandedFooterHeight : kRailFooterHeight;
  const float margin = expanded ? kExpandedMargin : kRailMargin;
  FrameStyle area;
  area.inner = Margin{margin, margin, kMainMarginY, kMainMarginY};
  (void)fixed_width_column(ui, region.width(), 0, [&](Ui& column) {
    (void)framed(column, area, [&](Ui& inner) { sidebar_main_area(edits, context, inner, expanded, footer_height); });
  });
  const Rect footer{{region.min.x, region.max.y - footer_height}, region.max};
  sidebar_footer_area(edits, ui, footer, expanded, margin);
}

void edit_menu_toggle(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  const bool editing = app.menu.editing;
  const Response button = editing ? icon_button(ui, Icon::Check, bilingual("Готово", "Done"), true)
                                  : icon_button(ui, Icon::Edit, bilingual("Редактировать меню", "Edit menu"), false);
  if (!button.clicked) return;
  edits.menu().editing = !editing;
  // `editing` still holds the state before the click, so this runs on leaving edit mode. Without
  // it the drag would outlive the rows that can accept it.
  if (editing && DragAndDrop::peek<NavigationDrag>()) DragAndDrop::cancel();
}

void navigation_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool expanded) {
  const WorkspaceApp& app = edits.app();
  if (app.menu.editing)
    edit_list(edits, context, ui, expanded);
  else
    normal_list(edits, ui, expanded);
}

bool navigation_section_header(WorkspaceEdits& edits, Ui& ui, NavigationGroup group, bool expanded, bool selected) {
  const WorkspaceApp& app = edits.app();
  const bool projects = group == NavigationGroup::Projects;
  const std::string label =
      navigation_entry_label(app.model, projects ? NavigationEntry::projects() : NavigationEntry::tags());
  // The plan stores the closed groups, so a section it does not mention is open.
  const bool open = !app.model.collapsed_navigation.contains(group);
  bool clicked = false;
  if (expanded) {
    const Palette palette = read_palette();
    // A closed section hides its selected row, so the header takes the accent colour in its place;
    // when open, the row itself shows the selection.
    const Color title = !open && selected ? palette.accent : palette.text_secondary;
    clicked = section_disclosure_row(ui, label, std::nullopt, open ? Disclosure::Expanded : Disclosure::Collapsed,
                                     title, false)
                  .clicked;
  } else {
    clicked = icon_button(ui, projects ? Icon::Note : Icon::Tag, label, open || selected).clicked;
  }
  if (!clicked) return open;
  (void)edits.apply_edit(
      [&](PlanEdit& edit) {
        // Uses the state read at the start of the call, so the edit always reverses what the user
        // saw when clicking.
        std::set<NavigationGroup>& collapsed = edit.write().collapsed_navigation;
        if (open)
          collapsed.insert(group);
        else
          collapsed.erase(group);
        return EditResult::Changed;
      },
      device_setting());
  // The new state is returned at once, so the caller draws or omits the rows in the same frame as
  // the click.
  return !open;
}

std::optional<bool> navigation_drop_side(const Rect& row, float half, const Rect& clip, Vec2 pointer) {
  // With half the row spacing added on both sides, neighbouring zones meet and the gap between
  // rows has no dead strip. A row from y 100 to 134 with spacing 1 reaches from 99.5 to 134.5; a
  // pointer at 116 means before, at 117 after.
  const Rect zone = Rect{{row.min.x, row.min.y - half}, {row.max.x, row.max.y + half}}.intersect(clip);
  // A row scrolled out of the clip gives an intersection of negative size, which is rejected
  // before the pointer is tested.
  if (zone.width() < 0 || zone.height() < 0 || !zone.contains(pointer)) return std::nullopt;
  return pointer.y >= row.center().y;
}

std::optional<NavigationDrop> navigation_drop_target(Ui& ui, NavigationEntry entry, const Response& row) {
  const std::optional<NavigationDrag> drag = DragAndDrop::peek<NavigationDrag>();
  // The dragged entry's own row is no target, so it shows no line and a release over it moves
  // nothing.
  if (!drag || drag->entry == entry) return std::nullopt;
  const std::optional<Vec2> pointer = pointer_position();
  if (!pointer || !ui.enabled()) return std::nullopt;
  const std::optional<bool> after =
      navigation_drop_side(row.rect, current_item_spacing().y / 2, ui.painter().clip(), *pointer);
  if (!after) return std::nullopt;
  const float y = *after ? row.rect.max.y : row.rect.min.y;
  ui.painter().line({row.rect.min.x, y}, {row.rect.max.x, y}, Stroke{kDropLine, read_palette().accent});
  if (!drag_detail::released()) return std::nullopt;
  (void)DragAndDrop::take<NavigationDrag>();
  return NavigationDrop{drag->entry, *after};
}

}  // namespace planner::workspace
