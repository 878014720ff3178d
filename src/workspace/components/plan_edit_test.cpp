/*
 * Runs changes through apply_edit against a connected owner and checks where a change leaves its
 * traces: the visible plan, the confirmed plan and its aside slot, the undo snapshot, the owner's
 * sequence number and the notice. Most tests start from saved_task, which itself goes through
 * apply_edit and so leaves an undo snapshot behind. Tests compare the state before and after,
 * because a change that comes to nothing must leave no difference at all.
 */
#include "workspace/components/plan_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/board.h"
#include "model/ids_exhausted.h"
#include "workspace/board/board_moves.h"
#include "workspace/components/undo.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"

namespace planner::workspace {
namespace {

// A change that renames the task.
PlanChange rename(RecordId id, std::string title) {
  // The title is captured by value and copied at each run, so the change does not depend on the
  // caller's string. The id must name a task of the plan, as the found task is used without a
  // check.
  return [id, title = std::move(title)](PlanEdit& edit) {
    edit.write().find_task(id)->title = title;
    return EditResult::Changed;
  };
}

class PlanEditTest : public ConnectedAppTest {
 protected:
  // A task in the owner's plan, confirmed and shown, with the undo snapshot of its adding.
  RecordId saved_task(const std::string& title) {
    // The id is known only inside the change, so it comes out through this captured optional.
    // Should the change not run, the helper returns 0, which names no stored task.
    std::optional<RecordId> id;
    const std::optional<SubmitOutcome> outcome = apply_edit(app, [&](PlanEdit& edit) {
      id = *edit.write().add_task(title, std::nullopt, edit.today(), false);
      return EditResult::Changed;
    });
    EXPECT_EQ(outcome, SubmitOutcome::saved());
    return id.value_or(0);
  }
  // A saved change raises this by one, so an equal number before and after shows that the owner
  // stored nothing in between.
  std::uint64_t sequence() { return link().confirmed.marker.sequence; }

  LanguageScope english{Language::English};
};

TEST_F(PlanEditTest, AChangeThatChangesNothingCopiesKeepsAndSubmitsNothing) {
  const RecordId id = saved_task("Write report");
  ASSERT_TRUE(app.undo);
  // Copies the plan itself and not the pointer to it, so a snapshot altered in place would show up
  // as a difference.
  const Plan snapshot = *app.undo;
  const std::uint64_t saved_sequence = sequence();
  const std::uint64_t revision = app.model_revision;
  // The address of the task array. Assigning the kept copy back into the same plan reuses the
  // vector's storage, so the address holds even after a change that wrote; a plan moved in from
  // elsewhere would bring another array.
  const Task* shown_tasks = app.model.tasks.data();

  struct Case {
    const char* name;
    PlanChange change;
  };
  const Case cases[] = {
      {"reads only",
       [&](PlanEdit& edit) { return edit.plan().find_task(id) ? EditResult::Unchanged : EditResult::Changed; }},
      // A change that wrote and then found nothing to do: what it wrote is undone.
      {"wrote, then unchanged",
       [&](PlanEdit& edit) {
         edit.write().find_task(id)->title = "Scratch";
         return EditResult::Unchanged;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(apply_edit(app, c.change), std::nullopt) << c.name;
    EXPECT_EQ(sequence(), saved_sequence) << c.name << ": nothing reached the owner";
    EXPECT_EQ(app.model_revision, revision) << c.name << ": nothing was submitted";
    EXPECT_EQ(app.model.tasks.data(), shown_tasks) << c.name << ": the shown plan was not replaced";
    EXPECT_EQ(app.model.find_task(id)->title, "Write report") << c.name;
    ASSERT_TRUE(app.undo) << c.name;
    EXPECT_EQ(*app.undo, snapshot) << c.name << ": the snapshot of the change before stays";
  }
  // A board drop where the card already is goes the same way.
  const BoardColumn column = board_column_of(*app.model.find_task(id));
  apply_board_move(edits, id, column, std::nullopt);
  EXPECT_EQ(sequence(), saved_sequence);
  EXPECT_EQ(app.model.tasks.data(), shown_tasks);
}

TEST_F(PlanEditTest, AChangeIsSubmittedOnceWithThePlanBeforeItAsTheUndoSnapshot) {
  const RecordId id = saved_task("Write report");
  // A full copy, needed because apply_edit changes app.model in place.
  const Plan before = app.model;
  const std::uint64_t saved_sequence = sequence();
  // What a frame holds of the plan while it edits it.
  const Task* shown = app.model.find_task(id);

  EXPECT_EQ(apply_edit(app, rename(id, "Write the report")), SubmitOutcome::saved());
  EXPECT_EQ(app.model.find_task(id), shown) << "the plan was changed in place";
  EXPECT_EQ(sequence(), saved_sequence + 1);
  // Once the save is confirmed, the visible plan and the confirmed one have the same content
  // again.
  EXPECT_EQ(app.model, confirmed_plan_now());
  EXPECT_EQ(app.model.find_task(id)->title, "Write the report");
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, before);
  // The undo snapshot is tied to the marker the save produced, not to the one it was based on:
  // undo is a further edit made over the confirmed state of now.
  EXPECT_EQ(link().undo_base, link().confirmed.marker);
  const std::optional<Plan> owner = owner_plan();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->find_task(id)->title, "Write the report");
}

// Follows the aside slot through the life of one task. It is empty while the visible plan is the
// confirmed one, filled from the first write of a change, and empty again once that change is
// confirmed, given up or left pending.
TEST_F(PlanEditTest, TheConfirmedPlanIsHeldOnceWhileItIsTheOneShownAndSetAsideByTheFirstWrite) {
  ASSERT_FALSE(link().confirmed.aside) << "the linked window holds its confirmed plan once";
  const RecordId id = saved_task("Write report");
  EXPECT_FALSE(link().confirmed.aside) << "and again once its save is confirmed";
  const Plan before = app.model;

  // Reading copies nothing; a change that wrote and then changed nothing is held once again.
  EXPECT_EQ(
      apply_edit(
          app, [&](PlanEdit& edit) { return edit.plan().find_task(id) ? EditResult::Unchanged : EditResult::Changed; }),
      std::nullopt);
  EXPECT_FALSE(link().confirmed.aside);
  EXPECT_EQ(apply_edit(app,
                       [&](PlanEdit& edit) {
                         edit.write().find_task(id)->title = "Scratch";
                         return EditResult::Unchanged;
                       }),
            std::nullopt);
  // The write did fill the slot; apply_edit emptied it after putting the old plan back.
  EXPECT_FALSE(link().confirmed.aside);
  EXPECT_EQ(app.model, before);

  // While a change writes, the confirmed plan is the plan before it, the same copy as the
  // undo snapshot.
  bool checked = false;
  // The filled slot can be seen only from inside the change, since by the time apply_edit returns
  // the save is confirmed and the slot is empty. The result is therefore carried out in `checked`.
  ASSERT_EQ(apply_edit(app,
                       [&](PlanEdit& edit) {
                         edit.write().find_task(id)->title = "Write the report";
                         // At this point app.model has the new title already, so the old title
                         // must come from the copy set aside.
                         checked = link().confirmed.aside && *link().confirmed.aside == before &&
                                   confirmed_plan(app).find_task(id)->title == "Write report";
                         return EditResult::Changed;
                       }),
            SubmitOutcome::saved());
  // Also fails when the change was never run, as the flag starts false.
  EXPECT_TRUE(checked);
  EXPECT_FALSE(link().confirmed.aside);
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, before);
  EXPECT_EQ(confirmed_plan(app).find_task(id)->title, "Write the report");

  // Taking it back keeps the confirmed plan apart until the undo is saved.
  undo_last_change(app);
  EXPECT_FALSE(link().confirmed.aside);
  EXPECT_EQ(app.model.find_task(id)->title, "Write report");
  EXPECT_EQ(owner_plan().value_or(Plan{}).find_task(id)->title, "Write report");

  // A save left without an answer shows the confirmed plan, held once.
  stop_owner();
  // The fallback is an outcome other than pending, so an empty result fails the comparison and
  // cannot pass unnoticed.
  EXPECT_EQ(apply_edit(app, rename(id, "Not yet")).value_or(SubmitOutcome::saved()), SubmitOutcome::pending());
  EXPECT_FALSE(link().confirmed.aside);
  EXPECT_EQ(app.model.find_task(id)->title, "Write report");
  continue_owner();
  // Waits for both: Idle says that the save is settled, and the title says that the plan holding
  // it is the one shown.
  EXPECT_TRUE(frames_until(
      [&] { return link().save_state == SaveState::Idle && app.model.find_task(id)->title == "Not yet"; }));
  EXPECT_FALSE(link().confirmed.aside) << "the plan read after the answer is held once";
}

TEST_F(PlanEditTest, UndoTakesBackExactlyTheLastChange) {
  const RecordId first = saved_task("Write report");
  const RecordId second = saved_task("Buy milk");
  ASSERT_EQ(apply_edit(app, rename(first, "Write the report")), SubmitOutcome::saved());
  // The state between the two renames. Undo has to come back to this one and not to the plan
  // before the first rename.
  const Plan after_first = app.model;
  ASSERT_EQ(apply_edit(app, rename(second, "Buy oat milk")), SubmitOutcome::saved());

  undo_last_change(app);
  EXPECT_EQ(app.model.find_task(first)->title, "Write the report");
  EXPECT_EQ(app.model.find_task(second)->title, "Buy milk");
  const std::optional<Plan> owner = owner_plan();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->tasks, after_first.tasks);
  // The undo used up the snapshot, so there is no second step back to the plan before the first
  // rename.
  EXPECT_FALSE(app.undo);
}

TEST_F(PlanEditTest, TheUndoChoiceDecidesWhatSnapshotIsLeft) {
  const RecordId id = saved_task("Write report");
  struct Case {
    EditUndo undo;
    const char* name;
  };
  // The cases run one after the other on the same app, so each begins with a rename that leaves a
  // snapshot of its own, even after a case that dropped it.
  for (const Case c :
       {Case{EditUndo::Snapshot, "snapshot"}, Case{EditUndo::Keep, "keep"}, Case{EditUndo::Drop, "drop"}}) {
    // A fresh snapshot of an earlier change.
    ASSERT_EQ(apply_edit(app, rename(id, std::string("Before ") + c.name)), SubmitOutcome::saved()) << c.name;
    // The snapshot holds the plan before the rename and app.model the plan after it. Because the
    // two differ, the checks below can tell a replaced snapshot from a kept one.
    const Plan earlier = *app.undo;
    const Plan before = app.model;
    EditOptions options;
    options.undo = c.undo;
    // A device setting, which a kept snapshot survives.
    ASSERT_EQ(apply_edit(
                  app,
                  [](PlanEdit& edit) {
                    // Takes whichever of the two values is not set: 110 becomes 120, and anything
                    // else becomes 110. Each case therefore makes a real change.
                    edit.write().interface_scale = edit.plan().interface_scale == 110 ? 120 : 110;
                    return EditResult::Changed;
                  },
                  options),
              SubmitOutcome::saved())
        << c.name;
    switch (c.undo) {
      case EditUndo::Snapshot:
        ASSERT_TRUE(app.undo) << c.name;
        EXPECT_EQ(*app.undo, before) << c.name;
        break;
      case EditUndo::Keep:
        ASSERT_TRUE(app.undo) << c.name;
        EXPECT_EQ(*app.undo, earlier) << c.name;
        break;
      case EditUndo::Drop:
        EXPECT_FALSE(app.undo) << c.name;
        break;
    }
  }
}

TEST_F(PlanEditTest, RunningOutOfIdentifiersKeepsNothingAndSaysSo) {
  const RecordId id = saved_task("Write report");
  const std::uint64_t saved_sequence = sequence();
  const Plan shown = app.model;
  // Writes before it gives up, so the test covers putting the plan back as well as the refusal.
  const PlanChange out_of_ids = [&](PlanEdit& edit) {
    edit.write().find_task(id)->title = "Half done";
    return EditResult::OutOfIds;
  };

  EXPECT_EQ(apply_edit(app, out_of_ids), SubmitOutcome::refused(ids_exhausted_text()));
  EXPECT_EQ(app.notice, std::optional<std::string>(ids_exhausted_text()));
  EXPECT_EQ(app.model, shown);
  EXPECT_EQ(sequence(), saved_sequence);

  // Cleared so that the notice of the first run cannot be taken for one of the second.
  app.notice.reset();
  EditOptions quiet;
  quiet.notice_when_refused = false;
  // Only the notice is switched off; the refusal still carries its text for the caller to show.
  EXPECT_EQ(apply_edit(app, out_of_ids, quiet), SubmitOutcome::refused(ids_exhausted_text()));
  EXPECT_FALSE(app.notice);
}

TEST_F(PlanEditTest, AChangesNoticeShowsOnceItIsSubmitted) {
  const RecordId id = saved_task("Write report");
  EditOptions options;
  options.notice = archive_notice_text();
  EXPECT_EQ(apply_edit(app, rename(id, "Write the report"), options), SubmitOutcome::saved());
  EXPECT_EQ(app.notice, std::optional<std::string>(archive_notice_text()));
  // apply_edit sets the time together with the notice.
  EXPECT_TRUE(app.notice_since);
}

}  // namespace
}  // namespace planner::workspace
