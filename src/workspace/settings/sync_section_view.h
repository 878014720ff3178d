#pragma once
// What the Sync section of the settings page shows, computed from the last status the
// window read: the origin, the status line, the one control that fits the state, and the
// archived pairs that can be exported. Drawing only paints it (sync_settings.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/sync_status.h"

namespace planner::workspace {

// The active pair, settled by "Keep local" or "Use server".
struct ConflictChoiceView {
  std::string origin;
  std::uint64_t index = 0;
  std::string pair_id;

  bool operator==(const ConflictChoiceView&) const = default;
};

// One archived pair in "Saved versions".
struct SavedPairRow {
  std::string origin;
  std::uint64_t index = 0;
  // "{origin} · copy {index + 1} · revision {revision}".
  std::string title;
  // None when the owner reports no identity for the pair: it cannot be exported, and the
  // row says to restart the owner instead.
  std::optional<std::string> pair_id;

  bool operator==(const SavedPairRow&) const = default;
};

struct SyncSectionView {
  enum class Control {
    None,            // not configured, with a problem the status line already shows
    ConnectHint,     // not configured: how to configure it
    ConflictChoice,  // an active pair awaits the user's choice
    SyncNow,
  };

  std::optional<std::string> origin;
  std::string status_line;
  Control control = Control::SyncNow;
  std::optional<ConflictChoiceView> conflict;
  // Grouped by origin in ascending order, newest pair first within each; empty: no
  // "Saved versions".
  std::vector<SavedPairRow> saved_pairs;
  // No action or save in flight and no edits held.
  bool actions_enabled = false;
  // The export path without white space at either end; the export buttons need it
  // non-empty as well as actions_enabled.
  std::string export_path;
  bool export_enabled = false;

  bool operator==(const SyncSectionView&) const = default;
};

SyncSectionView sync_section_view(const SyncStatus& status, bool actions_enabled, std::string_view export_path);

// The row texts of the section, in the current language.
std::string saved_pair_title(std::string_view origin, std::uint64_t index, std::uint64_t revision);
const char* connect_hint_text();
const char* conflict_explanation_text();
const char* restart_owner_text();

}  // namespace planner::workspace
