// The libraries quenmark's processes load: the command line and an owner that does not
// synchronise never map libcurl; an owner that synchronises loads it with the HTTPS module.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/mapped_at_exit.h"
#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

using planner::testing::TemporaryDirectory;

bool maps_file_named(const std::set<std::string>& files, const std::string& name) {
  for (const std::string& file : files)
    if (file.ends_with("/" + name)) return true;
  return false;
}

class ClientLibraries : public ::testing::Test {
 protected:
  std::map<std::string, std::string> environment() const {
    return {{"LOCALAPPDATA", (home_.path() / "local").string()},
            {"XDG_DATA_HOME", (home_.path() / "data").string()},
            {"HOME", home_.path().string()},
            {"QUENMARK_SYNC_URL", ""},
            {"QUENMARK_TOKEN_FILE", ""},
            {"QUENMARK_CA_CERT", ""},
            // The leak check at exit traces the process itself, which a tracer forbids.
            {"ASAN_OPTIONS", "detect_leaks=0"}};
  }
  std::string profile() const { return (home_.path() / "local" / "Ferrowin").string(); }

  TemporaryDirectory home_;
  planner::testing::OwnerReaper reaper_{profile()};
};

TEST_F(ClientLibraries, CommandLineProcessesMapNoLibcurl) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Help, a parse error, a first command that starts the owner, then commands against it.
  const Case cases[] = {
      {{"--help"}, 0}, {{"task", "--no-such-option"}, 2}, {{"task", "add", "Buy milk"}, 0},
      {{"inbox"}, 0},  {{"task", "get", "1"}, 0},
  };
  for (const Case& c : cases) {
    const auto run = planner::testing::run_traced_to_exit(planner::testing::quenmark_binary(), c.args, environment());
    EXPECT_EQ(run.status, c.status) << c.args.front();
    // The maps were read: the program itself is among them.
    EXPECT_TRUE(maps_file_named(run.mapped, "quenmark")) << c.args.front();
    EXPECT_FALSE(planner::testing::maps_libcurl(run.mapped)) << c.args.front();
    EXPECT_FALSE(maps_file_named(run.mapped, "quenmark-https.so")) << c.args.front();
  }
}

TEST_F(ClientLibraries, OwnerLoadsLibcurlOnlyWhenItSynchronises) {
  const auto plain =
      planner::testing::run_traced_to_exit(planner::testing::quenmark_binary(), {"inbox"}, environment());
  ASSERT_EQ(plain.status, 0);
  auto owners = planner::testing::owners_of(profile());
  ASSERT_EQ(owners.size(), 1u);
  const auto owner_files = planner::testing::mapped_files_of(*owners.begin());
  EXPECT_TRUE(maps_file_named(owner_files, "quenmark-owner"));
  EXPECT_FALSE(planner::testing::maps_libcurl(owner_files));
  reaper_.kill_all();

  // Port 1 of the loopback address refuses connections: the exchange fails, but only after
  // the module is loaded.
  const std::string token = (home_.path() / "token").string();
  std::ofstream(token) << "secret-token\n";
  auto syncing = environment();
  syncing["QUENMARK_SYNC_URL"] = "https://127.0.0.1:1";
  syncing["QUENMARK_TOKEN_FILE"] = token;
  ASSERT_EQ(planner::testing::run_traced_to_exit(planner::testing::quenmark_binary(), {"inbox"}, syncing).status, 0);
  owners = planner::testing::owners_of(profile());
  ASSERT_EQ(owners.size(), 1u);
  const pid_t owner = *owners.begin();
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto files = planner::testing::mapped_files_of(owner);
    return maps_file_named(files, "quenmark-https.so") && planner::testing::maps_libcurl(files);
  }));
}

}  // namespace
}  // namespace planner::cli
