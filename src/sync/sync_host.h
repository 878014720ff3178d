#pragma once
// What the synchronisation engine needs of the owner that holds it: its plan, the durable
// writes of the two profile files, and the verification state of origins. The owner state
// implements it; every call happens under the owner's lock.

#include <string>
#include <string_view>

#include "base/result.h"
#include "model/plan.h"
#include "records/entry.h"
#include "records/issue.h"

namespace planner {

class SyncHost {
 public:
  virtual ~SyncHost() = default;

  // The owner's confirmed plan.
  virtual const Plan& plan() const = 0;
  // Writes sync.json with the journal durably; on success advances the synchronisation
  // generation. Errors: Storage.
  virtual Status<Issue> persist_sync_entries(const SyncJournal& journal) = 0;
  // The first half of a pull: records the incoming transaction (origin, the journal's
  // record for it, `after`, whether the journal held any record) and writes workspace.json
  // with the server plan and that record durably. Errors: Storage, the record dropped again.
  virtual Status<Issue> begin_incoming_sync(const Plan& server_plan, const std::string& origin,
                                            const SyncJournal& journal, const Entry& after) = 0;
  // Puts a plan taken from the server in place (already written by begin_incoming_sync).
  virtual void put_server_plan(Plan plan) = 0;
  // Whether the origin still needs its first-contact check.
  virtual bool origin_needs_verification(std::string_view origin) const = 0;
};

}  // namespace planner
