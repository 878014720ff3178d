// The Settings page in whole frames of a window linked to a real owner: the sections'
// open flags, the work-hours form and "Apply", the feature switches and the timer settings.

#include "workspace/settings/settings_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "model/navigation/features.h"
#include "workspace/components/undo.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"

namespace planner::workspace {
namespace {

// Each test drives whole frames and then checks three places: the painter's record for text, the
// accessibility entries of the last frame for widgets, and the confirmed plan for what the owner
// stored. A widget must have been in the last frame before a test can click or drag it, so
// sections are opened first.
class SettingsPage : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would go on to use a link that may not exist.
    if (HasFatalFailure()) return;
    // Clicks and drags go to screen positions and no test here scrolls, so the display is tall
    // enough to give opened sections room.
    frames.set_display_size(1366, 1400);
    app.view = View(ViewKind::Settings);
    app.ui.painter_override = &recording;
    show();
    // The baseline for saves(), taken after the first frame so that only what a test does itself
    // is counted.
    first_sequence = link().confirmed.marker.sequence;
  }

  // One frame, recorded alone.
  void show() {
    // Without clearing, painted() would still find texts from earlier frames, and the checks that
    // a message has gone would fail.
    recording.clear();
    driver.frame();
  }
  // The role is part of the search because a label can occur twice: "Focus timer" is both a
  // section header (Button) and a feature switch (CheckBox). The pointer leads into the entries of
  // the last frame, so read it before drawing another.
  const AccessEntry* find(std::string_view label, AccessRole role) const {
    for (const AccessEntry& entry : app.ui.accessibility.entries())
      if (entry.label == label && entry.role == role) return &entry;
    return nullptr;
  }
  bool shows(std::string_view label, AccessRole role) const { return find(label, role) != nullptr; }
  // Clicks the widget of the last frame, then shows one more frame.
  void click(std::string_view label, AccessRole role = AccessRole::Button) {
    const AccessEntry* entry = find(label, role);
    ASSERT_NE(entry, nullptr) << label;
    driver.click_at(entry->rect.center());
    show();
  }
  // Drags the number field sideways by `dx` points, well after any earlier press (a second
  // press soon after one is a double click, which types into the field instead).
  void drag(std::string_view label, float dx) {
    frames.set_mouse({});
    driver.frames(30);
    // Looked up after the waiting frames, so the position comes from the latest layout.
    const AccessEntry* entry = find(label, AccessRole::TextField);
    ASSERT_NE(entry, nullptr) << label;
    const Vec2 at = entry->rect.center();
    frames.set_mouse({at.x, at.y, true});
    driver.frame();
    // The pointer moves in two halves with the button held, one frame each, so the field sees a
    // movement and not just a jump between press and release. For `dx` = 40 the offsets are 20 and
    // then 40.
    frames.set_mouse({at.x + dx / 2, at.y, true});
    driver.frame();
    frames.set_mouse({at.x + dx, at.y, true});
    driver.frame();
    frames.set_mouse({at.x + dx, at.y, false});
    driver.frame();
    frames.set_mouse({});
    show();
  }
  // Compares whole texts: a message painted as part of a longer string does not count.
  bool painted(std::string_view text) const {
    const auto texts = recording.all<PaintedText>();
    return std::any_of(texts.begin(), texts.end(), [&](const PaintedText& t) { return t.text == text; });
  }
  // The section headers of the last frame, top to bottom.
  std::vector<std::string> headers() const {
    // Only these labels count as headers, so other buttons on the page are passed over. A new
    // section has to be added here as well, or headers() will not report it.
    static const std::vector<std::string> titles{"Sync",       "Work hours", "App features", "Language",
                                                 "Appearance", "Tasks",      "Focus timer",  "Backup"};
    std::vector<const AccessEntry*> found;
    for (const AccessEntry& entry : app.ui.accessibility.entries())
      if (entry.role == AccessRole::Button && std::find(titles.begin(), titles.end(), entry.label) != titles.end())
        found.push_back(&entry);
    // Sorted by top edge, so the result is the order on screen and not the order in which the
    // entries were registered.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->rect.min.y < b->rect.min.y; });
    std::vector<std::string> labels;
    for (const AccessEntry* entry : found) labels.push_back(entry->label);
    return labels;
  }
  // How far the confirmed marker has moved since SetUp. The tests that also change the plan
  // elsewhere compare plan values instead.
  std::uint64_t saves() const { return link().confirmed.marker.sequence - first_sequence; }
  // saves() is const and needs this overload. Declaring it hides the base class's link(), which
  // the using-declaration below brings back.
  const WorkerLink& link() const { return *app.link; }
  using ConnectedAppTest::link;
  // Writes straight into the form instead of sending keys. The form has to exist already, so tests
  // open "Work hours" first. A failed ASSERT leaves only this helper, not the calling test.
  void type_hours(std::string start, std::string end) {
    ASSERT_TRUE(app.settings.work_hours_form);
    app.settings.work_hours_form->start_text = std::move(start);
    app.settings.work_hours_form->end_text = std::move(end);
  }

  // Widgets and messages are looked up by their English text. As a member, the scope is in place
  // before SetUp draws the first frame.
  LanguageScope english{Language::English};
  RecordingPainter recording;
  testing::FrameDriver driver{app, frames};
  std::uint64_t first_sequence = 0;
};

TEST_F(SettingsPage, SectionsStartClosedInOrderAndStayOpenAcrossViews) {
  EXPECT_EQ(headers(), (std::vector<std::string>{"Sync", "Work hours", "App features", "Language", "Appearance",
                                                 "Tasks", "Focus timer", "Backup"}));
  // A closed section registers none of its content, so one label from inside each of three
  // sections is enough to show that they start closed.
  for (const char* content : {"Apply", "Archive completed tasks", "Start the next interval automatically"})
    EXPECT_EQ(app.ui.accessibility.find_label(content), nullptr) << content;

  click("Work hours");
  EXPECT_TRUE(shows("Apply", AccessRole::Button));
  // Drawing another view in between shows that the open flag outlives frames in which the section
  // is not drawn.
  app.view = View(ViewKind::Today);
  show();
  EXPECT_FALSE(shows("Apply", AccessRole::Button));
  app.view = View(ViewKind::Settings);
  show();
  EXPECT_TRUE(shows("Apply", AccessRole::Button));
  EXPECT_FALSE(shows("Archive completed tasks", AccessRole::CheckBox));

  click("Work hours");
  EXPECT_FALSE(shows("Apply", AccessRole::Button));
}

TEST_F(SettingsPage, TheFormatMessageFollowsTheTextsAndOnlyApplyStoresThem) {
  click("Work hours");
  // "9.00" has a point where the format needs a colon, so only the start text is wrong.
  type_hours("9.00", "17:00");
  show();
  EXPECT_FALSE(painted("Enter start and end as HH:MM."));  // not before "Apply"
  click("Apply");
  EXPECT_TRUE(painted("Enter start and end as HH:MM."));
  EXPECT_EQ(saves(), 0u);

  // The message goes as soon as the texts can be read, without another "Apply", while the model
  // and the owner still hold 09:00.
  type_hours("10:00", "17:00");
  show();
  EXPECT_FALSE(painted("Enter start and end as HH:MM."));
  EXPECT_EQ(app.model.work_start, TimeOfDay::hms(9, 0));
  EXPECT_EQ(saves(), 0u);

  click("Apply");
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(confirmed_plan_now().work_start, TimeOfDay::hms(10, 0));
  EXPECT_EQ(confirmed_plan_now().work_end, TimeOfDay::hms(17, 0));
  ASSERT_TRUE(app.settings.work_hours_form);  // made again from the stored hours
  EXPECT_EQ(app.settings.work_hours_form->start_text, "10:00");
  EXPECT_FALSE(app.settings.work_hours_form->validating);
  // The new form is based on the marker its own save produced, so that save does not later look
  // like a change made elsewhere.
  EXPECT_EQ(app.settings.work_hours_form->base_marker, link().confirmed.marker);
}

TEST_F(SettingsPage, HoursThatDoNotEndAfterTheyStartAreNotStored) {
  click("Work hours");
  // One end before the start and one equal to it: 09:00-09:00 is refused too, so the end must be
  // strictly later.
  for (const auto& [start, end] : {std::pair{"17:00", "09:00"}, std::pair{"09:00", "09:00"}}) {
    type_hours(start, end);
    click("Apply");
    EXPECT_TRUE(painted("Work hours must end after they start on the same day.")) << start << "-" << end;
  }
  EXPECT_EQ(saves(), 0u);
  EXPECT_EQ(app.model.work_start, TimeOfDay::hms(9, 0));
}

TEST_F(SettingsPage, ApplyWithTheCurrentHoursSubmitsNothingAndTakesNoUndo) {
  click("Work hours");
  // The spaces are ignored when the texts are read. Both hours then equal the stored 09:00 and
  // 17:00, so there is nothing to submit or undo.
  type_hours(" 09:00", "17:00 ");
  click("Apply");
  EXPECT_EQ(saves(), 0u);
  EXPECT_FALSE(app.undo);
  EXPECT_FALSE(painted("Enter start and end as HH:MM."));
}

// A change elsewhere that leaves the hours alone does not stand in the way of "Apply".
TEST_F(SettingsPage, HoursTypedBeforeAnotherSettingChangedElsewhereAreApplied) {
  click("Work hours");
  type_hours("08:00", "16:00");
  show();
  // The confirmed marker moves past the form's base while both hours stay the same. The banner
  // must therefore depend on the hours and not on the marker alone.
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { plan.archive_immediately = false; }));
  ASSERT_TRUE(frames_until([&] { return !confirmed_plan_now().archive_immediately; }));
  show();
  EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
  click("Apply");
  EXPECT_EQ(confirmed_plan_now().work_start, TimeOfDay::hms(8, 0));
  EXPECT_EQ(confirmed_plan_now().work_end, TimeOfDay::hms(16, 0));
  // The hours were applied on top of the newer plan; storing the plan as it was when typing began
  // would have turned the flag back on.
  EXPECT_FALSE(confirmed_plan_now().archive_immediately);
  EXPECT_FALSE(app.notice) << app.notice.value_or("");
}

// The hours change elsewhere while the user edits one of them: the banner shows the stored
// hours, and "Apply" stores the edited start with the end stored elsewhere.
TEST_F(SettingsPage, HoursChangedElsewhereShowInTheBannerAndApplyKeepsTheTextLeftAlone) {
  click("Work hours");
  // Only the start differs from the stored 09:00-17:00; the end text is the one the user left
  // alone.
  type_hours("08:00", "17:00");
  show();
  ASSERT_TRUE(change_elsewhere([](Plan& plan) { plan.work_end = TimeOfDay::hms(18, 0); }));
  ASSERT_TRUE(frames_until([&] { return confirmed_plan_now().work_end == TimeOfDay::hms(18, 0); }));
  show();
  EXPECT_TRUE(painted("Plan changed. Your draft is still open."));
  EXPECT_TRUE(painted("Saved: 09:00\u201318:00"));
  ASSERT_TRUE(app.settings.work_hours_form);
  EXPECT_EQ(app.settings.work_hours_form->start_text, "08:00");

  // Each hour is settled by itself. The start was edited (09:00 to 08:00) and is stored; the end
  // text still equals its base of 17:00, so the 18:00 stored elsewhere stays. The result is
  // 08:00-18:00.
  click("Apply");
  EXPECT_EQ(confirmed_plan_now().work_start, TimeOfDay::hms(8, 0));
  EXPECT_EQ(confirmed_plan_now().work_end, TimeOfDay::hms(18, 0));
  EXPECT_FALSE(app.notice) << app.notice.value_or("");
  show();
  EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
}

// Texts typed before the first confirmed workspace arrived have no base: the banner shows
// the stored hours, and "Apply" after it stores the texts over them.
TEST_F(SettingsPage, HoursTypedWithoutABaseShowTheBannerAndApplyStoresThem) {
  click("Work hours");
  type_hours("08:00", "16:00");
  app.settings.work_hours_form->base_marker.reset();
  show();
  EXPECT_TRUE(painted("Plan changed. Your draft is still open."));
  EXPECT_TRUE(painted("Saved: 09:00\u201317:00"));
  show();
  click("Apply");
  EXPECT_EQ(saves(), 1u);
  // With no base there is no telling which text was edited, so both are stored as typed.
  EXPECT_EQ(confirmed_plan_now().work_start, TimeOfDay::hms(8, 0));
  EXPECT_EQ(confirmed_plan_now().work_end, TimeOfDay::hms(16, 0));
}

// An "Apply" the owner answers only after the short wait is settled by that answer: the
// form is made again from the stored hours, and no banner claims the plan changed.
TEST_F(SettingsPage, ALateConfirmedApplyIsDoneWithTheForm) {
  click("Work hours");
  type_hours("08:00", "16:00");
  show();
  // With the owner stopped, "Apply" gets no answer within its wait, and the form is left marked
  // `unsettled`.
  stop_owner();
  click("Apply");
  ASSERT_TRUE(app.settings.work_hours_form && app.settings.work_hours_form->unsettled);
  continue_owner();
  // Waits for the new hours and also for the link to come to rest, with no save, due read or
  // running read, so the checks below do not meet a half-finished exchange.
  ASSERT_TRUE(frames_until([&] {
    return confirmed_plan_now().work_start == TimeOfDay::hms(8, 0) && link().save_state == SaveState::Idle &&
           !link().read_due && !link().read_job;
  }));
  show();
  ASSERT_TRUE(app.settings.work_hours_form);
  EXPECT_FALSE(app.settings.work_hours_form->unsettled);
  EXPECT_FALSE(app.settings.work_hours_form->validating);
  EXPECT_EQ(app.settings.work_hours_form->start_text, "08:00");
  EXPECT_EQ(app.settings.work_hours_form->base_marker, link().confirmed.marker);
  EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
}

TEST_F(SettingsPage, SwitchingTheFocusTimerOffRemovesItsSectionAndStopsTheTimer) {
  app.focus_deadline = Clock::now() + std::chrono::minutes(10);
  click("App features");
  ASSERT_TRUE(shows("Focus timer", AccessRole::Button));
  click("Focus timer", AccessRole::CheckBox);
  // The release frame of the click already lacked the section.
  EXPECT_FALSE(app.focus_deadline);
  // The timer had 600 seconds to go when it was stopped; the bound leaves 100 seconds for the
  // frames in between.
  EXPECT_GT(app.focus_timer.remaining_seconds, 500u);
  EXPECT_FALSE(shows("Focus timer", AccessRole::Button));
  EXPECT_FALSE(feature_enabled(confirmed_plan_now(), AppFeature::FocusTimer));
  EXPECT_FALSE(app.undo);

  click("Focus timer", AccessRole::CheckBox);
  EXPECT_TRUE(shows("Focus timer", AccessRole::Button));
  EXPECT_TRUE(feature_enabled(confirmed_plan_now(), AppFeature::FocusTimer));
}

TEST_F(SettingsPage, ANewFocusLengthShowsAtOnceOnlyOnATimerNotYetStarted) {
  struct Case {
    const char* name;
    bool running;
    std::uint32_t completed;
    bool follows;
  };
  const Case cases[] = {
      {"idle and fresh", false, 0, true},
      {"running", true, 0, false},
      {"after a completed session", false, 1, false},
  };
  click("Focus timer");
  for (const Case& c : cases) {
    // Each case starts from the current settings, then gets 600 seconds left, a value that a new
    // focus length cannot produce here: the drag adds 10 minutes, so the length ends above 600
    // seconds.
    app.focus_timer.reset(app.model.timer);
    app.focus_timer.completed_sessions = c.completed;
    app.focus_timer.remaining_seconds = 600;
    if (c.running) app.focus_deadline = Clock::now() + std::chrono::seconds(600);
    const std::uint32_t before = app.model.timer.work;
    // 40 points make ten steps of one minute.
    drag("Focus, min", 40);
    EXPECT_EQ(confirmed_plan_now().timer.work, before + 10) << c.name;
    // Were the length 25 before, a fresh timer would go to 35 * 60 = 2100 seconds, while a running
    // or already used one keeps its 600.
    const std::uint64_t expected = c.follows ? (before + 10) * 60u : 600u;
    // A running timer loses time during the frames of the drag, hence the tolerance of two
    // seconds.
    EXPECT_NEAR(static_cast<double>(app.focus_timer.remaining_seconds), static_cast<double>(expected), 2.0) << c.name;
    // Otherwise the next case would start with the timer still running.
    app.focus_deadline.reset();
  }
}

TEST_F(SettingsPage, UndoAfterATimerChangeBringsTheOldSettingsBack) {
  click("Focus timer");
  drag("Long break after", 400);
  EXPECT_EQ(confirmed_plan_now().timer.every, 50u);  // held within its range
  ASSERT_TRUE(app.undo);
  undo_last_change(app);
  // One undo goes back to 4, the value before the drag, not to one the drag passed through.
  ASSERT_TRUE(frames_until([&] { return confirmed_plan_now().timer.every == 4; }));
  EXPECT_EQ(app.model.timer, TimerSettings{});
}

TEST_F(SettingsPage, AWorkHoursTaskOrTimerChangeDismissesTheArchiveNotice) {
  // All three sections are opened before the loop, as each change needs its widgets in the last
  // frame.
  click("Work hours");
  click("Tasks");
  click("Focus timer");
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"work hours",
       [&] {
         type_hours("08:00", "16:00");
         click("Apply");
       }},
      {"tasks", [&] { click("Archive completed tasks", AccessRole::CheckBox); }},
      {"timer", [&] { drag("Short break, min", 20); }},
  };
  for (const auto& [name, change] : changes) {
    // Set again for each case, because the change before it has dismissed the notice.
    app.notice = archive_notice_text();
    const std::uint64_t before = saves();
    change();
    EXPECT_GT(saves(), before) << name;  // a drag stores each step it makes
    EXPECT_FALSE(app.notice) << name;
    EXPECT_TRUE(app.undo) << name;
  }
}

}  // namespace
}  // namespace planner::workspace
