// The owner as a real process under the limits a user's shell can set: address space,
// open descriptors, file size and threads. Whatever runs out, the owner serves on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/owner_client.h"
#include "codecs/owner/frames.h"
#include "platform/process_info.h"
#include "profile/owner_frames.h"
#include "profile/owner_pipe.h"
#include "profile/profile_identity.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using namespace planner::testing;

class OwnerLimitTest : public ::testing::Test {
 protected:
  // Starts owner_host as the profile's owner under the shell's `ulimit` settings and waits
  // for its start-up frame. Returns its pid.
  pid_t start_limited_owner(const std::vector<std::string>& limits,
                            const std::map<std::string, std::string>& env = {}) {
    const pid_t pid = start_program("/bin/sh", under_ulimit(limits, host, {"--local-owner", profile}), temp.file("out"),
                                    env, temp.file("err"));
    EXPECT_TRUE(eventually([&] { return read_file(temp.file("out")).size() >= 8 + 11; }))
        << read_file(temp.file("err"));
    return pid;
  }
  std::string startup_reply() const { return read_file(temp.file("out")).substr(8); }
  ProfileDirectory profile_directory() const {
    auto directory = profile_directory_identity(profile);
    EXPECT_TRUE(directory.ok());
    return std::move(directory).value();
  }
  // `count` connections to the owner, their identity read, held open; fewer when one fails.
  std::vector<posix::UniqueFd> connections(int count) const {
    std::vector<posix::UniqueFd> held;
    for (int i = 0; i < count; ++i) {
      auto connection = connect_owner_pipe(profile_directory());
      EXPECT_TRUE(connection.ok()) << i << ": " << connection.error().text();
      if (!connection.ok()) break;
      held.push_back(std::move(connection).value());
    }
    return held;
  }
  // The pid the owner gives in answer to Info (starting no owner of its own: owner_host
  // would start one without the limit).
  std::optional<std::uint32_t> info_pid() const {
    auto connection = connect_owner_pipe(profile_directory());
    if (!connection.ok()) return std::nullopt;
    if (!write_frame(connection->get(), encode_request(Request{Request::Info{}})).ok()) return std::nullopt;
    auto reply = read_framed_reply<std::uint32_t>(connection->get());
    if (!reply.ok() || !reply->ok()) return std::nullopt;
    return (*reply)->value;
  }

  TemporaryDirectory temp;
  std::string profile = temp.path().string() + "/profile";
  std::string host = owner_host_binary();
  OwnerReaper reaper{profile};
};

// {"Wait":{…}} with one more member `extra` inside the Wait object.
std::string wait_request_with_member(const std::string& extra) {
  std::string body = encode_request(Request{Request::Wait{Changes{Marker{}, 7}}});
  EXPECT_TRUE(body.ends_with("}}"));
  return body.substr(0, body.size() - 2) + "," + extra + "}}";
}

TEST_F(OwnerLimitTest, AHugeValueCostsNoMemoryWhenSkippedAndEndsOnlyItsConnectionWhenKept) {
  if (kAddressSanitized) GTEST_SKIP() << "ulimit -v leaves AddressSanitizer no room";
  const pid_t owner = start_limited_owner({"-v 400000"});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  const std::string huge(150'000'000, 'a');

  // An unknown member is skipped without being held: the Wait is answered at once (its
  // values differ from the owner's).
  {
    auto connection = connect_owner_pipe(profile_directory());
    ASSERT_TRUE(connection.ok());
    ASSERT_TRUE(write_frame(connection->get(), wait_request_with_member("\"zz\":\"" + huge + "\"")).ok());
    auto reply = read_framed_reply<std::uint64_t>(connection->get());
    ASSERT_TRUE(reply.ok()) << reply.error().text();
    EXPECT_TRUE(reply->ok());
  }

  // A title of that size must be held and cannot be: that connection closes unanswered.
  {
    auto connection = connect_owner_pipe(profile_directory());
    ASSERT_TRUE(connection.ok());
    const std::string create = encode_request(
        Request{Request::ExecuteOn{Command{Command::Create{"x", {}, {}, {}, {}}}, Date::ymd(2026, 1, 5)}});
    const std::size_t title = create.find("\"x\"");
    ASSERT_NE(title, std::string::npos);
    const std::string body = create.substr(0, title + 1) + huge + create.substr(title + 2);
    (void)write_frame(connection->get(), body);
    auto reply = read_framed_reply<CommandResult>(connection->get());
    EXPECT_FALSE(reply.ok());
  }

  // The owner serves on.
  EXPECT_TRUE(process_alive(owner));
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
}

TEST_F(OwnerLimitTest, IdleConnectionsCannotUseUpTheOwnersDescriptors) {
  // Sanitized, the owner ends in the vptr check of libstdc++'s thread state as its request
  // threads end at once (a report on that check, not on the owner, in 3 runs of 4); the Check
  // build runs this test.
  if (kAddressSanitized) GTEST_SKIP() << "the sanitizer's vptr check aborts the owner at thread exit";
  const pid_t owner = start_limited_owner({"-n 40"}, {{"OWNER_HOST_REQUEST_LIMIT_MS", "1500"}});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  // More silent peers than the owner has descriptors.
  std::vector<posix::UniqueFd> idle;
  for (int i = 0; i < 60; ++i) {
    auto connection =
        posix::connect_local_at(AT_FDCWD, profile, std::string(kOwnerSocketName), std::chrono::milliseconds(5000));
    ASSERT_TRUE(connection.ok()) << connection.error().text();
    ASSERT_TRUE(posix::set_receive_timeout(connection->get(), std::chrono::seconds(60)).ok());
    idle.push_back(std::move(connection).value());
  }
  // Each is closed once its time to send a request is over, and the owner answers again.
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
  EXPECT_TRUE(process_alive(owner));
  for (posix::UniqueFd& connection : idle) {
    std::uint8_t byte = 0;
    ssize_t got = 0;
    do {
      got = ::read(connection.get(), &byte, 1);
    } while (got > 0);
    EXPECT_EQ(got, 0) << "an idle connection was not closed";
  }
}

// What a process holds now, from /proc/PID/status.
struct ProcessUse {
  long threads = 0;
  long resident_kib = 0;
};

ProcessUse process_use(pid_t pid) {
  std::istringstream lines(read_file("/proc/" + std::to_string(pid) + "/status"));
  ProcessUse use;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    if (name == "Threads:") fields >> use.threads;
    if (name == "VmRSS:") fields >> use.resident_kib;
  }
  return use;
}

// The soft limit of a process, from /proc/PID/limits ("Max open files  8  1048576  files").
std::pair<std::string, std::string> soft_and_hard_limit(pid_t pid, const std::string& name) {
  std::istringstream lines(read_file("/proc/" + std::to_string(pid) + "/limits"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(name)) continue;
    std::istringstream fields(line.substr(name.size()));
    std::string soft;
    std::string hard;
    fields >> soft >> hard;
    return {soft, hard};
  }
  return {};
}

void expect_soft_limits_at_hard(pid_t pid, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const auto [soft, hard] = soft_and_hard_limit(pid, name);
    EXPECT_FALSE(soft.empty()) << name;
    EXPECT_EQ(soft, hard) << name;
  }
}

// An owner outlives the shell that started it and serves every later one: a low soft limit
// of descriptors or file size set there must not stay with it.
TEST_F(OwnerLimitTest, LowSoftLimitsOfTheStartingShellAreRaisedToTheHardLimits) {
  const pid_t owner = start_limited_owner({"-S -n 8", "-S -f 16"}, {{"OWNER_HOST_REQUEST_LIMIT_MS", "60000"}});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  expect_soft_limits_at_hard(owner, {"Max open files", "Max file size"});
  // More connections at once than eight descriptors hold, each accepted and announced.
  const std::vector<posix::UniqueFd> held = connections(20);
  ASSERT_EQ(held.size(), 20u);
  // And a plan larger than 16 blocks is saved.
  auto client = OwnerClient::open_at(profile, host);
  ASSERT_TRUE(client.ok()) << client.error().diagnostic();
  auto plan = client->desktop();
  ASSERT_TRUE(plan.ok());
  Plan large = plan->value;
  for (int i = 0; i < 2000; ++i)
    ASSERT_TRUE(large.add_task("A task with a title of some length " + std::to_string(i), {}, {}, false).ok());
  auto saved = client->save_snapshot(plan->marker, large);
  EXPECT_TRUE(saved.ok()) << saved.error().diagnostic();
  EXPECT_GT(read_file(profile + "/workspace.json").size(), 100'000u);
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
}

// A low soft limit of the address space or the data size would cap for good how many
// request threads the owner can have at once.
TEST_F(OwnerLimitTest, LowSoftAddressSpaceAndDataLimitsAreRaisedToTheHardLimits) {
  if (kAddressSanitized) GTEST_SKIP() << "ulimit -v leaves AddressSanitizer no room";
  const pid_t owner = start_limited_owner({"-S -v 150000", "-S -d 150000"}, {{"OWNER_HOST_REQUEST_LIMIT_MS", "60000"}});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  expect_soft_limits_at_hard(owner, {"Max address space", "Max data size"});
  // Far more idle peers than 150 MB held threads for, and a client answered beside them.
  const std::vector<posix::UniqueFd> idle = connections(600);
  ASSERT_EQ(idle.size(), 600u);
  EXPECT_TRUE(eventually([&] { return process_use(owner).threads >= 600; }));
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
}

// Each connection has a thread of its own while it is served; their stacks are small, so an
// address-space limit leaves room for many idle peers and a client beside them.
TEST_F(OwnerLimitTest, AHundredIdleConnectionsUnderAnAddressSpaceLimitLeaveRoomForAClient) {
  if (kAddressSanitized) GTEST_SKIP() << "ulimit -v leaves AddressSanitizer no room";
  const pid_t owner = start_limited_owner({"-v 150000"}, {{"OWNER_HOST_REQUEST_LIMIT_MS", "60000"}});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  std::vector<posix::UniqueFd> idle = connections(100);
  ASSERT_EQ(idle.size(), 100u);
  // Every idle peer holds its thread; a client is still answered, at once.
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
  for (posix::UniqueFd& connection : idle) {
    ASSERT_TRUE(write_frame(connection.get(), encode_request(Request{Request::Info{}})).ok());
    auto reply = read_framed_reply<std::uint32_t>(connection.get());
    ASSERT_TRUE(reply.ok()) << reply.error().text();
    EXPECT_TRUE(reply->ok());
  }
  EXPECT_TRUE(process_alive(owner));
}

// The bytes waiting to be read on a connection, and whether its other end has closed it,
// both seen without reading anything.
std::size_t pending_bytes(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 ? static_cast<std::size_t>(count) : 0;
}

bool hung_up(int fd) {
  pollfd polled{fd, POLLRDHUP, 0};
  return ::poll(&polled, 1, 0) == 1 && (polled.revents & (POLLRDHUP | POLLHUP)) != 0;
}

// Peers that ask for a large plan and never read the reply each hold a thread and the
// encoded plan, but only until their time to take it is over; other clients are answered at
// once meanwhile, and the owner's threads and memory come back to what they were.
TEST_F(OwnerLimitTest, PeersThatNeverReadTheirRepliesAreLetGoOfAtTheLimit) {
  constexpr int kSilentPeers = 30;
  const pid_t owner = start_limited_owner({}, {{"OWNER_HOST_REPLY_LIMIT_MS", "10000"}});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  auto client = OwnerClient::open_at(profile, host);
  ASSERT_TRUE(client.ok()) << client.error().diagnostic();
  // A plan of 10,000 tasks with notes, larger once than it is now: the replies of the larger
  // plan were given blocks of their own (mapped apart from the heaps, which then raised the
  // size that earns one), so the replies of the plan now come from the heaps.
  auto plan = client->desktop();
  ASSERT_TRUE(plan.ok());
  for (int i = 0; i < 10'000; ++i) {
    auto id = plan->value.add_task("A task with a title of some length " + std::to_string(i), {}, {}, false);
    ASSERT_TRUE(id.ok());
    plan->value.find_task(*id)->description = std::string(900, 'n');
  }
  for (const std::size_t notes : {std::size_t{900}, std::size_t{300}}) {
    for (Task& task : plan->value.tasks) task.description.resize(notes, 'n');
    auto saved = client->save_snapshot(plan->marker, plan->value);
    ASSERT_TRUE(saved.ok()) << saved.error().diagnostic();
    plan = client->desktop();
    ASSERT_TRUE(plan.ok());
  }
  const ProcessUse before = process_use(owner);

  const std::vector<posix::UniqueFd> silent = connections(kSilentPeers);
  ASSERT_EQ(silent.size(), std::size_t{kSilentPeers});
  for (const posix::UniqueFd& connection : silent)
    ASSERT_TRUE(write_frame(connection.get(), encode_request(Request{Request::Desktop{}})).ok());
  // Every reply is being written, none taken.
  ASSERT_TRUE(eventually([&] {
    return std::ranges::all_of(silent, [](const posix::UniqueFd& fd) { return pending_bytes(fd.get()) > 0; });
  })) << "replies not started";
  const ProcessUse during = process_use(owner);
  const bool all_held = std::ranges::none_of(silent, [](const posix::UniqueFd& fd) { return hung_up(fd.get()); });
  const auto began = std::chrono::steady_clock::now();
  auto added = client->execute(Command{Command::Create{"Answered meanwhile", {}, {}, {}, {}}}, Date::ymd(2026, 1, 5));
  const auto took = std::chrono::steady_clock::now() - began;
  ASSERT_TRUE(added.ok()) << added.error().diagnostic();
  EXPECT_LT(took, std::chrono::seconds(5));
  if (all_held) {
    EXPECT_GE(during.threads, before.threads + kSilentPeers);
  }

  // At the limit each connection is closed, its reply cut short.
  EXPECT_TRUE(eventually(
      [&] { return std::ranges::all_of(silent, [](const posix::UniqueFd& fd) { return hung_up(fd.get()); }); },
      std::chrono::seconds(60)))
      << "a silent peer was never let go of";
  auto cut = read_framed_reply<Plan>(silent.front().get());
  EXPECT_FALSE(cut.ok());
  ProcessUse after;
  EXPECT_TRUE(eventually([&] {
    after = process_use(owner);
    return after.threads <= before.threads + 1;
  })) << after.threads
      << " threads, " << before.threads << " before";
  // The sanitizer keeps freed memory back for a while on purpose.
  if (!kAddressSanitized) {
    EXPECT_GT(during.resident_kib, before.resident_kib + 100'000) << "the replies were not held";
    EXPECT_TRUE(eventually([&] {
      after = process_use(owner);
      return after.resident_kib < before.resident_kib + (during.resident_kib - before.resident_kib) / 5;
    })) << after.resident_kib
        << " KiB, " << before.resident_kib << " before, " << during.resident_kib << " during";
  }
  RecordProperty("threads", std::to_string(before.threads) + " " + std::to_string(during.threads) + " " +
                                std::to_string(after.threads));
  RecordProperty("resident_kib", std::to_string(before.resident_kib) + " " + std::to_string(during.resident_kib) + " " +
                                     std::to_string(after.resident_kib));
  RecordProperty("task_add_ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_TRUE(process_alive(owner));
}

TEST_F(OwnerLimitTest, AWaitInProgressIsNotIdle) {
  start_limited_owner({}, {{"OWNER_HOST_REQUEST_LIMIT_MS", "500"}, {"OWNER_HOST_WAIT_LIMIT_MS", "2000"}});
  auto client = OwnerClient::open_at(profile, host);
  ASSERT_TRUE(client.ok());
  auto plan = client->desktop();
  ASSERT_TRUE(plan.ok());
  const auto began = std::chrono::steady_clock::now();
  auto waited = client->wait(Changes{plan->marker, 0});
  ASSERT_TRUE(waited.ok()) << waited.error().diagnostic();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(2000));
}

TEST_F(OwnerLimitTest, AFileSizeLimitMakesALargeSaveFailAndLeavesTheFileAsItWas) {
  const pid_t owner = start_limited_owner({"-f 64"});
  ASSERT_EQ(startup_reply(), R"({"Ok":null})");
  auto client = OwnerClient::open_at(profile, host);
  ASSERT_TRUE(client.ok());
  auto plan = client->desktop();
  ASSERT_TRUE(plan.ok());
  const std::string before = read_file(profile + "/workspace.json");

  Plan large = plan->value;
  for (int i = 0; i < 2000; ++i)
    ASSERT_TRUE(large.add_task("A task with a title of some length " + std::to_string(i), {}, {}, false).ok());
  auto saved = client->save_snapshot(plan->marker, large);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().kind(), LocalError::Kind::Storage);
  EXPECT_NE(saved.error().display().find("File too large"), std::string::npos) << saved.error().display();

  EXPECT_EQ(read_file(profile + "/workspace.json"), before);
  for (const auto& entry : std::filesystem::directory_iterator(profile))
    EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
  EXPECT_TRUE(process_alive(owner));
  // A small change still fits.
  auto small = client->save_snapshot(plan->marker, plan->value);
  EXPECT_TRUE(small.ok()) << small.error().diagnostic();
  EXPECT_EQ(info_pid(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(owner)));
}

TEST_F(OwnerLimitTest, ASynchronisationThreadThatCannotStartFailsTheStartUp) {
  if (kAddressSanitized) GTEST_SKIP() << "ulimit -v leaves AddressSanitizer no room";
  // Room for two threads of 1 GiB stack each, not for three.
  const std::vector<std::string> limits = {"-s 1048576", "-v 2936012"};
  start_limited_owner(limits);
  ASSERT_EQ(startup_reply(), R"({"Ok":null})") << "the limits leave no room even for the clock";
  reaper.kill_all();

  write_file(temp.file("token"), "secret-token\n");
  const pid_t owner = start_limited_owner(
      limits, {{"QUENMARK_SYNC_URL", "https://127.0.0.1:9"}, {"QUENMARK_TOKEN_FILE", temp.file("token")}});
  EXPECT_TRUE(startup_reply().starts_with(R"({"Err":{"Unavailable":")")) << startup_reply();
  EXPECT_EQ(wait_for_exit(owner), 1);
}

// A token or certificate file that is a named pipe without a writer would block the
// synchronisation thread in open for good; it is refused as the file's problem instead.
TEST_F(OwnerLimitTest, ATokenOrCertificateFileThatIsAPipeIsRefused) {
  ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0600), 0);
  write_file(temp.file("token"), "secret-token\n");
  struct Case {
    std::map<std::string, std::string> env;
    Issue expected;
  };
  const Case cases[] = {
      {{{"QUENMARK_TOKEN_FILE", temp.file("fifo")}}, Issue::of(IssueKind::Credentials)},
      {{{"QUENMARK_TOKEN_FILE", temp.file("token")}, {"QUENMARK_CA_CERT", temp.file("fifo")}},
       Issue::of(IssueKind::Certificates)},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> env = c.env;
    env["QUENMARK_SYNC_URL"] = "https://127.0.0.1:9";
    start_limited_owner({}, env);
    ASSERT_EQ(startup_reply(), R"({"Ok":null})");
    auto client = OwnerClient::open_at(profile, host);
    ASSERT_TRUE(client.ok());
    std::optional<Issue> issue;
    EXPECT_TRUE(eventually([&] {
      auto status = client->sync_status();
      issue = status.ok() ? status->value.issue : std::nullopt;
      return issue.has_value();
    })) << "no synchronisation problem reported";
    EXPECT_EQ(issue, std::optional<Issue>(c.expected));
    reaper.kill_all();
  }
}

}  // namespace
}  // namespace planner
