#pragma once
// The screen shown until the first connection to the owner exists.

#include <optional>
#include <string>

namespace planner::workspace {

struct ConnectingScreen {
  std::string heading;
  // "Workspace unavailable." and the reason, once an attempt failed.
  std::optional<std::string> unavailable;
  std::optional<std::string> reason;
  // The Retry button, shown while a retry is scheduled.
  std::optional<std::string> retry_label;

  bool operator==(const ConnectingScreen&) const = default;
};

// What the screen shows, in the current language.
ConnectingScreen connecting_screen(const std::optional<std::string>& load_text, bool waiting_to_retry);

// Draws the screen in a panel that fills the window; true when Retry was clicked.
bool show_connecting_screen(const ConnectingScreen& screen);

}  // namespace planner::workspace
