/*
 * Supplies the local date as text and a path for each capture, creating the output folder first so
 * that the caller can write there at once.
 */
#include "workspace/testing/screen_shots.h"

#include <filesystem>

#include "platform/local_time.h"
#include "tests/support/run_program.h"

namespace planner::workspace::testing {

std::string today_text() { return local_today().to_string(); }

std::string screen_artifact(const std::string& name) {
  const std::string dir = planner::testing::built_program_path("screen-test-output");
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

}  // namespace planner::workspace::testing
