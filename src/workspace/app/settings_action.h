#pragma once
// What the settings page's Sync section asks of the profile's owner: settle an archived
// pair by keeping one side, synchronise now, or save one side of a pair as a plan file.
// Each runs as a job in the link's action slot and answers with a SaveOutcome.

#include <cstdint>
#include <string>
#include <variant>

#include "client/owner_channel.h"
#include "records/resolution.h"
#include "workspace/app/job_replies.h"
#include "workspace/app/owner_opener.h"
#include "workspace/app/pending_job.h"
#include "workspace/app/worker_link.h"

namespace planner::workspace {

struct SettingsAction {
  // Keep `resolution`'s side of the origin's pair at `index`, which the window last read
  // with the identity `pair_id`.
  struct Resolve {
    std::string origin;
    std::string pair_id;
    std::uint64_t index = 0;
    Resolution resolution = Resolution::Local;

    bool operator==(const Resolve&) const = default;
  };
  struct SyncNow {
    bool operator==(const SyncNow&) const = default;
  };
  // Write the plan of `resolution`'s side of that pair to `path`, a new file.
  struct ExportPair {
    std::string origin;
    std::string pair_id;
    std::string path;
    std::uint64_t index = 0;
    Resolution resolution = Resolution::Local;

    bool operator==(const ExportPair&) const = default;
  };

  std::variant<Resolve, SyncNow, ExportPair> kind;

  bool operator==(const SettingsAction&) const = default;
};

// Sends the action's one request and, for an export, writes the file; blocks, so it runs
// only on the action's job thread. Answers: VersionChoiceSaved, SyncRequested,
// PlanCopySaved, or SavedPairChanged when the owner no longer has that pair at that index
// (nothing is written then). Errors: the owner's, unchanged; Storage with the writer's
// text when the file cannot be written (an existing file is never replaced, and nothing is
// written into the directory of the profile the owner serves).
JobReply<SaveOutcome> execute_settings_action(const OwnerChannel& owner, SettingsAction action);

// execute_settings_action on a "workspace-io" thread; the caller puts the job into the
// link's action slot.
PendingJob<SaveOutcome> spawn_settings_action_job(const RepaintHandle& repaint, const ThreadStarter& start_thread,
                                                  SharedOwner owner, SettingsAction action);

// Whether an action may start: nothing in the link's action slot and no edits held (a save
// whose outcome is open, or a settled pair whose plan is not read yet).
bool settings_actions_enabled(const WorkerLink& link);

// Puts the action's job into the link's action slot and asks for a repaint. A read already
// on its way may predate the action and is read again; a version choice holds every edit
// while it runs and, once the owner took it, until the next confirmed read.
void start_settings_action(WorkerLink& link, const ThreadStarter& start_thread, SettingsAction action);

}  // namespace planner::workspace
