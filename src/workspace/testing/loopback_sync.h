#pragma once
// Tests: the loopback HTTPS test server with the tokens of two devices (the window's and
// the user's other one), the variables an owner reads to synchronise with it, and how far
// an owner agrees with it. The owners inherit the variables from the client that starts
// them, so this process carries the window's, and the other device's only while its
// owner is started.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/owner_client.h"
#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "tests/sync/sync_test_server.h"

namespace planner::workspace::testing {

enum class SyncDevice { Window, Other };

class LoopbackSync {
 public:
  static constexpr const char* kWindowToken = "window-token_0123456789";
  static constexpr const char* kOtherToken = "other-token_9876543210";

  LoopbackSync() {
    planner::testing::write_file(token_file(SyncDevice::Window), std::string(kWindowToken) + "\n");
    planner::testing::write_file(token_file(SyncDevice::Other), std::string(kOtherToken) + "\n");
    together();
    export_environment(SyncDevice::Window);
  }
  ~LoopbackSync() {
    for (const auto& [name, value] : owner_environment(SyncDevice::Window)) ::unsetenv(name.c_str());
  }
  LoopbackSync(const LoopbackSync&) = delete;
  LoopbackSync& operator=(const LoopbackSync&) = delete;

  // What an owner of the device needs in its environment to synchronise with the server.
  std::map<std::string, std::string> owner_environment(SyncDevice device) const {
    return {{"QUENMARK_SYNC_URL", server.origin()},
            {"QUENMARK_TOKEN_FILE", token_file(device)},
            {"QUENMARK_CA_CERT", planner::testing::TestCertificates::get().root_a()}};
  }
  // A client of the owner of `profile`, started with the device's variables when none runs;
  // the test fails when it cannot be opened.
  std::optional<OwnerClient> open_owner(SyncDevice device, const std::string& profile) const {
    export_environment(device);
    auto client = OwnerClient::open_at(profile, planner::testing::built_program_path("ferrowin"));
    export_environment(SyncDevice::Window);
    EXPECT_TRUE(client.ok()) << client.error().display();
    if (!client.ok()) return std::nullopt;
    return std::move(client).value();
  }

  // The server refuses the window's owner until together(): the devices change the plan apart.
  void apart() { server.set_tokens({kOtherToken}); }
  void together() { server.set_tokens({kWindowToken, kOtherToken}); }

  static SyncStatus status_of(const OwnerChannel& owner) {
    auto status = owner.sync_status();
    return status.ok() ? status->value : SyncStatus{};
  }
  // Asks the owner to synchronise until `done` holds: a request made while an exchange is
  // on the wire is answered by that exchange.
  static bool synchronise_until(const OwnerChannel& owner, const std::function<bool()>& done) {
    return planner::testing::eventually([&] { return done() || (owner.sync_now().ok() && done()); });
  }
  // Nothing left to send, and the revision the owner last agreed on is the server's.
  bool agrees_with_server(const OwnerChannel& owner) {
    const SyncStatus status = status_of(owner);
    return status.revision && !status.pending && !status.issue && *status.revision == server.state().revision;
  }

  planner::testing::SyncTestServer server;

 private:
  std::string token_file(SyncDevice device) const {
    return tokens_.file(device == SyncDevice::Window ? "window-token" : "other-token");
  }
  void export_environment(SyncDevice device) const {
    for (const auto& [name, value] : owner_environment(device)) ::setenv(name.c_str(), value.c_str(), 1);
  }

  planner::testing::TemporaryDirectory tokens_;
};

// A task with this title, started on 2026-12-14, added to the plan.
inline void add_titled_task(Plan& plan, const std::string& title) {
  Task task;
  task.title = title;
  (void)plan.save_task(task, Date::ymd(2026, 12, 14));
}
inline const Task* find_titled_task(const Plan& plan, const std::string& title) {
  for (const Task& task : plan.tasks) {
    if (task.title == title) return &task;
  }
  return nullptr;
}
inline bool has_titled_task(const Plan& plan, const std::string& title) {
  return find_titled_task(plan, title) != nullptr;
}
// Renames the task in the plan of the owner's device; false when the save fails.
inline bool rename_task_at(const OwnerChannel& owner, const std::string& from, const std::string& to) {
  auto current = owner.desktop();
  if (!current.ok()) return false;
  Plan plan = current->value;
  for (Task& task : plan.tasks) {
    if (task.title == from) task.title = to;
  }
  return owner.save_snapshot(current->marker, plan).ok();
}

}  // namespace planner::workspace::testing
