// Two profiles, each with its own owner process (the built quenmark started with
// --local-owner), synchronising through the loopback test server.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "client/owner_client.h"
#include "sync/shared_snapshot.h"
#include "tests/support/temporary_directory.h"
#include "tests/sync/sync_test_server.h"

namespace planner {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const Date kToday = Date::ymd(2026, 3, 2);

std::string quenmark_binary() {
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  return (std::filesystem::path(dir ? dir : ".") / "quenmark").string();
}

// Waits until `done()` holds, for at most `limit`.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return true;
}

constexpr const char* kDesktopToken = "desktop-token_9876543210";

class SyncEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_file(dir_.file("token"), std::string(testing::kTestToken) + "\n");
    testing::write_file(dir_.file("desktop-token"), std::string(kDesktopToken) + "\n");
    server_.set_tokens({testing::kTestToken, kDesktopToken});
    // The owners inherit this environment from the client that starts them.
    setenv("LOCALAPPDATA", dir_.path().c_str(), 1);
    setenv("QUENMARK_SYNC_URL", server_.origin().c_str(), 1);
    setenv("QUENMARK_CA_CERT", testing::TestCertificates::get().root_a().c_str(), 1);
  }
  void TearDown() override {
    for (pid_t pid : owners_) kill_owner(pid);
    for (const char* name : {"QUENMARK_SYNC_URL", "QUENMARK_TOKEN_FILE", "QUENMARK_CA_CERT", "LOCALAPPDATA"}) {
      unsetenv(name);
    }
  }

  // The client of the named profile, its owner started with the token file named (and
  // remembered for the end).
  OwnerClient open(const std::string& name, const std::string& token_file = "token") {
    setenv("QUENMARK_TOKEN_FILE", dir_.file(token_file).c_str(), 1);
    auto client = OwnerClient::open_at(dir_.file(name), quenmark_binary());
    PLANNER_CHECK(client.ok(), "owner client");
    auto pid = client.value().info();
    PLANNER_CHECK(pid.ok(), "owner info");
    owners_.push_back(static_cast<pid_t>(pid.value().value));
    return std::move(client).value();
  }
  // Kills the owner and waits until it is gone (reaped, when it is this process's child).
  static void kill_owner(pid_t pid) {
    ::kill(pid, SIGKILL);
    eventually([pid] {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
      return errno == ECHILD && ::kill(pid, 0) != 0;
    });
  }

  // Asks the owner to synchronise until `done()` holds: a request that comes while an
  // exchange is on the wire is answered by that exchange, which may predate the change the
  // test waits for.
  static bool synchronise_until(const OwnerClient& client, const std::function<bool()>& done) {
    return eventually([&] { return done() || (client.sync_now().ok() && done()); });
  }
  static SyncStatus status(const OwnerClient& client) { return client.sync_status().value().value; }
  static SyncSnapshot shared(const OwnerClient& client) { return snapshot_of_plan(client.desktop().value().value); }
  static std::string add_task(const OwnerClient& client, const std::string& title) {
    auto result =
        client.execute(Command{Command::Create{title, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}, kToday);
    PLANNER_CHECK(result.ok(), "task created");
    return result.value().value.task.id;
  }
  static void schedule(const OwnerClient& client, const std::string& id, Date date) {
    auto result = client.execute(Command{Command::ScheduleStart{id, date, std::nullopt}}, kToday);
    PLANNER_CHECK(result.ok(), "task scheduled");
  }
  // Whether the owner has nothing left to send and holds what the server holds.
  bool agrees_with_server(const OwnerClient& client) {
    SyncStatus now = status(client);
    RemoteState server = server_.state();
    return !now.issue && !now.pending && !now.conflict && now.revision == server.revision &&
           shared(client) == server.snapshot.value_or(SyncSnapshot{});
  }

  testing::TemporaryDirectory dir_;
  testing::SyncTestServer server_;
  std::vector<pid_t> owners_;
};

// Resolving for either side: the desktop's own version or the server's (the laptop's).
class SyncResolutionEndToEndTest : public SyncEndToEndTest, public ::testing::WithParamInterface<Resolution> {};

TEST_P(SyncResolutionEndToEndTest, TwoProfilesShareATaskThenResolveAConflictAndEndEqual) {
  const Resolution side = GetParam();
  OwnerClient laptop = open("laptop");
  OwnerClient desktop = open("desktop", "desktop-token");
  // Both meet the empty server first, which verifies it for both.
  ASSERT_TRUE(eventually([&] { return status(laptop).revision == 0u && status(desktop).revision == 0u; }));

  const std::string id = add_task(laptop, "Written on the laptop");
  ASSERT_TRUE(eventually([&] { return server_.state().revision == 1u; }));
  ASSERT_TRUE(synchronise_until(desktop, [&] { return agrees_with_server(desktop); }));
  EXPECT_EQ(shared(desktop), shared(laptop));
  ASSERT_TRUE(eventually([&] { return agrees_with_server(laptop); }));

  // Apart (the server refuses the desktop), both change the same task.
  server_.set_tokens({testing::kTestToken});
  ASSERT_TRUE(synchronise_until(desktop, [&] { return status(desktop).issue == Issue::http(401); }));
  schedule(laptop, id, Date::ymd(2026, 3, 5));
  ASSERT_TRUE(synchronise_until(laptop, [&] { return server_.state().revision == 2u && agrees_with_server(laptop); }));
  schedule(desktop, id, Date::ymd(2026, 3, 9));
  server_.set_tokens({testing::kTestToken, kDesktopToken});
  ASSERT_TRUE(synchronise_until(desktop, [&] { return status(desktop).conflict.has_value(); }));

  SyncStatus paused = status(desktop);
  EXPECT_EQ(paused.issue, std::nullopt);
  EXPECT_EQ(paused.conflict, 0u);
  EXPECT_EQ(paused.revision, 1u);
  ASSERT_TRUE(paused.active_pair_id.has_value());
  EXPECT_EQ(paused.copies.at(server_.origin()), std::vector<std::uint64_t>{2});
  EXPECT_EQ(paused.copy_ids.at(server_.origin()), std::vector<std::string>{*paused.active_pair_id});
  SyncReview review = desktop.review(std::nullopt).value().value;
  ASSERT_TRUE(review.pair.has_value());
  EXPECT_EQ(snapshot_of_plan(review.pair->server), *server_.state().snapshot);
  EXPECT_EQ(snapshot_of_plan(review.pair->local), shared(desktop));

  // Local: the desktop's version goes over the laptop's, which then takes it. Server: the
  // desktop takes the laptop's version and nothing more is written.
  ASSERT_TRUE(desktop.resolve(PairChoice{server_.origin(), 0, *paused.active_pair_id, side}).ok());
  const std::uint64_t final_revision = side == Resolution::Local ? 3 : 2;
  ASSERT_TRUE(eventually([&] { return server_.state().revision == final_revision && agrees_with_server(desktop); }));
  ASSERT_TRUE(synchronise_until(laptop, [&] { return agrees_with_server(laptop); }));
  EXPECT_EQ(shared(laptop), shared(desktop));
  EXPECT_EQ(shared(laptop).tasks.at(0).start,
            side == Resolution::Local ? Date::ymd(2026, 3, 9) : Date::ymd(2026, 3, 5));
  EXPECT_EQ(status(desktop).conflict, std::nullopt);
  EXPECT_EQ(server_.state().revision, final_revision);

  for (const testing::LoggedRequest& request : server_.log()) {
    EXPECT_EQ(request.target, "/api/snapshot");
    EXPECT_EQ(request.header("Content-Type").empty(), request.method == "GET") << request.method;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, SyncResolutionEndToEndTest,
                         ::testing::Values(Resolution::Local, Resolution::Server),
                         [](const ::testing::TestParamInfo<Resolution>& param_info) {
                           return std::string(resolution_name(param_info.param));
                         });

TEST_F(SyncEndToEndTest, TheOwnerAnswersWhileTheServerHangs) {
  OwnerClient laptop = open("laptop");
  ASSERT_TRUE(eventually([&] { return status(laptop).revision == 0u; }));
  const std::size_t requests = server_.log().size();
  server_.script(R"([{"hang":true}])");
  ASSERT_TRUE(laptop.sync_now().ok());
  ASSERT_TRUE(eventually([&] { return server_.log().size() > requests; }));
  // Answered while the read is still on the wire: it has not timed out into a problem.
  add_task(laptop, "Typed while the server hangs");
  EXPECT_EQ(shared(laptop).tasks.size(), 1u);
  EXPECT_EQ(status(laptop).issue, std::nullopt);
  server_.release();
  ASSERT_TRUE(synchronise_until(laptop, [&] { return agrees_with_server(laptop) && server_.state().revision == 1u; }));
}

TEST_F(SyncEndToEndTest, AnOwnerKilledBeforeItHeardTheAcknowledgementFinishesTheWriteOnce) {
  OwnerClient laptop = open("laptop");
  ASSERT_TRUE(eventually([&] { return status(laptop).revision == 0u; }));
  // The next read passes; the write is stored by the server, whose answer never comes.
  server_.script(R"([{"pass":true},{"apply":true}])");
  add_task(laptop, "Must reach the server once");
  ASSERT_TRUE(eventually([&] { return server_.state().revision == 1u; }));
  kill_owner(owners_.back());
  server_.release();

  OwnerClient again = open("laptop");
  ASSERT_TRUE(synchronise_until(again, [&] { return agrees_with_server(again); }));
  EXPECT_EQ(server_.state().revision, 1u);
  EXPECT_EQ(shared(again).tasks.size(), 1u);

  std::vector<std::string> writes;
  for (const testing::LoggedRequest& request : server_.log()) {
    if (request.method == "PUT") writes.push_back(request.body);
  }
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], writes[1]);  // the same operation, sent again
}

}  // namespace
}  // namespace planner
