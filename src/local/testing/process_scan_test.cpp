#include "local/testing/process_scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "local/testing/owner_processes.h"
#include "local/testing/temporary_directory.h"

namespace planner::testing {
namespace {

TEST(ProcessScanTest, AProcessThatEndsWhileItsFilesAreReadCountsAsGone) {
  TemporaryDirectory temp;
  const pid_t child = start_program("/bin/sleep", {"60"}, temp.file("out"));
  ASSERT_GT(child, 0);
  EXPECT_FALSE(process_ended(child));
  // The arguments appear once the new program is in place, a moment after the spawn returns.
  EXPECT_TRUE(eventually([&] { return process_arguments(child) == std::vector<std::string>{"/bin/sleep", "60"}; }));

  // Opened while the process runs, read once it has been reaped: the read itself fails.
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat", std::ios::binary);
  std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline", std::ios::binary);
  ASSERT_TRUE(stat.is_open() && cmdline.is_open());
  ::kill(child, SIGKILL);
  EXPECT_EQ(wait_for_exit(child), -1);
  EXPECT_EQ(read_process_stream(stat), "");
  EXPECT_EQ(read_process_stream(cmdline), "");
  EXPECT_TRUE(process_ended(child));
  EXPECT_TRUE(process_arguments(child).empty());
}

}  // namespace
}  // namespace planner::testing
