#pragma once
// Tests: a WorkspaceApp linked to a real owner that synchronises with the loopback HTTPS
// test server, another profile's owner on the same server (the user's other device), and
// the steps that put an archived conflict pair in front of the window's owner.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "local/client/owner_client.h"
#include "sync/shared_snapshot.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "tests/sync/sync_test_server.h"
#include "workspace/testing/connected_app.h"

namespace planner::workspace {

class SyncedAppTest : public ConnectedAppTest {
 protected:
  static constexpr const char* kWindowToken = "window-token_0123456789";
  static constexpr const char* kOtherToken = "other-token_9876543210";

  void SetUp() override {
    planner::testing::write_file(files_.file("window-token"), std::string(kWindowToken) + "\n");
    planner::testing::write_file(files_.file("other-token"), std::string(kOtherToken) + "\n");
    server_.set_tokens({kWindowToken, kOtherToken});
    // The owners inherit these from the client that starts them.
    ::setenv("QUENMARK_SYNC_URL", server_.origin().c_str(), 1);
    ::setenv("QUENMARK_TOKEN_FILE", files_.file("window-token").c_str(), 1);
    ::setenv("QUENMARK_CA_CERT", planner::testing::TestCertificates::get().root_a().c_str(), 1);
    ConnectedAppTest::SetUp();
  }
  void TearDown() override {
    other_reaper_.reset();
    ConnectedAppTest::TearDown();
    for (const char* name : {"QUENMARK_SYNC_URL", "QUENMARK_TOKEN_FILE", "QUENMARK_CA_CERT"}) ::unsetenv(name);
  }

  // The other device: a second profile whose owner synchronises with its own token.
  const OwnerClient& other() {
    if (!other_) {
      const std::string profile = files_.file("other-profile");
      other_reaper_.emplace(profile);
      ::setenv("QUENMARK_TOKEN_FILE", files_.file("other-token").c_str(), 1);
      auto client = OwnerClient::open_at(profile, planner::testing::built_program_path("ferrowin"));
      EXPECT_TRUE(client.ok()) << client.error().display();
      if (client.ok()) other_.emplace(std::move(client).value());
    }
    return *other_;
  }

  static SyncStatus status_of(const OwnerChannel& owner) {
    auto status = owner.sync_status();
    return status.ok() ? status->value : SyncStatus{};
  }
  SyncStatus owner_status() { return status_of(*link().client); }
  // Asks the owner to synchronise until `done` holds: a request made while an exchange is
  // on the wire is answered by that exchange.
  static bool synchronise_until(const OwnerChannel& owner, const std::function<bool()>& done) {
    return planner::testing::eventually([&] { return done() || (owner.sync_now().ok() && done()); });
  }
  bool synchronise_until(const std::function<bool()>& done) { return synchronise_until(*link().client, done); }
  // Nothing left to send, and the revision the owner last agreed on is the server's.
  bool agrees_with_server(const OwnerChannel& owner) {
    const SyncStatus status = status_of(owner);
    return status.revision && !status.pending && !status.issue && *status.revision == server_.state().revision;
  }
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
    // Apart: the server refuses the window's owner while both sides change.
    server_.set_tokens({kOtherToken});
    if (!change_elsewhere([&](Plan& plan) { add_task(plan, local_title); })) return false;
    server_.set_state(RemoteState{base + 1, snapshot_of_plan(server_plan)});
    server_.set_tokens({kWindowToken, kOtherToken});
    if (!synchronise_until([&] { return owner_status().conflict.has_value(); })) return false;
    return frames_until([&] { return link().sync_status.conflict.has_value(); });
  }

  static void add_task(Plan& plan, const std::string& title) {
    Task task;
    task.title = title;
    (void)plan.save_task(task, Date::ymd(2026, 12, 14));
  }
  static const Task* find_task(const Plan& plan, const std::string& title) {
    for (const Task& task : plan.tasks) {
      if (task.title == title) return &task;
    }
    return nullptr;
  }
  static bool has_task(const Plan& plan, const std::string& title) { return find_task(plan, title) != nullptr; }

  planner::testing::SyncTestServer server_;
  planner::testing::TemporaryDirectory files_;

 private:
  std::optional<planner::testing::OwnerReaper> other_reaper_;
  std::optional<OwnerClient> other_;
};

}  // namespace planner::workspace
