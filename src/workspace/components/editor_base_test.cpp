#include "workspace/components/editor_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace/components/draft_validation.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2025, 3, 14);

Task stored_task() {
  Task task;
  task.id = 5;
  task.title = "Report";
  task.description = "first notes";
  task.start = Date::ymd(2025, 3, 20);
  task.due = Date::ymd(2025, 3, 25);
  task.tags = {"work"};
  return task;
}

// Each case changes the draft's copy and the stored copy of one task; the merge takes each
// group of fields from the draft where the draft changed it, else from the stored copy.
TEST(ApplyTaskChangesTest, TheDraftsChangedGroupsOverTheCurrentVersion) {
  struct Case {
    const char* name;
    std::function<void(Task&)> mine;
    std::function<void(Task&)> theirs;
    std::function<void(const Task&)> check;
  };
  const std::vector<Case> cases = {
      {"different fields", [](Task& t) { t.title = "Mine"; }, [](Task& t) { t.description = "their notes"; },
       [](const Task& t) {
         EXPECT_EQ(t.title, "Mine");
         EXPECT_EQ(t.description, "their notes");
       }},
      {"the same field", [](Task& t) { t.title = "Mine"; }, [](Task& t) { t.title = "Theirs"; },
       [](const Task& t) { EXPECT_EQ(t.title, "Mine"); }},
      {"the dates go together", [](Task& t) { t.start = Date::ymd(2025, 3, 21); },
       [](Task& t) { t.due = Date::ymd(2025, 4, 1); },
       [](const Task& t) {
         EXPECT_EQ(t.start, Date::ymd(2025, 3, 21));
         EXPECT_EQ(t.due, Date::ymd(2025, 3, 25));
       }},
      {"nothing changed here", [](Task&) {},
       [](Task& t) {
         t.priority = Priority::High;
         t.focus_sessions = 3;
         t.trashed = Date::ymd(2025, 3, 13);
       },
       [](const Task& t) {
         EXPECT_EQ(t.priority, Priority::High);
         EXPECT_EQ(t.focus_sessions, 3u);
         EXPECT_EQ(t.trashed, Date::ymd(2025, 3, 13));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Task from = stored_task();
    Task edited = from;
    c.mine(edited);
    Task current = from;
    c.theirs(current);
    current.id = 9;
    const Task merged = apply_task_changes(from, edited, current);
    EXPECT_EQ(merged.id, 9u);
    c.check(merged);
  }
}

TEST(TaskToSaveTest, OnlyAStoredTaskChangedSinceTheOriginIsMerged) {
  Task origin = stored_task();
  origin.tags = {"Work"};  // stored in capitals; the editor saves tags in lower case
  Plan plan;
  plan.tasks.push_back(origin);
  TaskDraft draft = task_to_draft(origin);
  draft.task.title = "Mine";
  const auto made = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(made.ok());

  // Unchanged since the draft opened: the task as validated.
  EXPECT_EQ(task_to_save(draft, made.value(), plan, kToday), made.value());

  // Changed: the draft's title over the stored task; the tags, which only validation
  // changed, stay as stored.
  plan.tasks.front().description = "their notes";
  const Task merged = task_to_save(draft, made.value(), plan, kToday);
  EXPECT_EQ(merged.title, "Mine");
  EXPECT_EQ(merged.description, "their notes");
  EXPECT_EQ(merged.tags, std::vector<std::string>{"Work"});

  // Deleted meanwhile: the draft's task, to be stored again.
  plan.tasks.clear();
  EXPECT_EQ(task_to_save(draft, made.value(), plan, kToday), made.value());
}

// A save of a new entry left unanswered, told its fate by each kind of verdict.
TEST(SettleEditorDraftTest, EachVerdictOnAnUnansweredSaveOfANewEntry) {
  Task sent;
  sent.title = "Call Anna";
  Task stored = sent;
  stored.id = 7;
  Versioned<Plan> holding{Marker{{3}, 4}, Plan{}};
  holding.value.tasks.push_back(stored);
  const Versioned<Plan> lacking{Marker{{3}, 4}, Plan{}};
  enum class After { Closed, LaterEdits, Free, Waiting };
  struct Case {
    const char* name;
    SaveVerdict verdict;
    bool edited_since;
    std::optional<SaveFate> fate;
    After after;
  };
  const std::vector<Case> cases = {
      {"confirmed", SaveVerdict::confirmed(holding), false, SaveFate::Stored, After::Closed},
      {"confirmed, edited since", SaveVerdict::confirmed(holding), true, SaveFate::Stored, After::LaterEdits},
      {"read, holding it", SaveVerdict::read(holding), false, SaveFate::Stored, After::Closed},
      {"read, holding it, edited since", SaveVerdict::read(holding), true, SaveFate::Stored, After::LaterEdits},
      {"read, lacking it", SaveVerdict::read(lacking), false, SaveFate::NotStored, After::Free},
      {"failed", SaveVerdict::failed(), false, SaveFate::NotStored, After::Free},
      {"unknown", SaveVerdict::unknown(), false, std::nullopt, After::Waiting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceApp app;
    app.today = kToday;
    app.editor = task_to_draft(sent);
    TaskDraft& draft = *app.editor;
    draft.save_progress = SaveProgress::Sent;
    draft.save_notice = SaveNotice::awaiting();
    draft.unsettled = UnsettledSave<Task, SentTask>{sent, SentTask{stored, true}};
    if (c.edited_since) draft.task.title = "Call Anna today";

    EXPECT_EQ(settle_editor_draft(app, c.verdict), c.fate);
    if (c.after == After::Closed) {
      EXPECT_FALSE(app.editor.has_value());
      continue;
    }
    ASSERT_TRUE(app.editor.has_value());
    switch (c.after) {
      case After::LaterEdits:
        // The later edits now edit the stored task, based on the plan that holds it.
        EXPECT_EQ(draft.save_progress, SaveProgress::ConfirmedWithLaterEdits);
        EXPECT_EQ(draft.save_notice, SaveNotice::none());
        EXPECT_EQ(app.editing_task, RecordId{7});
        EXPECT_EQ(draft.task.id, 7u);
        EXPECT_EQ(draft.base_version, stored);
        EXPECT_EQ(app.editor_base, holding.marker);
        break;
      case After::Free:
        EXPECT_EQ(draft.save_progress, SaveProgress::Idle);
        EXPECT_EQ(draft.save_notice, SaveNotice::not_confirmed());
        EXPECT_FALSE(app.editing_task.has_value());
        break;
      case After::Waiting:
        EXPECT_EQ(draft.save_progress, SaveProgress::Sent);
        EXPECT_TRUE(draft.unsettled.has_value());
        break;
      case After::Closed:
        break;
    }
    if (c.after != After::Waiting) {
      EXPECT_FALSE(draft.unsettled.has_value());
    }
  }
}

}  // namespace
}  // namespace planner::workspace
