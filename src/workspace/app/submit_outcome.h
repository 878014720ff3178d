#pragma once
// The result of handing an edited plan to the owner.

#include <string>

namespace planner::workspace {

struct SubmitOutcome {
  enum class Kind {
    Saved,     // confirmed by the owner (without an owner, as in screenshot mode: kept in the visible plan)
    Pending,   // no answer within the wait; the late answer (or the read after it) tells the outcome
    Unknown,   // sent, and the owner went away before answering: the next confirmed read tells
    NotSaved,  // refused or failed, not connected yet, or another save still pending; the plan was put back
    Refused,   // the plan operation failed before anything was sent; `text` says why
  };

  Kind kind = Kind::Saved;
  std::string text;  // bilingual, for Refused only

  static SubmitOutcome saved() { return {Kind::Saved, {}}; }
  static SubmitOutcome pending() { return {Kind::Pending, {}}; }
  static SubmitOutcome unknown() { return {Kind::Unknown, {}}; }
  static SubmitOutcome not_saved() { return {Kind::NotSaved, {}}; }
  static SubmitOutcome refused(std::string text) { return {Kind::Refused, std::move(text)}; }

  // Sent without a definite answer yet: the save may be stored.
  bool unsettled() const { return kind == Kind::Pending || kind == Kind::Unknown; }

  bool operator==(const SubmitOutcome&) const = default;
};

}  // namespace planner::workspace
