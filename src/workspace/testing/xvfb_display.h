#pragma once
// Tests that need a display start their own: an Xvfb server with a 1920 × 1080 × 24 screen
// (wider than the 1366-point window, so every pixel of it is defined on readback), the
// pointer parked in the screen's corner so that no hover shows. No test relies on a display
// that was already there.

#include <sys/types.h>

#include <map>
#include <string>

namespace planner::workspace::testing {

class XvfbDisplay {
 public:
  // Starts the server and waits until it accepts clients; check ok() before use.
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  // ":N".
  const std::string& name() const { return name_; }
  // DISPLAY set to this server, for environment_with.
  std::map<std::string, std::string> environment() const { return {{"DISPLAY", name_}}; }
  // Moves the pointer to the bottom-right corner of the screen.
  void park_pointer() const;

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace planner::workspace::testing
