/*
 * Looks at windows on a test display by running the X11 command-line tools and reading their
 * output or the file they write. find_window gives the window's id as text, which the other
 * functions hand to their tools unchanged.
 */
#include "workspace/testing/x11_tools.h"

#include <charconv>

#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/testing/owner_profile.h"

namespace planner::workspace::testing {

std::optional<std::string> find_window(const XvfbDisplay& display, const std::string& wm_class,
                                       std::chrono::milliseconds limit) {
  std::optional<std::string> found;
  planner::testing::eventually(
      [&] {
        const auto search =
            run_program_with("/usr/bin/xdotool", {"search", "--class", wm_class}, display.environment());
        const auto end = search.out.find('\n');
        // Without a finished, non-empty first line there is no id yet, and the search is run again
        // until the limit. Of several matches, one to a line, the first is taken:
        // "4194307\n4194310\n" gives "4194307".
        if (search.status != 0 || end == std::string::npos || end == 0) return false;
        found = search.out.substr(0, end);
        return true;
      },
      limit);
  return found;
}

std::string window_property(const XvfbDisplay& display, const std::string& window, const std::string& property) {
  return run_program_with("/usr/bin/xprop", {"-id", window, property}, display.environment()).out;
}

std::optional<unsigned long> cardinal_property(const XvfbDisplay& display, const std::string& window,
                                               const std::string& property) {
  const std::string shown = window_property(display, window, property);
  const auto equals = shown.find(" = ");
  if (equals == std::string::npos) return std::nullopt;
  unsigned long value = 0;
  // The 3 skips " = ", so "_NET_WM_PID(CARDINAL) = 4242" is read from the 4. Reading stops at the
  // first character that is no digit, so a list "1, 2" gives 1, and a quoted string gives none.
  const char* const from = shown.data() + equals + 3;
  const auto read = std::from_chars(from, shown.data() + shown.size(), value);
  if (read.ec != std::errc() || read.ptr == from) return std::nullopt;
  return value;
}

std::optional<RgbImage> capture_window(const XvfbDisplay& display, const std::string& window) {
  planner::testing::TemporaryDirectory dir;
  const std::string path = dir.file("window.xwd");
  const auto captured =
      run_program_with("/usr/bin/xwd", {"-silent", "-id", window, "-out", path}, display.environment());
  if (captured.status != 0) return std::nullopt;
  // The pixels are read before `dir` is destroyed, so the dump is needed only inside this call.
  return read_xwd_rgb(path);
}

}  // namespace planner::workspace::testing
