#pragma once
// Tests: a profile's owner stopped (SIGSTOP) in the middle of reading a save, so that the
// save stays unanswered, then killed, as if it died during that save. Whether the change
// had reached the disk is the test's choice: it writes the plan the save would have stored
// while the owner is stopped, before the kill, so that whichever owner starts next loads it.
// The save must be large (see large_text) for the owner to be caught reading it. The owner
// is never left stopped.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "model/plan.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"

namespace planner::workspace::testing {

class HeldOwner {
 public:
  // A text that makes a plan holding it a request the owner takes a while to read.
  static std::string large_text() { return std::string(std::size_t{24} << 20, 'x'); }

  // The profile's one owner, not stopped yet; the test fails when there is not exactly one.
  explicit HeldOwner(std::string profile) : profile_(std::move(profile)) {
    const auto owners = planner::testing::owners_of(profile_);
    EXPECT_EQ(owners.size(), 1u);
    if (owners.size() == 1) pid_ = *owners.begin();
    read_before_ = bytes_read();
  }
  ~HeldOwner() {
    if (held_) ::kill(pid_, SIGCONT);
  }
  HeldOwner(const HeldOwner&) = delete;
  HeldOwner& operator=(const HeldOwner&) = delete;

  // Stops the owner once it has read a mebibyte more than when this was made: it is then in
  // the middle of reading a large request, which it has not answered.
  void hold_while_reading() {
    ASSERT_GT(pid_, 0);
    // Looked at every millisecond: the owner takes far longer to read and store the rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bytes_read() < read_before_ + (1u << 20)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the owner read no request\n" << describe();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(::kill(pid_, SIGSTOP), 0);
    held_ = true;
  }

  // The workspace file becomes `plan`, as the held save would have left it.
  void store(const Plan& plan) const {
    ASSERT_TRUE(held_);
    auto directory = profile_directory_identity(profile_);
    ASSERT_TRUE(directory.ok());
    ASSERT_TRUE(write_plan_durably(*directory, "workspace.json", plan).ok());
  }

  // Kills the owner, held or not, and waits until it is gone.
  void kill() {
    ASSERT_GT(pid_, 0);
    ASSERT_EQ(::kill(pid_, SIGKILL), 0);
    held_ = false;
    EXPECT_TRUE(
        planner::testing::eventually([&] { return !planner::testing::process_alive(pid_); }, std::chrono::seconds(20)));
  }

 private:
  // What a failure needs to be understood: the bytes read, the profile's owners now, and each
  // of the owner's threads with its state and where in the kernel it waits.
  std::string describe() const {
    std::string text = "owner " + std::to_string(pid_) + " read " + std::to_string(bytes_read() - read_before_) +
                       " bytes since; owners now:";
    for (pid_t pid : planner::testing::owners_of(profile_)) text += " " + std::to_string(pid);
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task/";
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(tasks, failed)) {
      const std::string task = entry.path().string();
      text += "\n  " + planner::testing::read_file(task + "/stat").substr(0, 60) + " wchan " +
              planner::testing::read_file(task + "/wchan");
    }
    return text;
  }

  // The bytes the owner has read so far (its "rchar"); 0 when that cannot be read.
  std::uint64_t bytes_read() const {
    const std::string io = planner::testing::read_file("/proc/" + std::to_string(pid_) + "/io");
    const std::size_t at = io.find("rchar: ");
    return at == std::string::npos ? 0 : std::stoull(io.substr(at + 7));
  }

  std::string profile_;
  pid_t pid_ = -1;
  std::uint64_t read_before_ = 0;
  bool held_ = false;
};

}  // namespace planner::workspace::testing
