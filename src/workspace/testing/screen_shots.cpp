#include "workspace/testing/screen_shots.h"

#include <ctime>
#include <filesystem>

#include "workspace/testing/owner_profile.h"

namespace planner::workspace::testing {

std::string today_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string screen_artifact(const std::string& name) {
  const std::string dir = built_program("screen-test-output");
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

}  // namespace planner::workspace::testing
