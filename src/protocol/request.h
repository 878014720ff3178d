#pragma once
// One request to the profile's owner: exactly one per connection, answered by one reply.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/date.h"
#include "commands/command.h"
#include "commands/query.h"
#include "model/plan.h"
#include "protocol/marker.h"
#include "records/resolution.h"

namespace planner {

// What a client last saw: the plan marker and the synchronisation generation.
struct Changes {
  Marker plan;
  std::uint64_t sync = 0;

  bool operator==(const Changes&) const = default;
};

// Names the archived pair whose side is asked for or chosen.
struct PairChoice {
  std::string origin;
  std::uint64_t index = 0;
  std::string pair_id;
  Resolution resolution = Resolution::Local;

  bool operator==(const PairChoice&) const = default;
};

// A whole plan submitted on top of the confirmed state it was based on. The plan lives
// in its own allocation so that a request stays small to move.
struct PlanSubmission {
  Marker marker;
  std::unique_ptr<Plan> plan;

  bool operator==(const PlanSubmission& other) const {
    return marker == other.marker && (plan == other.plan || (plan && other.plan && *plan == *other.plan));
  }
};

struct Request {
  // In wire order; the reader's "unknown variant" text lists the names in this order.
  enum class Kind : std::uint8_t {
    Info,
    Desktop,
    Wait,
    SaveSnapshot,
    SyncStatus,
    Review,
    SyncNow,
    Resolve,
    Copy,
    Snapshot,
    Query,
    Execute,
    Replace,
  };

  struct Info {};
  struct Desktop {};
  struct Wait {
    Changes changes;
  };
  struct SaveSnapshot {
    PlanSubmission submission;
  };
  struct SyncStatus {};
  struct Review {
    // The origin and pair index; absent for the active pair.
    std::optional<std::pair<std::string, std::uint64_t>> pair;
  };
  struct SyncNow {};
  struct Resolve {
    PairChoice choice;
  };
  struct Copy {
    PairChoice choice;
  };
  struct Snapshot {};
  struct QueryOn {
    planner::Query query;
    Date today;
  };
  struct ExecuteOn {
    planner::Command command;
    Date today;
  };
  struct Replace {
    PlanSubmission submission;
  };

  // Alternatives in the order of Kind.
  using Payload = std::variant<Info, Desktop, Wait, SaveSnapshot, SyncStatus, Review, SyncNow, Resolve, Copy, Snapshot,
                               QueryOn, ExecuteOn, Replace>;
  Payload payload;

  Kind kind() const { return static_cast<Kind>(payload.index()); }
  // The requests whose effect may have happened when the exchange broke down.
  bool is_mutating() const;
};

std::string_view request_kind_name(Request::Kind kind);

}  // namespace planner
