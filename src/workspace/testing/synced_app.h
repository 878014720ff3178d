#pragma once
// Tests: a WorkspaceApp linked to a real owner that synchronises with the loopback HTTPS
// test server, another profile's owner on the same server (the user's other device), and
// the steps that put an archived conflict pair in front of the window's owner.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "client/owner_client.h"
#include "sync/shared_snapshot.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "tests/sync/sync_test_server.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/loopback_sync.h"

namespace planner::workspace {

class SyncedAppTest : public ConnectedAppTest {
 protected:
  static constexpr const char* kWindowToken = testing::LoopbackSync::kWindowToken;
  static constexpr const char* kOtherToken = testing::LoopbackSync::kOtherToken;

  void TearDown() override {
    other_reaper_.reset();
    ConnectedAppTest::TearDown();
  }

  // The other device: a second profile whose owner synchronises with its own token.
  const OwnerClient& other() {
    if (!other_) {
      const std::string profile = files_.file("other-profile");
      other_reaper_.emplace(profile);
      other_ = sync_.open_owner(testing::SyncDevice::Other, profile);
    }
    return *other_;
  }

  static SyncStatus status_of(const OwnerChannel& owner) { return testing::LoopbackSync::status_of(owner); }
  SyncStatus owner_status() { return status_of(*link().client); }
  static bool synchronise_until(const OwnerChannel& owner, const std::function<bool()>& done) {
    return testing::LoopbackSync::synchronise_until(owner, done);
  }
  bool synchronise_until(const std::function<bool()>& done) { return synchronise_until(*link().client, done); }
  bool agrees_with_server(const OwnerChannel& owner) { return sync_.agrees_with_server(owner); }
  bool agrees_with_server() { return agrees_with_server(*link().client); }

  // The window's owner and the server change the plan apart from each other, then meet
  // again: the owner archives a pair, the local side with a task `local_title`, the
  // server's with `server_title`, and the window reads the status that shows it. False
  // when a step did not come about.
  bool make_conflict(const std::string& local_title, const std::string& server_title) {
    if (!synchronise_until([&] { return agrees_with_server(); })) return false;
    const std::uint64_t base = *owner_status().revision;
    Plan server_plan = owner_plan().value_or(Plan{});
    add_task(server_plan, server_title);
    sync_.apart();
    if (!change_elsewhere([&](Plan& plan) { add_task(plan, local_title); })) return false;
    server_.set_state(RemoteState{base + 1, snapshot_of_plan(server_plan)});
    sync_.together();
    if (!synchronise_until([&] { return owner_status().conflict.has_value(); })) return false;
    return frames_until([&] { return link().sync_status.conflict.has_value(); });
  }

  static void add_task(Plan& plan, const std::string& title) { testing::add_titled_task(plan, title); }
  static const Task* find_task(const Plan& plan, const std::string& title) {
    return testing::find_titled_task(plan, title);
  }
  static bool has_task(const Plan& plan, const std::string& title) { return testing::has_titled_task(plan, title); }

  // Made before the owners start, so that they inherit the window's variables.
  testing::LoopbackSync sync_;
  planner::testing::SyncTestServer& server_ = sync_.server;
  planner::testing::TemporaryDirectory files_;

 private:
  std::optional<planner::testing::OwnerReaper> other_reaper_;
  std::optional<OwnerClient> other_;
};

}  // namespace planner::workspace
