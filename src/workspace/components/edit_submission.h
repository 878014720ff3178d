#pragma once
// The one path by which the window saves: the visible plan goes to the owner with the
// marker of the confirmed snapshot it was based on, so that a change made on stale data is
// refused instead of overwriting newer data. The window waits for the answer at most
// 100 ms; a later answer is taken by the per-frame update.

#include <cstdint>
#include <optional>

#include "model/interface_settings.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "workspace/app/submit_outcome.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// Who made the change: an edit of the user, or an automatic change of the window (the
// focus timer's session count), which is never announced when it has to be dropped.
enum class EditSource : std::uint8_t { User, Automatic };

// Submits the visible plan based on `base`.
// - Saved: the owner confirmed it within 100 ms, and the saved plan is confirmed and shown;
//   or, without an owner (screenshot mode with a readable workspace), the edit stays local.
// - Pending: no answer yet; the confirmed plan is shown until the answer or a re-read.
// - Unknown: the owner went away before answering; the confirmed workspace is read at once,
//   and that read tells whether the save was stored.
// - NotSaved: not connected yet, an earlier save or action is unsettled (the edit is dropped
//   with a notice), no base marker, or the owner refused or failed (its text is the notice
//   and the confirmed workspace is read again at once).
// In every case but Saved with a link the undo snapshot is gone and the confirmed plan is
// shown again.
SubmitOutcome submit_desktop_edit(WorkspaceApp& app, std::optional<Marker> base, EditSource source = EditSource::User);

}  // namespace planner::workspace
