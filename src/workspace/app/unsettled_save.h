#pragma once
// A form whose save the owner did not answer within the window's short wait remembers what
// it sent: that save may be stored already. How it ended is told by the late answer, or,
// when that answer says nothing definite (the owner went away mid-save), by the next
// confirmed read: the save was stored exactly when that plan holds what was sent. A stored
// save ends the form as a save in time would have, so a second save cannot store it again;
// one not stored leaves the form free to save again.

#include <cstdint>
#include <optional>
#include <utility>

#include "model/plan.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "protocol/versioned.h"

namespace planner::workspace {

enum class SaveFate : std::uint8_t { Stored, NotStored };

// A task an unanswered save put into the plan as it went to the owner. A new task is
// known by its identifier and title (another task may get the same identifier once it was
// not stored); an edited one by the whole record.
struct SentTask {
  Task task;
  bool created = false;

  bool operator==(const SentTask&) const = default;
};

// Whether `plan` holds the sent task.
bool plan_holds(const Plan& plan, const SentTask& sent);

// The form's side of an unanswered save: what the form held when it was sent (`form`), to
// tell whether it still holds it, and what the plan holds if it was stored (`record`).
template <typename Form, typename Record>
struct UnsettledSave {
  Form form;
  Record record;

  bool operator==(const UnsettledSave&) const = default;
};

// A confirmed plan and its marker, as a verdict refers to them.
struct StoredPlan {
  const Marker& marker;
  const Plan& value;
};

// What tells the forms how their unanswered save ended: the late answer, or the confirmed
// read that follows an answer that said nothing. A verdict refers to the plan it was made
// from, which must outlive it.
class SaveVerdict {
 public:
  // The late answer confirmed the save: `saved` is the plan it stored.
  static SaveVerdict confirmed(const Versioned<Plan>& saved) {
    return SaveVerdict(Kind::Confirmed, StoredPlan{saved.marker, saved.value});
  }
  // The late answer refused the save or failed before anything was stored.
  static SaveVerdict failed() { return SaveVerdict(Kind::Failed, std::nullopt); }
  // The late answer said nothing definite: the forms keep waiting for the next read.
  static SaveVerdict unknown() { return SaveVerdict(Kind::Unknown, std::nullopt); }
  // The confirmed plan read after such an answer.
  static SaveVerdict read(const Marker& marker, const Plan& confirmed) {
    return SaveVerdict(Kind::Read, StoredPlan{marker, confirmed});
  }
  static SaveVerdict read(const Versioned<Plan>& confirmed) { return read(confirmed.marker, confirmed.value); }

  // How the save that sent `record` ended; none while that is still unknown.
  template <typename Record>
  std::optional<SaveFate> fate(const Record& record) const {
    switch (kind_) {
      case Kind::Confirmed:
        return SaveFate::Stored;
      case Kind::Failed:
        return SaveFate::NotStored;
      case Kind::Unknown:
        return std::nullopt;
      case Kind::Read:
        break;
    }
    return plan_holds(plan_->value, record) ? SaveFate::Stored : SaveFate::NotStored;
  }
  // The confirmed plan that holds a stored save, with its marker: the saved plan of a
  // confirming answer, or the plan read. Present for those two verdicts only.
  const StoredPlan* stored_plan() const { return plan_ ? &*plan_ : nullptr; }

 private:
  enum class Kind : std::uint8_t { Confirmed, Failed, Unknown, Read };
  SaveVerdict(Kind kind, std::optional<StoredPlan> plan) : kind_(kind), plan_(std::move(plan)) {}

  Kind kind_;
  std::optional<StoredPlan> plan_;
};

// An unanswered save whose fate is known, taken out of its form.
template <typename Form, typename Record>
struct SettledSave {
  SaveFate fate;
  UnsettledSave<Form, Record> save;
};

// Takes the form's unanswered save out once `verdict` tells how it ended; none, with the
// save left in place, while it does not (or the form has none).
template <typename Form, typename Record>
std::optional<SettledSave<Form, Record>> take_settled(std::optional<UnsettledSave<Form, Record>>& unsettled,
                                                      const SaveVerdict& verdict) {
  if (!unsettled) return std::nullopt;
  const std::optional<SaveFate> fate = verdict.fate(unsettled->record);
  if (!fate) return std::nullopt;
  SettledSave<Form, Record> settled{*fate, std::move(*unsettled)};
  unsettled.reset();
  return settled;
}

}  // namespace planner::workspace
