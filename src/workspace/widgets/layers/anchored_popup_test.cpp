/*
 * Runs popups, drop-downs, tooltips and collapsing sections frame by frame without a display, and
 * checks the open-popup slot, the stored rectangles, the accessibility entries and the painted
 * shapes. A test's body is drawn anew in each frame and leaves its responses in variables outside,
 * which later clicks aim at, so a frame is drawn before the first click. Popups are placed by the
 * size they asked for when last drawn, which is why helpers let further frames pass before a
 * rectangle is read. Tests that loop over variants make a new HeadlessUi each time, so no open
 * popup or remembered size carries over.
 */
#include "workspace/widgets/layers/anchored_popup.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workspace/theme/apply_theme.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/collapsing_section.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/testing/headless_ui.h"

namespace planner::workspace {
namespace {

using testing::HeadlessUi;

// Draws the body, clicks the button it draws open and lets the popup settle: the popup's
// rectangle.
std::optional<Rect> opened(HeadlessUi& ui, const Response& button, const std::function<void(Ui&)>& body) {
  // Fills `button`, which the body writes through the caller's variable; before this frame it has
  // no rectangle to click.
  ui.frame(body);
  ui.click(button.rect.center(), body);
  // A popup never drawn before is placed by its frame alone, as its content is not yet measured.
  // These frames let it take the size its content asks for.
  ui.frame(body);
  ui.frame(body);
  return ui.state().popup_rect(popup_id(button.id));
}

const Rect kDisplay{{0, 0}, {800, 600}};

// Holds when cutting `inner` to `outer` changes nothing, so touching edges count as inside.
bool inside(const Rect& inner, const Rect& outer) { return inner.intersect(outer) == inner; }

class PopupTest : public ::testing::Test {
 protected:
  // Themes the fixture's own `h` only; a test that makes another HeadlessUi has to apply the theme
  // itself if it depends on style values.
  void SetUp() override { apply_theme(h.gui(), h.state().styles, Appearance::Nord, Accent::Theme); }

  // Two menu buttons in a row (Filter first unless swapped), each counting its body's runs.
  std::function<void(Ui&)> two_menus(bool reminders_first = false) {
    // Writes the fixture's fields whichever HeadlessUi it is drawn in, so the buttons and counters
    // always describe the last frame drawn.
    return [this, reminders_first](Ui& ui) {
      const auto filter = [&] {
        filter_button = icon_menu_button(ui, Icon::Filter, "Filter", false, false, [&](Ui&) { ++filter_runs; });
      };
      const auto reminders = [&] {
        reminders_button =
            icon_menu_button(ui, Icon::Reminder, "Reminders", false, false, [&](Ui&) { ++reminders_runs; });
      };
      // The places are fixed by drawing order: whichever button is drawn first stands at x 100 and
      // the other at 300.
      ImGui::SetCursorScreenPos({100, 100});
      reminders_first ? reminders() : filter();
      ImGui::SetCursorScreenPos({300, 100});
      reminders_first ? filter() : reminders();
    };
  }
  // One slot holds the identifier of the open popup, so at most one of the two menus can be open.
  bool open(const Response& button) { return h.state().open_popup == popup_id(button.id); }
  // Opens the Filter menu of two_menus and lets it settle: its rectangle.
  std::optional<Rect> open_filter(const std::function<void(Ui&)>& body) {
    h.frame(body);
    h.click(filter_button.rect.center(), body);
    h.frame(body);
    return h.state().popup_rect(popup_id(filter_button.id));
  }

  HeadlessUi h;
  Response filter_button, reminders_button;
  int filter_runs = 0;
  int reminders_runs = 0;
};

TEST_F(PopupTest, ClickOpensAndClickClosesInTheSameFrame) {
  const auto body = two_menus();
  h.frame(body);
  // The popup looks for clicks outside in the very frame that opens it. The button's rectangle
  // counts as inside, or the opening click would close it again at once.
  h.click(filter_button.rect.center(), body);
  EXPECT_TRUE(open(filter_button));
  EXPECT_EQ(filter_runs, 1);  // drawn in the frame of the click
  h.click(filter_button.rect.center(), body);
  EXPECT_EQ(h.state().open_popup, 0u);
  EXPECT_EQ(filter_runs, 2);  // the press frame still showed it, the click frame did not
}

TEST_F(PopupTest, OpeningOneCloseTheOtherWhicheverIsDrawnFirst) {
  for (bool reminders_first : {false, true}) {
    HeadlessUi fresh;
    const auto body = two_menus(reminders_first);
    fresh.frame(body);
    fresh.click(reminders_button.rect.center(), body);
    ASSERT_EQ(fresh.state().open_popup, popup_id(reminders_button.id));
    // Drawn first, Filter puts itself in the slot, and Reminders then finds it is no longer open.
    // Drawn second, Reminders first sees a click outside itself and empties the slot, which Filter
    // then fills. Both orders must end with Filter open.
    fresh.click(filter_button.rect.center(), body);
    EXPECT_EQ(fresh.state().open_popup, popup_id(filter_button.id)) << reminders_first;
  }
}

TEST_F(PopupTest, EscapeAndPressOutsideCloseButAPressInsideDoesNot) {
  const auto body = two_menus();
  const auto rect = open_filter(body);
  ASSERT_TRUE(rect.has_value());
  // Three points in from the bottom-right corner, which is within the popup's margin: the frame
  // counts as inside, not just the body.
  h.click({rect->max.x - 3, rect->max.y - 3}, body);
  EXPECT_TRUE(open(filter_button));
  h.press_escape(body);
  EXPECT_EQ(h.state().open_popup, 0u);

  // Opened again, since Escape has closed it, to try the other way of closing.
  h.click(filter_button.rect.center(), body);
  ASSERT_TRUE(open(filter_button));
  h.click({700, 500}, body);
  EXPECT_EQ(h.state().open_popup, 0u);
}

// Only a click outside closes it: a press and a release there, not a press alone, not a
// press that ends inside and not a drag.
TEST_F(PopupTest, OnlyAClickOutsideClosesIt) {
  const auto body = two_menus();
  const auto rect = open_filter(body);
  ASSERT_TRUE(rect.has_value());
  const Vec2 outside{700, 500};
  const Vec2 inside = rect->center();
  // A second point outside, 60 points left and 50 up from the first, so that the release there
  // ends a drag and not a click.
  const Vec2 dragged_to{640, 450};
  struct Case {
    const char* name;
    std::vector<std::pair<Vec2, bool>> steps;  // where the pointer is, and whether the button is down
  };
  const Case cases[] = {
      {"a press outside released inside", {{outside, true}, {inside, false}}},
      {"a press inside released outside", {{inside, true}, {outside, false}}},
      {"a drag outside", {{outside, true}, {dragged_to, true}, {dragged_to, false}}},
  };
  for (const Case& c : cases) {
    // Each step is checked by itself. The popup has to stay open through all of them, so a case
    // starts with it open without a new click on the button.
    for (const auto& [at, down] : c.steps) {
      if (down)
        h.press(at, body);
      else
        h.release(at, body);
      EXPECT_TRUE(open(filter_button)) << c.name;
    }
  }
  // The same outside point as in the cases, now pressed and released in place: this shows that the
  // point does close the popup when it is clicked.
  h.press(outside, body);
  EXPECT_TRUE(open(filter_button)) << "the press alone";
  h.release(outside, body);
  EXPECT_EQ(h.state().open_popup, 0u) << "the click";
}

// The popup's window clips its content inside its side margins; its frame, stroke and shadow
// are painted past that clip, inside the program's window.
TEST_F(PopupTest, TheFrameIsPaintedPastThePopupsOwnClip) {
  // A clip that holds neither the button nor its popup. If the popup inherited the clip of the Ui
  // that opens it, the clip checks below would fail.
  const Rect cut{{0, 0}, {50, 50}};
  Response button;
  const auto body = [&](Ui& ui) {
    ui.painter().push_clip(cut);
    ImGui::SetCursorScreenPos({100, 100});
    button = icon_menu_button(ui, Icon::Filter, "Filter", false, false,
                              [](Ui& inner) { inner.set_min_width(kPopupMinWidth); });
    ui.painter().pop_clip();
  };
  const auto rect = opened(h, button, body);
  ASSERT_TRUE(rect.has_value());
  const Palette palette = read_palette();
  const Stroke stroke = h.state().styles.current().visuals.window_stroke;
  bool surface = false;
  bool outline = false;
  bool shadow = false;
  // The shapes are told apart by what they look like: the surface fill covers the popup exactly in
  // the surface colour, the shadow is a fill that reaches past the popup and covers its centre,
  // and the outline has the window stroke and lies within the popup.
  for (const Painted& p : h.painted().painted()) {
    if (const auto* fill = std::get_if<PaintedFilledRect>(&p.shape)) {
      if (fill->fill == palette.surface && fill->rect == *rect) {
        surface = true;
        EXPECT_EQ(p.clip, kDisplay);
      } else if (!inside(fill->rect, *rect) && fill->rect.contains(rect->center())) {
        shadow = true;
        EXPECT_EQ(p.clip, kDisplay);
      }
    } else if (const auto* line = std::get_if<PaintedRect>(&p.shape)) {
      if (line->stroke == stroke && inside(line->rect, *rect)) {
        outline = true;
        EXPECT_EQ(p.clip, kDisplay);
      }
    }
  }
  // The clip checks run only for shapes that were found; without these flags a frame that painted
  // none of them would pass.
  EXPECT_TRUE(surface);
  EXPECT_TRUE(outline);
  EXPECT_TRUE(shadow);
}

// A list's entries are as wide as its popup: a click right of a short label still picks it.
TEST_F(PopupTest, ADropDownEntryTakesAClickAnywhereAcrossThePopup) {
  std::string chosen = "Never";
  Response button;
  const auto body = [&](Ui& ui) {
    ImGui::SetCursorScreenPos({100, 100});
    // `chosen` is captured by reference, so a click on an entry changes which one the next frame
    // draws as selected.
    button = drop_down(ui, "repeat", chosen, 160, [&](Ui& list) {
      list.set_min_width(kPopupMinWidth);
      for (const char* label : {"Never", "Daily", "Weekly"})
        if (drop_down_entry(list, label, chosen == label)) chosen = label;
    });
  };
  // The list of a drop-down is stored under popup_id of its button, just as a menu's popup is.
  const auto rect = opened(h, button, body);
  ASSERT_TRUE(rect.has_value());
  const float margin = popup_margin(h.state().styles.current());
  const AccessEntry* daily = h.state().accessibility.find_label("Daily");
  ASSERT_NE(daily, nullptr);
  EXPECT_FLOAT_EQ(daily->rect.max.x, rect->max.x - margin) << "the entry spans the popup";
  EXPECT_LT(h.state().accessibility.find_label("Never")->rect.min.y, daily->rect.min.y);
  // One more frame shows that entries filling the popup do not make it wider from frame to frame.
  h.frame(body);
  EXPECT_FLOAT_EQ(h.state().popup_rect(popup_id(button.id))->width(), rect->width()) << "it keeps its width";
  // Two points inside the entry's right edge, well past the end of the word.
  h.click({rect->max.x - margin - 2, daily->rect.center().y}, body);
  EXPECT_EQ(chosen, "Daily");
  EXPECT_EQ(h.state().open_popup, 0u) << "the choice closes the list";
}

TEST_F(PopupTest, NarrowButtonStillGivesAWidePopup) {
  // 10 less the frame's 14 would be -4; the width stops at 0.
  EXPECT_FLOAT_EQ(popup_inner_width(10, h.state().styles.current()), 0);
  // The menu margins take 12 and the strokes 2, both sides together, which leaves 286.
  EXPECT_FLOAT_EQ(popup_inner_width(300, h.state().styles.current()), 300 - 12 - 2);
  Response narrow;
  const auto body = [&](Ui& ui) {
    narrow = ui.allocate({10, 10}, Sense::Click);
    anchored_popup(ui, narrow, false, false, [](Ui& inner) { inner.set_min_width(kPopupMinWidth); });
  };
  const auto rect = opened(h, narrow, body);
  ASSERT_TRUE(rect.has_value());
  EXPECT_GE(rect->width(), kPopupMinWidth);
}

// A body that asks for no width, or for less, still gets the whole minimum inside the frame.
TEST_F(PopupTest, EveryPopupIsAtLeastTheMinimumWideWhateverItsBodyAsks) {
  // Read from the style of `h`, which is why each `fresh` below gets the same theme: the sum at
  // the end holds only if both have equal margins.
  const float frame = 2 * popup_margin(h.state().styles.current());
  // 0 stands for a body that sets no width at all, 160 for one that asks for less than the minimum
  // of 220.
  for (const float asked : {0.0f, 160.0f}) {
    SCOPED_TRACE(asked);
    HeadlessUi fresh;
    apply_theme(fresh.gui(), fresh.state().styles, Appearance::Nord, Accent::Theme);
    Response button;
    const auto body = [&](Ui& ui) {
      ImGui::SetCursorScreenPos({100, 100});
      // 120 wide, so the button's own inner width of 106 is below the minimum as well and cannot
      // be what makes the popup wide enough.
      button = ui.allocate({120, 24}, Sense::Click);
      anchored_popup(ui, button, false, false, [&](Ui& inner) {
        if (asked > 0) inner.set_min_width(asked);
        (void)inner.allocate({40, 20}, Sense::Hover);
      });
    };
    const auto rect = opened(fresh, button, body);
    ASSERT_TRUE(rect.has_value());
    EXPECT_GE(rect->width(), kPopupMinWidth + frame);
  }
}

TEST_F(PopupTest, OpensAboveOrBelowItsButton) {
  for (bool above : {true, false}) {
    HeadlessUi fresh;
    Response button;
    const auto body = [&](Ui& ui) {
      // Halfway down the 600-point display there is room on both sides, so the popup need not be
      // moved from the side asked for.
      ImGui::SetCursorScreenPos({200, 300});
      button = icon_menu_button(ui, Icon::More, "Task actions", false, above,
                                [](Ui& inner) { inner.set_min_width(kPopupMinWidth); });
    };
    const auto rect = opened(fresh, button, body);
    ASSERT_TRUE(rect.has_value());
    // The left edges line up on either side; what differs is which edge of the popup touches the
    // button.
    EXPECT_FLOAT_EQ(rect->min.x, button.rect.min.x);
    if (above)
      EXPECT_FLOAT_EQ(rect->max.y, button.rect.min.y);
    else
      EXPECT_FLOAT_EQ(rect->min.y, button.rect.max.y);
  }
}

// The toolkit's window of the one popup drawn, or null.
ImGuiWindow* popup_window() {
  // Matches the prefix of the name that show_popup gives its windows. The toolkit keeps windows it
  // no longer draws in this list, so the Active check is needed to leave those out.
  for (ImGuiWindow* window : GImGui->Windows)
    if (window->Active && std::string_view(window->Name).starts_with("##popup")) return window;
  return nullptr;
}

// A menu button at the point whose popup lists `items` buttons 30 points high.
std::function<void(Ui&)> menu_at(Vec2 at, const int& items, Response& button) {
  // `items` and `button` are captured by reference: the caller's variables must outlive the body,
  // and a changed count takes effect in the next frame.
  return [at, &items, &button](Ui& ui) {
    ImGui::SetCursorScreenPos({at.x, at.y});
    button = icon_menu_button(ui, Icon::More, "Task actions", false, false, [&](Ui& body) {
      body.set_min_width(kPopupMinWidth);
      for (int n = 0; n < items; ++n) (void)body.allocate({100, 30}, Sense::Click);
    });
  };
}

TEST_F(PopupTest, ATallPopupIsCutToTheWindowAndScrolls) {
  // 40 items of 30 points need at least 1200 points, twice the height of the display.
  const int items = 40;
  Response button;
  const auto rect = opened(h, button, menu_at({100, 300}, items, button));
  ASSERT_TRUE(rect.has_value());
  EXPECT_TRUE(inside(*rect, kDisplay));
  ImGuiWindow* window = popup_window();
  ASSERT_NE(window, nullptr);
  // A positive limit means that the content is higher than the popup shows, and that the rest can
  // be scrolled to.
  EXPECT_GT(window->ScrollMax.y, 0.0f) << "the rest of the list cannot be scrolled to";
}

TEST_F(PopupTest, NeverShownOutsideTheWindowWhileItOpensOrGrows) {
  int items = 3;
  Response button;
  // So close to the bottom-right corner that a popup at least 220 wide fits neither to the right
  // nor below: it has to be moved on both axes.
  const auto body = menu_at({700, 560}, items, button);
  const auto shown_inside = [&] {
    ImGuiWindow* window = popup_window();
    // A hidden window is not on the screen, wherever it is placed; the toolkit can hide a window
    // while it measures its content for the first time.
    if (window == nullptr || window->Hidden) return true;
    return inside(Rect::from_min_size({window->Pos.x, window->Pos.y}, {window->Size.x, window->Size.y}), kDisplay);
  };
  // Opened, closed and opened again with more items than it had: every frame drawn stays
  // inside, the first one at the size its content had when last drawn.
  h.frame(body);
  for (int round = 0; round < 2; ++round) {
    h.click(button.rect.center(), body);
    EXPECT_TRUE(shown_inside()) << round;
    for (int frame = 0; frame < 3; ++frame) {
      h.frame(body);
      EXPECT_TRUE(shown_inside()) << round << " " << frame;
    }
    // A click on the button closes the popup, but the size its content asked for stays remembered
    // for the next round.
    h.click(button.rect.center(), body);
    ASSERT_EQ(h.state().open_popup, 0u);
    // The second round opens at the size remembered for 3 items while the body draws 8, so the
    // popup has to grow without leaving the display.
    items = 8;
  }
}

TEST_F(PopupTest, AttentionDotShowsOpenOrClosed) {
  Response button;
  const auto body = [&](Ui& ui) {
    ImGui::SetCursorScreenPos({100, 100});
    button = icon_menu_button(ui, Icon::Filter, "Filter", true, false, [](Ui&) {});
  };
  // Finds the dots by the warning colour alone, so any other disc in that colour would count too.
  const auto dots = [&] {
    std::vector<PaintedDisc> found;
    for (const auto& d : h.painted().all<PaintedDisc>())
      if (d.fill == read_palette().warning) found.push_back(d);
    return found;
  };
  h.frame(body);
  ASSERT_EQ(dots().size(), 1u);
  // The centre lies 5 points in from the button's right and top edges.
  EXPECT_EQ(dots()[0].center, (Vec2{button.rect.max.x - 5, button.rect.min.y + 5}));
  EXPECT_FLOAT_EQ(dots()[0].radius, 2.5f);
  h.click(button.rect.center(), body);
  ASSERT_TRUE(open(button));
  // Still one: the dot is painted before the popup is handled, and opening neither hides nor
  // repeats it.
  EXPECT_EQ(dots().size(), 1u);
}

TEST(TooltipTest, PlacedBelowThenAboveThenBeside) {
  const Rect screen{{0, 0}, {800, 600}};
  const Vec2 size{64, 32};
  // Four points below the anchor: 40 + 4 = 44.
  EXPECT_EQ(tooltip_position({{10, 10}, {40, 40}}, size, screen), (Vec2{10, 44}));
  // Below, it would end at 590 + 4 + 32 = 626, past 600; above, it starts at 560 - 4 - 32 = 524.
  EXPECT_EQ(tooltip_position({{10, 560}, {40, 590}}, size, screen), (Vec2{10, 524}));
  // Too tall for either: beside, top-aligned.
  EXPECT_EQ(tooltip_position({{10, 10}, {40, 590}}, {64, 500}, screen), (Vec2{44, 10}));
  // To the right it would end at 790 + 4 + 64 = 858, past 800, so it goes to the left: 700 - 4 -
  // 64 = 632.
  EXPECT_EQ(tooltip_position({{700, 10}, {790, 590}}, {64, 500}, screen), (Vec2{632, 10}));
  // The anchor spans the full width and leaves no room on any side, so the position falls back to
  // the screen's corner.
  EXPECT_EQ(tooltip_position({{0, 10}, {800, 590}}, {64, 500}, screen), (Vec2{0, 0}));
}

TEST_F(PopupTest, TooltipNearTheBottomShowsAbove) {
  Response button;
  const auto body = [&](Ui& ui) {
    // Only 30 points are left from here to the bottom, too few for the gap and a tooltip even if
    // the button took none of them.
    ImGui::SetCursorScreenPos({100, 570});
    button = icon_button(ui, Icon::Add, "Add a task");
  };
  h.frame(body);
  // Moving takes no body, so the tooltip can appear only in the frame drawn after it.
  h.move_to(button.rect.center());
  h.frame(body);
  ASSERT_TRUE(h.state().shown_tooltip().has_value());
  EXPECT_FLOAT_EQ(h.state().shown_tooltip()->min.y, button.rect.min.y - 4 - 32);  // first size 64 by 32
  // From the second frame on the measured size is used, so the tooltip's bottom edge, not its top,
  // is what must now lie 4 points above the button.
  h.frame(body);
  const Rect shown = *h.state().shown_tooltip();
  EXPECT_FLOAT_EQ(shown.max.y, button.rect.min.y - 4);
  EXPECT_FLOAT_EQ(shown.min.x, button.rect.min.x);
  // A point outside the display, so that the pointer is over no widget.
  h.move_to({-100, -100});
  h.frame(body);
  EXPECT_FALSE(h.state().shown_tooltip().has_value());
}

TEST_F(PopupTest, DisabledTooltipShowsOnlyWhileDisabled) {
  for (bool disabled : {true, false}) {
    HeadlessUi fresh;
    Response r;
    const auto body = [&](Ui& ui) {
      // Opened for false too, since EndDisabled below has to match it in both rounds. The tooltip
      // is asked for inside the region, while the widget still counts as disabled.
      ImGui::BeginDisabled(disabled);
      r = ui.allocate({40, 20}, Sense::Click);
      disabled_hover_text_tooltip(ui, r, "Only while disabled");
      ImGui::EndDisabled();
    };
    fresh.frame(body);
    fresh.move_to(r.rect.center());
    fresh.frame(body);
    EXPECT_EQ(fresh.state().shown_tooltip().has_value(), disabled);
  }
}

TEST_F(PopupTest, CollapsingSectionStartsClosedAndKeepsItsStateByTitle) {
  int current_runs = 0;
  int saved_runs = 0;
  Vec2 header;
  const auto body = [&](Ui& ui) {
    // Taken before the first section is drawn, so the point lies 30 right of and 8 below the start
    // of its header.
    header = ui.cursor() + Vec2{30, 8};
    collapsing_section(ui, "Current version", [&](Ui&) { ++current_runs; });
    collapsing_section(ui, "Saved versions", [&](Ui&) { ++saved_runs; });
  };
  h.frame(body);
  EXPECT_EQ(current_runs, 0);
  h.click(header, body);
  // A click takes more than one frame, so the runs so far are noted and the frames below are
  // counted from there.
  const int after_click = current_runs;
  EXPECT_GT(after_click, 0);
  h.frame(body);
  h.frame(body);
  // One run for each of the two frames: the section stays open without further clicks.
  EXPECT_EQ(current_runs, after_click + 2);
  // The other section has another title and stays closed, so the two do not share their state.
  EXPECT_EQ(saved_runs, 0);
  const AccessEntry* entry = h.state().accessibility.find_label("Current version");
  ASSERT_NE(entry, nullptr);
  // An open section is reported to accessibility as selected.
  EXPECT_TRUE(entry->selected);
}

}  // namespace
}  // namespace planner::workspace
