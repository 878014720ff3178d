#include "workspace/editor/task_editor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "workspace/app/status_texts.h"
#include "workspace/app_update.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/plan_changed_banner.h"
#include "workspace/editor/repeat_rule_edits.h"
#include "workspace/editor/task_editor_form.h"
#include "workspace/native/painter_recording.h"
#include "workspace/planning/listed_task.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/held_owner.h"
#include "workspace/testing/manual_job.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2025, 3, 14);

TEST(EditorWindowTest, TitleButtonAndWidthByWindow) {
  LanguageScope english{Language::English};
  TaskDraft task = task_to_draft(Task{});
  Task event_shape;
  event_shape.event = true;
  TaskDraft event = task_to_draft(event_shape);
  struct Case {
    const TaskDraft* draft;
    bool existing;
    float window;
    EditorChrome chrome;
  };
  const std::vector<Case> cases = {
      {&task, true, 700, {"Task", "Save", 540, false}},
      {&event, true, 600, {"Event", "Save", 528, false}},
      {&task, false, 599, {"New task", "Create task", 540, true}},
      {&event, false, 400, {"New event", "Create event", 344, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(editor_chrome(*c.draft, c.existing, c.window), c.chrome) << c.window;

  EXPECT_EQ(editor_form_max_height(768, false, 0), 583);
  EXPECT_EQ(editor_form_max_height(600, false, 60), 355);
  EXPECT_EQ(editor_form_max_height(250, false, 0), 120);
  EXPECT_EQ(editor_form_max_height(500, false, 250), 120);
  EXPECT_EQ(editor_form_max_height(200, true, 0), 32);
  EXPECT_EQ(editor_form_max_height(500, true, 300), 32);
}

TEST(EditorWindowTest, BannerCases) {
  LanguageScope english{Language::English};
  Plan plan;
  const RecordId id = *plan.add_task("Report", std::nullopt, std::nullopt, false);
  plan.find_task(id)->due = Date::ymd(2025, 3, 5);
  const Marker old_marker{{1}, 4};
  const Marker new_marker{{1}, 5};

  Task edited = *plan.find_task(id);
  edited.title = "Report, edited";
  // The task as the plan stores it, shared as the application's kept copy is.
  const auto stored_in = [&](RecordId task) {
    return [&plan, task] {
      const Task* found = plan.find_task(task);
      return found ? std::make_shared<const Task>(*found) : nullptr;
    };
  };
  EXPECT_EQ(task_banner(new_marker, new_marker, edited.id, stored_in(edited.id)), PlanChangedBanner{});

  const PlanChangedBanner stored = task_banner(old_marker, new_marker, edited.id, stored_in(edited.id));
  EXPECT_TRUE(stored.shown);
  EXPECT_EQ(stored.saved_line, "Saved: Report · 05.03.2025");
  ASSERT_TRUE(stored.stored);
  EXPECT_EQ(*stored.stored, *plan.find_task(id));
  EXPECT_FALSE(stored.deleted);

  plan.find_task(id)->due.reset();
  EXPECT_EQ(task_banner(old_marker, new_marker, edited.id, stored_in(edited.id)).saved_line, "Saved: Report · ");

  // Without a link the confirmed marker counts as absent.
  EXPECT_TRUE(task_banner(old_marker, std::nullopt, edited.id, stored_in(edited.id)).shown);

  Task fresh;
  const PlanChangedBanner for_new = task_banner(old_marker, new_marker, fresh.id, stored_in(fresh.id));
  EXPECT_TRUE(for_new.shown);
  EXPECT_FALSE(for_new.saved_line.has_value());
  EXPECT_FALSE(for_new.deleted);

  edited.id = id + 50;
  EXPECT_TRUE(task_banner(old_marker, new_marker, edited.id, stored_in(edited.id)).deleted);
}

TEST(EditorWindowTest, NoticeTextsAndTheKindSwitch) {
  LanguageScope english{Language::English};
  EXPECT_EQ(save_notice_text(SaveNotice::none()), std::nullopt);
  EXPECT_EQ(save_notice_text(SaveNotice::message("Enter a title.")), "Enter a title.");
  EXPECT_EQ(save_notice_text(SaveNotice::awaiting()), "Save was not confirmed. Your draft is still open.");
  EXPECT_EQ(save_notice_text(SaveNotice::not_confirmed()), "Save was not confirmed. Your draft is still open.");

  TaskDraft draft = task_to_draft(Task{});
  set_entry_kind(draft, true, kToday);
  EXPECT_TRUE(draft.task.event);
  EXPECT_EQ(draft.start_text, "14.03.2025");
  EXPECT_EQ(draft.open_section, EditorSection::Dates);

  TaskDraft typed = task_to_draft(Task{});
  typed.start_text = "20.03.2025";
  typed.open_section = EditorSection::Checklist;
  set_entry_kind(typed, true, kToday);
  EXPECT_EQ(typed.start_text, "20.03.2025");
  EXPECT_EQ(typed.open_section, EditorSection::Dates);
  set_entry_kind(typed, false, kToday);
  EXPECT_FALSE(typed.task.event);
  EXPECT_EQ(typed.start_text, "20.03.2025");
}

// The whole window (app_update) against a real owner.
class TaskEditorWindowTest : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    apply_theme(frames.context(), app.ui.styles, Appearance::Nord, Accent::Theme);
    app.ui.painter_override = &recording;
    app.view = ViewKind::Inbox;
    update();
  }

  void update() {
    frames.frame([&](GuiContext& context) {
      recording.clear();
      app_update(app, context);
    });
  }
  void updates(int count) {
    for (int i = 0; i < count; ++i) update();
  }
  // A key pressed, and frames until it has reached the window (it waits while the keyboard
  // focus moves).
  void press_key(Key key, Modifiers modifiers = {}) {
    frames.queue_key(key, modifiers);
    update();
    while (frames.input_waiting()) update();
  }
  void save_with_keys() { press_key(Key::Enter, Modifiers::command()); }
  // Whether the last frame showed the text: painted on one row, or announced whole (a text
  // wrapped onto rows, a section header the toolkit draws).
  bool painted(std::string_view text) const {
    const auto all = recording.all<PaintedText>();
    return app.ui.accessibility.find_label(text) != nullptr ||
           std::any_of(all.begin(), all.end(), [&](const PaintedText& t) { return t.text == text; });
  }
  std::size_t confirmed_tasks_titled(std::string_view title) {
    const auto& tasks = confirmed_plan_now().tasks;
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.title == title; }));
  }
  // A task stored through another client and read in by the window.
  RecordId stored_elsewhere(const std::string& title) {
    EXPECT_TRUE(change_elsewhere([&](Plan& plan) { (void)plan.add_task(title, std::nullopt, std::nullopt, false); }));
    EXPECT_TRUE(frames_until([&] { return confirmed_tasks_titled(title) == 1; }));
    updates(2);
    for (const Task& t : app.model.tasks)
      if (t.title == title) return t.id;
    ADD_FAILURE() << title;
    return 0;
  }

  RecordingPainter recording;
  LanguageScope english{Language::English};
};

// A title of 20 MB and a description of 300 KB (a NUL and emoji among them), both too long
// to edit, opened from the copy a row draws, which holds only their start; another field
// changed and saved: the owner keeps both byte for byte.
TEST_F(TaskEditorWindowTest, SavingAnotherFieldKeepsATwentyMegabyteTitleByteForByte) {
  std::string title;
  while (title.size() < 20 * 1024 * 1024) title += std::string("Long words \u00e9") + '\0' + " \U0001F600 ";
  title += "end";
  const std::string description = title.substr(0, 300 * 1024) + "end";
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) {
    const RecordId id = *plan.add_task(title, std::nullopt, std::nullopt, false);
    plan.find_task(id)->description = description;
  }));
  auto long_task = [&]() -> const Task* {
    for (const Task& task : app.model.tasks)
      if (task.title.size() == title.size()) return &task;
    return nullptr;
  };
  ASSERT_TRUE(frames_until([&] { return long_task() != nullptr; }));
  updates(2);
  const RecordId id = long_task()->id;
  open_task_editor(app, shown_copy(*long_task()));
  ASSERT_TRUE(app.editor.has_value());
  app.editor->task.priority = Priority::High;
  updates(2);
  save_with_keys();
  ASSERT_TRUE(frames_until([&] { return !app.editor.has_value(); }));
  const std::optional<Plan> stored = owner_plan();
  ASSERT_TRUE(stored.has_value());
  const Task* saved = stored->find_task(id);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->priority, Priority::High);
  EXPECT_TRUE(saved->title == title);
  EXPECT_TRUE(saved->description == description);
}

TEST_F(TaskEditorWindowTest, CtrlEnterSavesFromAFieldAndPlainEnterDoesNot) {
  open_new_task_editor(app, false, std::nullopt);
  app.editor->task.title = "Call Anna";
  updates(3);  // the title takes focus
  ASSERT_EQ(focused_text_field(), text_field_id(kTitleFieldName));
  press_key(Key::Enter);
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(confirmed_tasks_titled("Call Anna"), 0u);

  request_keyboard_focus(app.ui, text_field_id(kTitleFieldName));
  updates(2);
  save_with_keys();
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_tasks_titled("Call Anna"), 1u);

  open_new_task_editor(app, false, std::nullopt);
  app.editor->task.title = "Mac save";
  update();
  press_key(Key::Enter, Modifiers{.super = true});
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_tasks_titled("Mac save"), 1u);
}

TEST_F(TaskEditorWindowTest, ASecondSaveWhileTheFirstIsUnknownSendsNothingAndTheLateConfirmationIsShown) {
  open_new_task_editor(app, false, std::nullopt);
  app.editor->task.title = "Only once";
  update();
  stop_owner();
  save_with_keys();
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(app.editor->save_progress, SaveProgress::Sent);
  EXPECT_EQ(app.editor->save_notice, SaveNotice::awaiting());
  // The focused title field writes its own text back each frame: the later edit is made
  // with the keyboard released, as after typing and a click elsewhere.
  release_keyboard_focus();
  app.editor->task.title = "Only once, edited";
  save_with_keys();
  EXPECT_EQ(app.editor->save_notice, SaveNotice::awaiting());
  update();
  EXPECT_TRUE(painted("Save was not confirmed. Your draft is still open."));

  continue_owner();
  ASSERT_TRUE(frames_until([&] { return !app.editor || app.editor->save_progress != SaveProgress::Sent; }));
  ASSERT_TRUE(app.editor.has_value()) << "the edited draft was closed";
  EXPECT_EQ(app.editor->save_progress, SaveProgress::ConfirmedWithLaterEdits);
  EXPECT_EQ(app.editor->save_notice, SaveNotice::none());
  ASSERT_TRUE(frames_until([&] { return confirmed_tasks_titled("Only once") == 1; }));
  update();
  EXPECT_TRUE(painted("Earlier save confirmed. Later edits were not sent."));
  EXPECT_EQ(confirmed_tasks_titled("Only once, edited"), 0u);

  // The later edits are now an edit of the stored entry: saving them changes it, on the
  // plan the late answer stored, and adds no second copy.
  EXPECT_TRUE(app.editing_task.has_value());
  ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle; }));
  update();
  EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
  save_with_keys();
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_tasks_titled("Only once, edited"), 1u);
  EXPECT_EQ(confirmed_tasks_titled("Only once"), 0u);
}

// A save the owner answers only after the short wait: an answer confirming the draft as it
// still is closes the editor as a save in time would have, so no second save can store it
// again.
TEST_F(TaskEditorWindowTest, ALateConfirmationOfTheUnchangedDraftClosesTheEditor) {
  const RecordId stored = stored_elsewhere("Stored before");
  struct Case {
    const char* name;
    bool existing;
    const char* title;
  };
  for (const Case& c : {Case{"a new entry", false, "Added once"}, Case{"an existing task", true, "Renamed once"}}) {
    SCOPED_TRACE(c.name);
    app.services.save_wait = std::chrono::seconds(10);
    if (c.existing)
      open_task_editor(app, *app.model.find_task(stored));
    else
      open_new_task_editor(app, false, std::nullopt);
    app.editor->task.title = c.title;
    update();
    app.services.save_wait = std::chrono::milliseconds(100);
    stop_owner();
    save_with_keys();
    ASSERT_TRUE(app.editor.has_value());
    ASSERT_EQ(app.editor->save_progress, SaveProgress::Sent);
    continue_owner();
    ASSERT_TRUE(frames_until([&] { return !app.editor.has_value(); })) << "the editor stayed open";
    EXPECT_FALSE(app.editing_task);
    ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle; }));
    updates(2);
    EXPECT_EQ(confirmed_tasks_titled(c.title), 1u);
    EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
  }
  EXPECT_EQ(confirmed_tasks_titled("Stored before"), 0u);
  EXPECT_EQ(confirmed_plan_now().tasks.size(), 2u);
}

// Another client adds a task while the editor is open (as `quenmark task add` does): the
// edited task is stored as before, so the draft's base follows and Save goes through.
TEST_F(TaskEditorWindowTest, ATaskAddedElsewhereLeavesTheOpenDraftFreeToSave) {
  const RecordId id = stored_elsewhere("Shared task");
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "an existing task" : "a new entry");
    const std::string typed = existing ? "Renamed meanwhile" : "Typed meanwhile";
    const std::string other = existing ? "Second elsewhere" : "First elsewhere";
    if (existing)
      open_task_editor(app, *app.model.find_task(id));
    else
      open_new_task_editor(app, false, std::nullopt);
    app.editor->task.title = typed;
    update();
    (void)stored_elsewhere(other);
    EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
    save_with_keys();
    EXPECT_FALSE(app.editor.has_value());
    EXPECT_EQ(confirmed_tasks_titled(typed), 1u);
    EXPECT_EQ(confirmed_tasks_titled(other), 1u);
  }
  EXPECT_EQ(confirmed_plan_now().find_task(id)->title, "Renamed meanwhile");
}

// The edited task itself changes elsewhere: the banner shows its stored version, and the
// next Save applies the draft's change over that version, keeping what the other client
// changed in fields the draft left alone and in other tasks.
TEST_F(TaskEditorWindowTest, ATaskChangedElsewhereIsShownAndTheNextSaveAppliesTheDraftOverIt) {
  const RecordId id = stored_elsewhere("Shared task");
  open_task_editor(app, *app.model.find_task(id));
  app.editor->task.title = "Mine";
  update();
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) {
    Task& task = *plan.find_task(id);
    task.title = "Theirs";
    task.description = "Their note";
    task.priority = Priority::High;
    (void)plan.add_task("Their other task", std::nullopt, std::nullopt, false);
  }));
  ASSERT_TRUE(frames_until([&] { return app.model.find_task(id)->title == "Theirs"; }));
  update();
  EXPECT_TRUE(painted("Plan changed. Your draft is still open."));
  EXPECT_TRUE(painted("Saved: Theirs · "));
  EXPECT_TRUE(painted("Current version"));
  save_with_keys();
  EXPECT_FALSE(app.editor.has_value());
  const Task& saved = *confirmed_plan_now().find_task(id);
  EXPECT_EQ(saved.title, "Mine");
  EXPECT_EQ(saved.description, "Their note");
  EXPECT_EQ(saved.priority, Priority::High);
  EXPECT_EQ(confirmed_tasks_titled("Their other task"), 1u);
}

// A Save pressed in the very frame the changed version arrives was made before the banner
// showed it: the owner refuses it as made on an older plan, and the next Save goes through.
TEST_F(TaskEditorWindowTest, ASaveBeforeTheBannerShowedTheChangeIsRefused) {
  const RecordId id = stored_elsewhere("Shared task");
  open_task_editor(app, *app.model.find_task(id));
  app.editor->task.title = "Mine";
  update();
  ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.find_task(id)->title = "Theirs"; }));
  // The workspace frames take the change in without drawing the editor: the frame of the
  // Save below is the first to show the banner.
  ASSERT_TRUE(frames_until([&] { return app.model.find_task(id)->title == "Theirs"; }));
  save_with_keys();
  ASSERT_TRUE(app.editor.has_value());
  EXPECT_EQ(app.editor->save_notice, SaveNotice::not_confirmed());
  ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().read_due; }));
  update();
  save_with_keys();
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_plan_now().find_task(id)->title, "Mine");
}

// The owner is killed while the editor is open and another one is started by the next read,
// with a new incarnation: the edited task is stored as before, so Save goes through.
TEST_F(TaskEditorWindowTest, AnOwnerStartedAgainWhileTheEditorIsOpenLetsItSave) {
  const RecordId id = stored_elsewhere("Shared task");
  open_task_editor(app, *app.model.find_task(id));
  app.editor->task.title = "Saved after the restart";
  update();
  const Marker before = link().confirmed.marker;
  testing::HeldOwner(profile_path()).kill();
  ASSERT_TRUE(frames_until([&] { return link().confirmed.marker.incarnation != before.incarnation; }));
  update();
  EXPECT_FALSE(painted("Plan changed. Your draft is still open."));
  save_with_keys();
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_plan_now().find_task(id)->title, "Saved after the restart");
}

// The owner dies in the middle of the editor's save, with the change on its disk or not:
// the read that follows decides. Stored, the editor closes as after a confirmed save, so
// a second Save cannot add the entry again; not stored, the draft stays and saves once.
TEST_F(TaskEditorWindowTest, AnOwnerKilledMidSaveLeavesTheEditorToTheNextRead) {
  ASSERT_TRUE(change_elsewhere([](Plan& plan) {
    (void)plan.add_task("Ballast", std::nullopt, std::nullopt, false);
    plan.tasks.back().description = testing::HeldOwner::large_text();
  }));
  ASSERT_TRUE(frames_until([&] { return confirmed_tasks_titled("Ballast") == 1; }));
  for (const bool reached_disk : {true, false}) {
    const std::string title = reached_disk ? "Stored before the kill" : "Lost with the owner";
    SCOPED_TRACE(title);
    open_new_task_editor(app, false, std::nullopt);
    app.editor->task.title = title;
    update();
    {
      testing::HeldOwner held(profile_path());
      app.services.save_wait = std::chrono::milliseconds(0);
      save_with_keys();
      app.services.save_wait = std::chrono::seconds(10);
      ASSERT_TRUE(app.editor.has_value() && app.editor->unsettled.has_value());
      held.hold_while_reading();
      if (reached_disk) {
        Plan stored = confirmed_plan_now();
        ASSERT_TRUE(stored.save_task(app.editor->unsettled->form, app.today).ok());
        held.store(stored);
      }
      held.kill();
    }
    ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().read_due; }));
    ASSERT_TRUE(frames_until([&] { return !app.editor || !app.editor->unsettled; }));
    if (!reached_disk) {
      ASSERT_TRUE(app.editor.has_value());
      EXPECT_EQ(app.editor->save_notice, SaveNotice::not_confirmed());
      EXPECT_EQ(confirmed_tasks_titled(title), 0u);
      save_with_keys();
      // Saved at once, or (the owner answering late on a busy machine) settled by that answer.
      ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().action_job; }));
    }
    EXPECT_FALSE(app.editor.has_value());
    EXPECT_EQ(confirmed_tasks_titled(title), 1u);
  }
}

TEST_F(TaskEditorWindowTest, ATaskDeletedElsewhereKeepsItsDraftOpen) {
  const RecordId id = stored_elsewhere("Doomed");
  open_task_editor(app, *app.model.find_task(id));
  update();
  ASSERT_TRUE(
      change_elsewhere([&](Plan& plan) { std::erase_if(plan.tasks, [&](const Task& t) { return t.id == id; }); }));
  ASSERT_TRUE(frames_until([&] { return app.model.find_task(id) == nullptr; }));
  update();
  EXPECT_TRUE(painted("Plan changed. Your draft is still open."));
  EXPECT_TRUE(painted("The item was deleted."));
  EXPECT_TRUE(app.editor.has_value());
}

TEST_F(TaskEditorWindowTest, OnANarrowWindowAnExistingTitleTakesFocusOnlyAfterABlankSave) {
  frames.set_display_size(550, 700);
  const RecordId id = stored_elsewhere("Narrow");
  open_task_editor(app, *app.model.find_task(id));
  updates(3);
  EXPECT_NE(focused_text_field(), text_field_id(kTitleFieldName));
  app.editor->task.title = "  ";
  save_with_keys();
  EXPECT_EQ(app.editor->save_notice, SaveNotice::message("Enter a title."));
  updates(3);
  EXPECT_EQ(focused_text_field(), text_field_id(kTitleFieldName));
}

TEST_F(TaskEditorWindowTest, EscapeAndCancelCloseWithoutSaving) {
  open_new_task_editor(app, false, std::nullopt);
  app.editor->task.title = "Dropped";
  updates(2);
  press_key(Key::Escape);
  EXPECT_FALSE(app.editor.has_value());
  EXPECT_EQ(confirmed_tasks_titled("Dropped"), 0u);
}

TEST_F(TaskEditorWindowTest, AReadAnsweredWithinTheWaitNeverShowsTheWaitingLine) {
  const Clock::time_point now = Clock::now();
  EXPECT_EQ(editor_status_line(app, now), std::nullopt);
  auto [sender, receiver] = make_channel<JobReply<ConfirmedRead>>();
  link().read_job = ReadJob{PendingJob<ConfirmedRead>{std::move(receiver), now}, false};
  EXPECT_EQ(editor_status_line(app, now + std::chrono::milliseconds(99)), std::nullopt);
  EXPECT_EQ(editor_status_line(app, now + std::chrono::milliseconds(100)), "Waiting for the workspace owner.");
  link().read_job.reset();
  link().save_state = SaveState::OutcomeUnknown;
  EXPECT_EQ(editor_status_line(app, now), "Save outcome unknown. Waiting for the confirmed workspace.");
  link().save_state = SaveState::Reading;
  EXPECT_EQ(editor_status_line(app, now), "Reading the confirmed workspace.");
  link().save_state = SaveState::Idle;

  // A save waiting for its answer is the editor's to wait on; a settings action is not.
  testing::ManualJob<SaveOutcome> action(now);
  link().action_job = std::move(*action.job);
  link().action_saves = false;
  EXPECT_EQ(editor_status_line(app, now), std::nullopt);
  EXPECT_EQ(save_status_text(app, now), "Waiting for the workspace owner.");
  link().action_saves = true;
  EXPECT_EQ(editor_status_line(app, now), "Waiting for the workspace owner.");
  link().action_job.reset();
  link().action_saves = false;

  app.link.reset();
  EXPECT_EQ(editor_status_line(app, now), std::nullopt);
}

// The plan changes under the open editor (the banner shows, with "Current version" closed
// and open) while a monthly or yearly repeat makes the form long, and the status and notice
// lines of an unsettled save show: Save and Cancel stay inside the window.
TEST_F(TaskEditorWindowTest, TheButtonsStayInTheWindowUnderTheBannerWithALongForm) {
  const RecordId id = stored_elsewhere("Shared task");
  struct Case {
    Vec2 window;
    Repeat repeat;
    std::size_t dates;
  };
  int changes = 0;
  for (const Case& c : {Case{{800, 600}, Repeat::Monthly, 1}, Case{{800, 600}, Repeat::Yearly, 4},
                        Case{{1366, 768}, Repeat::Monthly, 1}, Case{{1366, 768}, Repeat::Yearly, 4},
                        Case{{510, 500}, Repeat::Yearly, 4}}) {
    SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y << " " << c.dates << " dates");
    frames.set_display_size(c.window.x, c.window.y);
    open_task_editor(app, *app.model.find_task(id));
    TaskDraft& draft = *app.editor;
    draft.task.repeat = c.repeat;
    while (draft.task.repeat_rule.calendar_days.size() < c.dates)
      add_calendar_day(draft.task.repeat_rule, c.repeat, app.today);
    draft.open_section = EditorSection::Repeat;
    updates(2);

    const Date due = *app.today.plus_days(++changes);
    ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.find_task(id)->due = due; }));
    ASSERT_TRUE(frames_until([&] { return app.model.find_task(id)->due == due; }));
    const auto buttons_in_window = [&](const char* state) {
      SCOPED_TRACE(state);
      // The scroll areas take the height measured the frame before; "Current version" opens
      // and closes in a twelfth of a second, five frames.
      updates(12);
      ASSERT_TRUE(painted("Plan changed. Your draft is still open."));
      ASSERT_TRUE(painted("+ Add date"));
      for (const char* label : {"Save", "Cancel", "Close"}) {
        const AccessEntry* button = app.ui.accessibility.find_label(label);
        ASSERT_NE(button, nullptr) << label;
        EXPECT_GE(button->rect.min.y, 0) << label;
        EXPECT_LE(button->rect.max.y, c.window.y) << label;
      }
    };
    buttons_in_window("as opened");
    const auto version_shown = [&] {
      const auto& entries = app.ui.accessibility.entries();
      return std::any_of(entries.begin(), entries.end(), [](const AccessEntry& e) {
        return e.label.find("\"title\": \"Shared task\"") != e.label.npos;
      });
    };
    const bool was_shown = version_shown();
    const AccessEntry* current = app.ui.accessibility.find_label("Current version");
    ASSERT_NE(current, nullptr);
    const Vec2 header = current->rect.center();
    for (const bool down : {false, true, false}) {
      frames.set_mouse({header.x, header.y, down});
      update();
    }
    frames.set_mouse({});
    buttons_in_window("Current version toggled");
    EXPECT_NE(version_shown(), was_shown);

    app.editor->save_progress = SaveProgress::ConfirmedWithLaterEdits;
    app.editor->save_notice = SaveNotice::not_confirmed();
    link().save_state = SaveState::OutcomeUnknown;
    buttons_in_window("with the status and notice lines");
    link().save_state = SaveState::Idle;
    app.editor.reset();
    app.editing_task.reset();
  }
}

}  // namespace
}  // namespace planner::workspace
