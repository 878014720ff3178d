#pragma once
// The Sync section of the settings page: where synchronisation stands, "Sync now", the
// choice that settles an active conflict pair, and the export of either side of every
// archived pair. Its actions run as jobs at the owner (app/settings_action.h).

#include <optional>
#include <string>

#include "workspace/app/settings_action.h"
#include "workspace/settings/sync_section_view.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The section's content below its header: paints `view` and edits `export_path` (the
// field of "Saved versions"). Returns the action a click asked for, at most one a frame;
// none while `view` has actions disabled.
std::optional<SettingsAction> show_sync_settings(Ui& ui, const SyncSectionView& view, std::string& export_path);

}  // namespace planner::workspace
