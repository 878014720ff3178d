#pragma once
// Tests: a WorkspaceApp linked to a real owner process of a fresh profile (on tmpfs when
// there is one, so that the owner's durable writes are quick), with headless frames to run
// the per-frame update, and a second client for changes made elsewhere. Every thread the
// app starts ends before the test does, and the owner with it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "client/owner_client.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/app/workspace_app.h"
#include "workspace/app_update.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/headless_frames.h"
#include "workspace/testing/awaited_threads.h"

namespace planner::workspace {

class ConnectedAppTest : public ::testing::Test {
 protected:
  // A confirmed save is what most tests check: a running owner's answer is awaited this
  // long, even on a loaded machine (stop_owner shortens it while the owner cannot answer).
  static constexpr std::chrono::milliseconds kConfirmedSaveWait{std::chrono::seconds(10)};

  void SetUp() override {
    directory_.emplace(std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::temp_directory_path());
    profile_ = directory_->file("profile");
    reaper_.emplace(profile_);
    app.services.save_wait = kConfirmedSaveWait;
    app.services.start_thread = threads_.starter();
    app.services.open_owner = owner_opener_at(profile_, planner::testing::built_program_path("ferrowin"));
    auto link =
        open_workspace_link(frames.context().repaint_handle(), app.services.open_owner, app.services.start_thread);
    ASSERT_TRUE(link.ok()) << link.error().display();
    take_link(app, std::move(link).value());
    app.today = Date::ymd(2026, 12, 14);
  }

  void TearDown() override {
    if (stopped_) ::kill(owner_pid(), SIGCONT);
    close_app(app, threads_, [&] { reaper_->kill_all(); });
    reaper_.reset();
    directory_.reset();
  }

  WorkerLink& link() { return *app.link; }
  // The link's confirmed plan.
  const Plan& confirmed_plan_now() const { return confirmed_plan(app); }
  // The profile directory the owner serves.
  const std::string& profile_path() const { return profile_; }
  std::optional<Marker> confirmed_marker() { return link().confirmed.marker; }

  // One frame of the workspace results.
  void frame() {
    frames.frame([&](GuiContext& context) { update_workspace_results(app, context); });
  }
  // Frames every 10 ms until `done` holds (at most 20 s).
  bool frames_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  pid_t owner_pid() const {
    const auto owners = planner::testing::owners_of(profile_);
    return owners.size() == 1 ? *owners.begin() : -1;
  }
  // Stops the owner until continue_owner. A stopped owner answers no save, so saves wait
  // meanwhile only the program's own short time before they are left pending.
  void stop_owner() {
    ASSERT_GT(owner_pid(), 0);
    ASSERT_EQ(::kill(owner_pid(), SIGSTOP), 0);
    stopped_ = true;
    app.services.save_wait = JobServices{}.save_wait;
  }
  void continue_owner() {
    ASSERT_EQ(::kill(owner_pid(), SIGCONT), 0);
    stopped_ = false;
    app.services.save_wait = kConfirmedSaveWait;
  }

  // Another client changes the owner's plan: `change` applied to the owner's current plan,
  // saved on the owner's current marker. False when that fails.
  bool change_elsewhere(const std::function<void(Plan&)>& change) const {
    auto client = OwnerClient::open_at(profile_, planner::testing::built_program_path("ferrowin"));
    if (!client.ok()) return false;
    auto current = client->desktop();
    if (!current.ok()) return false;
    Plan plan = current->value;
    change(plan);
    return client->save_snapshot(current->marker, plan).ok();
  }

  // The plan the owner holds now, read by another client; none when that fails.
  std::optional<Plan> owner_plan() const {
    auto client = OwnerClient::open_at(profile_, planner::testing::built_program_path("ferrowin"));
    if (!client.ok()) return std::nullopt;
    auto current = client->desktop();
    if (!current.ok()) return std::nullopt;
    return current->value;
  }

  HeadlessFrames frames;
  WorkspaceApp app;
  WorkspaceEdits edits{app};

 private:
  AwaitedThreads threads_;
  std::optional<planner::testing::TemporaryDirectory> directory_;
  std::string profile_;
  std::optional<planner::testing::OwnerReaper> reaper_;
  bool stopped_ = false;
};

}  // namespace planner::workspace
