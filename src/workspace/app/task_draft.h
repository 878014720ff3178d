#pragma once
// The task editor's working copy of one task: the task itself, the texts the user types
// for its dates, time, estimate, tags and repeat end, and the editor's own state.

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/task.h"
#include "model/task_kinds.h"
#include "protocol/marker.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

enum class EditorSection : std::uint8_t { Dates, Repeat, Checklist, TagsAndStatus };

// What the editor shows under the form after a save attempt.
struct SaveNotice {
  enum class Kind : std::uint8_t {
    None,
    Message,       // a fixed text, such as a validation message
    Awaiting,      // sent, not confirmed in time; cleared when the save is confirmed later
    NotConfirmed,  // failed, or not sent while an earlier save was unresolved; stays
  };

  Kind kind = Kind::None;
  std::string text;  // for Message only

  static SaveNotice none() { return {}; }
  static SaveNotice message(std::string text) { return {Kind::Message, std::move(text)}; }
  static SaveNotice awaiting() { return {Kind::Awaiting, {}}; }
  static SaveNotice not_confirmed() { return {Kind::NotConfirmed, {}}; }

  bool operator==(const SaveNotice&) const = default;
};

enum class SaveProgress : std::uint8_t {
  Idle,
  Sent,                     // handed to the shell, outcome awaited: Save sends nothing more
  ConfirmedWithLaterEdits,  // that save was confirmed while the editor stayed open
};

struct TaskDraft {
  // A full copy of the task. Its start, due, time, estimate and tags stay as they were when
  // the draft was built (the texts below stand for them until validation), so validation
  // can tell whether the start was changed.
  Task task;
  SaveNotice save_notice;
  std::string start_text;
  std::string due_text;
  std::string time_text;
  std::string estimate_text;
  std::string repeat_end_text;
  std::string tags_text;
  std::string new_item_text;
  bool focus_title = true;
  SaveProgress save_progress = SaveProgress::Idle;
  std::optional<EditorSection> open_section;
  Repeat initial_repeat = Repeat::Never;
  // The task the draft's changes are counted from: the stored task it was opened on, or
  // what its last stored save sent; none for a new entry. A save over a version changed
  // meanwhile applies only those changes to it.
  std::optional<Task> origin;
  // The edited task as stored under the editor's base marker; none for a new entry (or one
  // deleted since). While the confirmed plan stores it unchanged, the base follows.
  std::optional<Task> base_version;
  // The confirmed marker whose plan the plan-changed banner showed in the last frame drawn:
  // a save in a later frame is made over that plan's version, which the user has now seen.
  std::optional<Marker> banner_marker;
  // A save of this draft sent without a definite answer yet: the task it made, and the task
  // as it went to the owner. Nothing more is sent until its fate is known.
  std::optional<UnsettledSave<Task, SentTask>> unsettled;

  bool operator==(const TaskDraft&) const = default;
};

// The draft of a task: its dates as "%d.%m.%Y", its time as "%H:%M", its estimate in
// decimal, its tags joined with ", ", a repeat end date as text (a count end has none);
// the Dates section open for an event. A stored task (identifier not 0) is its origin and
// its base version.
TaskDraft task_to_draft(Task task);

// Sets the time text ("%H:%M", empty for none). When that makes "a start date and a time
// are both set" flip, the reminder follows it; otherwise the user's choice stays.
void draft_set_time(TaskDraft& draft, std::optional<TimeOfDay> time);

// Whether both the start text and the time text are filled in (not blank).
bool draft_has_date_and_time(const TaskDraft& draft);
// The reminder rule after the dates or the time changed: when "a start date and a time are
// both set" differs from `had_date_and_time`, the reminder takes the new value.
void follow_reminder(TaskDraft& draft, bool had_date_and_time);

}  // namespace planner::workspace
