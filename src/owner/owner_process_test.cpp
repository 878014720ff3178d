// The owner as a real process: start-up replies, one owner per profile, concurrent clients,
// broken exchanges, strangers, waiting, reminders and descriptors.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "client/owner_client.h"
#include "codecs/owner/frames.h"
#include "owner/clock/clock_thread.h"
#include "platform/unix_socket.h"
#include "profile/owner_frames.h"
#include "profile/owner_pipe.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using namespace planner::testing;

// One frame: the 8-byte little-endian length, then the bytes.
std::string frame_of(const std::string& body) {
  std::string frame(8, '\0');
  for (int i = 0; i < 8; ++i) frame[static_cast<std::size_t>(i)] = static_cast<char>(body.size() >> (8 * i) & 0xff);
  return frame + body;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class OwnerProcessTest : public ::testing::Test {
 protected:
  // Starts owner_host as the profile's owner with its standard output in `out_name`.
  pid_t start_owner(const std::string& out_name, const std::map<std::string, std::string>& env = {}) {
    return start_program(host, {"--local-owner", profile}, temp.file(out_name), env, temp.file(out_name + ".err"));
  }
  // Waits until the owner's start-up frame is complete in `out_name`.
  bool startup_written(const std::string& out_name) {
    return eventually([&] { return read_file(temp.file(out_name)).size() >= 8 + 11; });
  }
  Result<OwnerClient, LocalError> client() const { return OwnerClient::open_at(profile, host); }
  // Starts `processes` clients that each send `each` creates from `threads` threads, client p
  // titling them and printing its replies into TAG<p>.
  std::vector<pid_t> start_creators(const std::string& tag, int processes, int each, int threads) {
    std::vector<pid_t> clients;
    for (int p = 0; p < processes; ++p) {
      const std::string name = tag + std::to_string(p);
      clients.push_back(start_program(
          host, {"create", profile, host, name, std::to_string(each), std::to_string(threads)}, temp.file(name)));
    }
    return clients;
  }

  TemporaryDirectory temp;
  std::string profile = temp.path().string() + "/profile";
  std::string host = owner_host_binary();
  OwnerReaper reaper{profile};
};

TEST_F(OwnerProcessTest, EmptyProfileStartWritesOneOkFrameAndServes) {
  const pid_t owner = start_owner("out");
  ASSERT_GT(owner, 0);
  ASSERT_TRUE(startup_written("out"));
  auto opened = client();
  ASSERT_TRUE(opened.ok()) << opened.error().diagnostic();
  auto info = opened->info();
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->value, static_cast<std::uint32_t>(owner));
  EXPECT_TRUE(std::filesystem::exists(profile + "/workspace.json"));
  ::kill(owner, SIGKILL);
  wait_for_exit(owner);
  EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Ok":null})"));
}

TEST_F(OwnerProcessTest, WrongArgumentsWriteNoFrameAndExitOne) {
  const std::vector<std::vector<std::string>> cases = {{"--local-owner"}, {"--local-owner", profile, "extra"}};
  for (const auto& args : cases) {
    const pid_t pid = start_program(host, args, temp.file("out"), {}, temp.file("err"));
    EXPECT_EQ(wait_for_exit(pid), 1);
    EXPECT_EQ(read_file(temp.file("out")), "");
    EXPECT_EQ(read_file(temp.file("err")), "expected owner profile directory\n");
  }
  EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST_F(OwnerProcessTest, OfTwoOwnersStartedAtOnceExactlyOneServes) {
  const pid_t first = start_owner("first");
  const pid_t second = start_owner("second");
  ASSERT_TRUE(startup_written("first") && startup_written("second"));
  // The one that found the other answering exits 0; the other keeps serving.
  ASSERT_TRUE(eventually([&] { return process_alive(first) != process_alive(second); }));
  const pid_t serving = process_alive(first) ? first : second;
  const pid_t yielded = serving == first ? second : first;
  EXPECT_EQ(wait_for_exit(yielded), 0);
  EXPECT_EQ(read_file(temp.file("first")), frame_of(R"({"Ok":null})"));
  EXPECT_EQ(read_file(temp.file("second")), frame_of(R"({"Ok":null})"));
  auto info = client().and_then([](OwnerClient c) { return c.info(); });
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->value, static_cast<std::uint32_t>(serving));
}

TEST_F(OwnerProcessTest, ProfileLockHeldWithoutListenerIsProfileLocked) {
  ASSERT_TRUE(create_profile_directory(profile).ok());
  auto directory = profile_directory_identity(profile);
  ASSERT_TRUE(directory.ok());
  auto held = lock_profile(std::make_shared<const ProfileDirectory>(std::move(directory).value()), "workspace.json");
  ASSERT_TRUE(held.ok());
  const pid_t owner = start_owner("out");
  EXPECT_EQ(wait_for_exit(owner), 1);
  EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Err":"ProfileLocked"})"));
  EXPECT_FALSE(std::filesystem::exists(profile + "/workspace.json"));

  // A client that starts an owner there hears the same refusal.
  auto opened = client();
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().kind(), LocalError::Kind::ProfileLocked);
}

TEST_F(OwnerProcessTest, StartUpFailuresAreStorageErrorsWithTheirText) {
  // A profile whose plan fails validation.
  ASSERT_TRUE(create_profile_directory(profile).ok());
  auto directory = profile_directory_identity(profile);
  ASSERT_TRUE(directory.ok());
  Plan unsupported;
  unsupported.version = 2;
  ASSERT_TRUE(write_plan_durably(*directory, "workspace.json", unsupported).ok());
  const std::map<std::string, std::string> english = {{"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};
  const pid_t invalid = start_owner("invalid", english);
  EXPECT_EQ(wait_for_exit(invalid), 1);
  EXPECT_EQ(read_file(temp.file("invalid")), frame_of(R"({"Err":{"Storage":"Unsupported data version"}})"));

  // A profile directory that cannot be created: its parent is a file.
  write_file(temp.file("file"), "");
  const pid_t blocked = start_program(host, {"--local-owner", temp.file("file") + "/profile"}, temp.file("blocked"));
  EXPECT_EQ(wait_for_exit(blocked), 1);
  EXPECT_TRUE(read_file(temp.file("blocked")).substr(8).starts_with(R"({"Err":{"Storage":")"));
}

// A named pipe at workspace.json (or a link to one) would hold a starting owner in open for
// good, with both locks taken; a link whose target is gone would be taken for a new profile
// and replaced. Each is refused at once as a storage error, and the next client start is
// refused the same way instead of adding one more owner that waits.
TEST_F(OwnerProcessTest, APlanThatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_TRUE(create_profile_directory(profile).ok());
  ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0600), 0);
  const std::string plan = profile + "/workspace.json";
  for (const NotAPlanFile& c : not_a_plan_file(temp.file("fifo"), temp.file("unmounted/workspace.json"))) {
    ASSERT_TRUE(place_pipe_or_link(plan, c.link_target));
    const pid_t owner = start_owner("out");
    EXPECT_EQ(wait_for_exit(owner), 1);
    EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Err":{"Storage":")" + c.refusal + R"("}})"));
    auto opened = client();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().kind(), LocalError::Kind::Storage);
    EXPECT_EQ(opened.error().display(), c.refusal);
    if (!c.link_target.empty()) {
      EXPECT_EQ(std::filesystem::read_symlink(plan), c.link_target);
    }
    EXPECT_EQ(directory_entries(profile),
              (std::set<std::string>{"local-start.lock", "workspace.json", "workspace.lock"}));
  }
  // The owners the clients started wrote their refusal and ended: none waits.
  EXPECT_TRUE(eventually([&] { return owners_of(profile).empty(); }));
}

// A lock file is the profile's own regular file, made there when missing. A link at its name
// (to a device that two profiles would then share and lock each other out of, or to nothing,
// whose target would be made outside the profile), a named pipe or a directory is refused at
// once as a storage error naming it, and left as it is.
TEST_F(OwnerProcessTest, ALockFileThatIsNotARegularFileIsRefusedAtOnce) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(create_profile_directory(profile).ok());
  const std::string missing = temp.file("unmounted/lock");
  for (const std::string name : {"local-start.lock", "workspace.lock"}) {
    const std::string at = profile + "/" + name;
    struct Case {
      std::string what;
      std::function<bool()> place;
      fs::file_type left;
      std::string refusal;
    };
    const Case cases[] = {
        {"a link to a device", [&] { return place_pipe_or_link(at, "/dev/zero"); }, fs::file_type::symlink,
         name + " is not a regular file"},
        {"a link to nothing", [&] { return place_pipe_or_link(at, missing); }, fs::file_type::symlink,
         name + " is a link to " + missing + ", which does not exist"},
        {"a named pipe", [&] { return place_pipe_or_link(at, ""); }, fs::file_type::fifo,
         name + " is not a regular file"},
        {"a directory", [&] { return fs::create_directory(at); }, fs::file_type::directory, name + " is a directory"},
    };
    for (const Case& c : cases) {
      fs::remove_all(at);
      ASSERT_TRUE(c.place()) << name << ": " << c.what;
      const pid_t owner = start_owner("out");
      EXPECT_EQ(wait_for_exit(owner), 1) << name << ": " << c.what;
      EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Err":{"Storage":")" + c.refusal + R"("}})"))
          << name << ": " << c.what;
      EXPECT_EQ(fs::symlink_status(at).type(), c.left) << name << ": " << c.what;
      EXPECT_FALSE(fs::exists(fs::path(missing).parent_path())) << name << ": " << c.what;
    }
    fs::remove_all(at);
  }
  // Left alone, the owner makes both as regular files and serves.
  const pid_t owner = start_owner("served");
  ASSERT_TRUE(startup_written("served"));
  EXPECT_EQ(read_file(temp.file("served")), frame_of(R"({"Ok":null})"));
  EXPECT_EQ(fs::symlink_status(profile + "/local-start.lock").type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(profile + "/workspace.lock").type(), fs::file_type::regular);
  EXPECT_TRUE(process_alive(owner));
}

// An owner killed while a new one checks for it breaks the check's connection before its
// identity arrives: the new owner waits for it to be gone and serves.
TEST_F(OwnerProcessTest, AnOwnerGoingAwayDuringTheStartUpCheckLeavesTheProfileToTheNewOne) {
  ASSERT_TRUE(create_profile_directory(profile).ok());
  const pid_t dying = start_program(host, {"dying-owner", profile}, temp.file("dying"));
  ASSERT_TRUE(eventually([&] { return read_file(temp.file("dying")) == "listening\n"; }));
  const pid_t owner = start_owner("out");
  ASSERT_TRUE(startup_written("out"));
  EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Ok":null})"));
  EXPECT_EQ(wait_for_exit(dying), 0);
  auto info = client().and_then([](OwnerClient c) { return c.info(); });
  ASSERT_TRUE(info.ok()) << info.error().diagnostic();
  EXPECT_EQ(info->value, static_cast<std::uint32_t>(owner));
}

// A profile directory deleted or moved away under its owner is no longer that owner's: it
// ends at its next request (or clock tick) instead of serving a directory nobody can reach.
TEST_F(OwnerProcessTest, AnOwnerWhoseDirectoryIsGoneEnds) {
  for (const bool deleted : {true, false}) {
    const pid_t owner = start_owner("out");
    ASSERT_TRUE(startup_written("out"));
    // Connected before the directory goes, since its socket file goes with it.
    std::optional<Result<posix::UniqueFd, IoError>> connection;
    {
      auto directory = profile_directory_identity(profile);
      ASSERT_TRUE(directory.ok());
      connection = connect_owner_pipe(*directory);
      ASSERT_TRUE(connection->ok()) << connection->error().text();
    }  // holds the directory no longer
    if (deleted)
      std::filesystem::remove_all(profile);
    else
      std::filesystem::rename(profile, profile + ".moved");
    // The clock's tick may notice first, so the owner may already be leaving.
    {
      (void)write_frame((*connection)->get(), encode_request(Request{Request::Info{}}));
      EXPECT_FALSE(read_framed_reply<std::uint32_t>((*connection)->get()).ok());
    }
    EXPECT_EQ(wait_for_exit(owner), 0) << (deleted ? "deleted" : "moved");
    std::filesystem::remove_all(profile + ".moved");
  }
}

TEST_F(OwnerProcessTest, TenClientsStartedAtOnceShareOneOwner) {
  std::vector<pid_t> clients;
  for (int i = 0; i < 10; ++i)
    clients.push_back(start_program(host, {"info", profile, host}, temp.file("info" + std::to_string(i))));
  std::set<std::string> pids;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(wait_for_exit(clients[static_cast<std::size_t>(i)]), 0);
    pids.insert(read_file(temp.file("info" + std::to_string(i))));
  }
  ASSERT_EQ(pids.size(), 1u);
  EXPECT_TRUE(eventually([&] { return owners_of(profile).size() == 1; }));
  EXPECT_EQ(std::to_string(*owners_of(profile).begin()) + "\n", *pids.begin());
}

TEST_F(OwnerProcessTest, HundredConcurrentCreatesEachCommitOnce) {
  constexpr int kProcesses = 4;
  constexpr int kEach = 25;
  const std::vector<pid_t> clients = start_creators("p", kProcesses, kEach, 5);
  std::set<std::uint64_t> sequences;
  std::set<std::string> acknowledged;
  for (int p = 0; p < kProcesses; ++p) {
    ASSERT_EQ(wait_for_exit(clients[static_cast<std::size_t>(p)]), 0);
    for (const std::string& line : lines_of(read_file(temp.file("p" + std::to_string(p))))) {
      std::istringstream fields(line);
      std::string outcome, title;
      std::uint64_t sequence = 0;
      fields >> outcome >> title >> sequence;
      ASSERT_EQ(outcome, "ok") << line;
      acknowledged.insert(title);
      sequences.insert(sequence);
    }
  }
  ASSERT_EQ(acknowledged.size(), 100u);
  // Every commit advanced the sequence by exactly one.
  ASSERT_EQ(sequences.size(), 100u);
  EXPECT_EQ(*sequences.begin(), 1u);
  EXPECT_EQ(*sequences.rbegin(), 100u);

  auto plan = client().and_then([](OwnerClient c) { return c.desktop(); });
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(plan->marker.sequence, 100u);
  std::multiset<std::string> titles;
  for (const Task& task : plan->value.tasks) titles.insert(task.title);
  EXPECT_EQ(titles.size(), 100u);
  for (const std::string& title : acknowledged) EXPECT_EQ(titles.count(title), 1u) << title;
}

// Creates sent from many clients at once, stored together while a save is under way, are
// answered as if carried out one by one: each reply's marker names its own commit, and the
// identifiers follow the markers' order, as they are given out one by one.
TEST_F(OwnerProcessTest, ManyClientsAtOnceGetTheRepliesOfCommitsOneByOne) {
  constexpr int kProcesses = 8;
  constexpr int kEach = 30;
  const std::vector<pid_t> clients = start_creators("c", kProcesses, kEach, 6);
  std::map<std::uint64_t, std::string> title_by_sequence;
  std::set<std::int64_t> id_less_sequence;
  std::map<std::string, std::string> id_by_title;
  for (int p = 0; p < kProcesses; ++p) {
    ASSERT_EQ(wait_for_exit(clients[static_cast<std::size_t>(p)]), 0);
    for (const std::string& line : lines_of(read_file(temp.file("c" + std::to_string(p))))) {
      std::istringstream fields(line);
      std::string outcome, title, id;
      std::uint64_t sequence = 0;
      fields >> outcome >> title >> sequence >> id;
      ASSERT_EQ(outcome, "ok") << line;
      EXPECT_TRUE(title_by_sequence.emplace(sequence, title).second) << line;
      id_less_sequence.insert(std::stoll(id) - static_cast<std::int64_t>(sequence));
      id_by_title[title] = id;
    }
  }
  ASSERT_EQ(title_by_sequence.size(), std::size_t{kProcesses * kEach});
  EXPECT_EQ(title_by_sequence.begin()->first, 1u);
  EXPECT_EQ(title_by_sequence.rbegin()->first, std::uint64_t{kProcesses * kEach});
  EXPECT_EQ(id_less_sequence.size(), 1u);

  // The file holds every change: a new owner reads them all back from it.
  reaper.kill_all();
  auto plan = client().and_then([](OwnerClient c) { return c.desktop(); });
  ASSERT_TRUE(plan.ok());
  ASSERT_EQ(plan->value.tasks.size(), id_by_title.size());
  for (const Task& task : plan->value.tasks) EXPECT_EQ(id_by_title[task.title], std::to_string(task.id)) << task.title;
}

// An owner killed while creates pour in loses none that it acknowledged: every reply went
// out after the write that stored it.
TEST_F(OwnerProcessTest, AnOwnerKilledAmidConcurrentCreatesKeepsEveryAcknowledgedOne) {
  constexpr int kProcesses = 4;
  const std::vector<pid_t> clients = start_creators("k", kProcesses, 60, 8);
  ASSERT_TRUE(eventually([&] { return lines_of(read_file(temp.file("k0"))).size() >= 10; }));
  reaper.kill_all();
  std::set<std::string> acknowledged;
  for (int p = 0; p < kProcesses; ++p) {
    wait_for_exit(clients[static_cast<std::size_t>(p)]);
    for (const std::string& line : lines_of(read_file(temp.file("k" + std::to_string(p))))) {
      std::istringstream fields(line);
      std::string outcome, title;
      fields >> outcome >> title;
      if (outcome == "ok") acknowledged.insert(title);
    }
  }
  ASSERT_FALSE(acknowledged.empty());
  reaper.kill_all();
  auto plan = client().and_then([](OwnerClient c) { return c.desktop(); });
  ASSERT_TRUE(plan.ok());
  std::multiset<std::string> titles;
  for (const Task& task : plan->value.tasks) titles.insert(task.title);
  for (const std::string& title : acknowledged) EXPECT_EQ(titles.count(title), 1u) << title;
}

// A fake owner that answers Info and is killed once it holds the request under test.
class BrokenExchangeTest : public OwnerProcessTest {
 protected:
  template <typename Send>
  LocalError killed_during(const std::string& kind, Send send) {
    const pid_t fake = start_program(host, {"fake-owner", profile}, temp.file("fake"));
    EXPECT_TRUE(eventually([&] { return read_file(temp.file("fake")) == "listening\n"; }));
    auto opened = client();
    EXPECT_TRUE(opened.ok());
    std::optional<LocalError> failure;
    std::thread sender([&] { failure = send(*opened); });
    EXPECT_TRUE(eventually([&] { return read_file(temp.file("fake")) == "listening\nreceived " + kind + "\n"; }));
    ::kill(fake, SIGKILL);
    sender.join();
    wait_for_exit(fake);
    return failure.value_or(LocalError::storage("no failure"));
  }
};

TEST_F(BrokenExchangeTest, KilledDuringSaveSnapshotIsUnknownOutcome) {
  ASSERT_TRUE(create_profile_directory(profile).ok());
  LocalError failure = killed_during("SaveSnapshot", [](const OwnerClient& c) -> std::optional<LocalError> {
    auto reply = c.save_snapshot(Marker{}, Plan{});
    if (reply.ok()) return std::nullopt;
    return reply.error();
  });
  EXPECT_EQ(failure.kind(), LocalError::Kind::UnknownOutcome) << failure.diagnostic();
}

TEST_F(BrokenExchangeTest, KilledDuringDesktopIsUnavailable) {
  ASSERT_TRUE(create_profile_directory(profile).ok());
  LocalError failure = killed_during("Desktop", [](const OwnerClient& c) -> std::optional<LocalError> {
    auto reply = c.desktop();
    if (reply.ok()) return std::nullopt;
    return reply.error();
  });
  EXPECT_EQ(failure.kind(), LocalError::Kind::Unavailable) << failure.diagnostic();
}

// Another local user can neither take the owner's name first nor reach its socket: the
// socket is a file in the profile directory, which only its user may enter. (A listener on
// a name in the abstract namespace, which anyone may bind, changes nothing.)
TEST_F(OwnerProcessTest, AnotherUserCanNeitherTakeTheOwnersNameNorReachIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  const uid_t stranger_uid = nobody->pw_uid;
  std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_exec);
  ASSERT_TRUE(create_profile_directory(profile).ok());
  auto directory = profile_directory_identity(profile);
  ASSERT_TRUE(directory.ok());
  const std::string abstract_name = "quenmark-" + std::to_string(::geteuid()) + "-" + directory->identity().hex();
  const std::string socket_path = profile + "/owner.sock";

  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t stranger = ::fork();
  if (stranger == 0) {
    ::close(report[0]);
    if (::setgid(stranger_uid) != 0 && ::setgid(65534) != 0) ::_exit(90);
    if (::setuid(stranger_uid) != 0) ::_exit(91);
    // Squat the name an owner of the same user would once have taken.
    const int squat = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, abstract_name.data(), abstract_name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract_name.size());
    if (::bind(squat, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(squat, 4) != 0) ::_exit(92);
    (void)!::write(report[1], "s", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(report[1]);
  char squatting = 0;
  ASSERT_EQ(::read(report[0], &squatting, 1), 1);

  const pid_t owner = start_owner("out");
  ASSERT_TRUE(startup_written("out"));
  EXPECT_EQ(read_file(temp.file("out")), frame_of(R"({"Ok":null})"));
  auto info = client().and_then([](OwnerClient c) { return c.info(); });
  ASSERT_TRUE(info.ok()) << info.error().diagnostic();
  EXPECT_EQ(info->value, static_cast<std::uint32_t>(owner));

  // The stranger's try to connect to the socket file is refused by the directory.
  const pid_t reacher = ::fork();
  if (reacher == 0) {
    if (::setgid(stranger_uid) != 0 && ::setgid(65534) != 0) ::_exit(90);
    if (::setuid(stranger_uid) != 0) ::_exit(91);
    auto connection = posix::connect_local_at(AT_FDCWD, profile, "owner.sock", std::chrono::milliseconds(5000));
    if (connection.ok()) ::_exit(92);
    ::_exit(connection.error().kind() == IoErrorKind::PermissionDenied ? 0 : 93);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(reacher, &status, 0), reacher);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stranger reached the owner's socket";
  ::close(report[0]);
  ::kill(stranger, SIGKILL);
  ::waitpid(stranger, nullptr, 0);
  EXPECT_TRUE(std::filesystem::is_socket(socket_path));
}

TEST_F(OwnerProcessTest, OwnerHoldsOnlyItsStreamsListenerLockAndDirectory) {
  const pid_t owner = start_owner("out");
  ASSERT_TRUE(startup_written("out"));
  // A served request leaves nothing open behind it.
  auto info = client().and_then([](OwnerClient c) { return c.info(); });
  ASSERT_TRUE(info.ok());
  const std::string fd_dir = "/proc/" + std::to_string(owner) + "/fd";
  std::multiset<std::string> targets;
  std::set<int> numbers;
  ASSERT_TRUE(eventually([&] {
    targets.clear();
    numbers.clear();
    // A descriptor that closes during the scan makes it fail; the next scan sees the rest.
    std::error_code error;
    std::filesystem::directory_iterator entries(fd_dir, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
      numbers.insert(std::stoi(entries->path().filename().string()));
      std::error_code ignored;
      std::string target = std::filesystem::read_symlink(entries->path(), ignored).string();
      if (target.rfind("socket:", 0) == 0) target = "socket";
      targets.insert(target);
    }
    return !error && numbers.size() == 6;
  })) << ::testing::PrintToString(targets);
  EXPECT_TRUE(numbers.contains(0) && numbers.contains(1) && numbers.contains(2));
  EXPECT_EQ(targets.count(profile), 1u);
  EXPECT_EQ(targets.count(profile + "/workspace.lock"), 1u);
  EXPECT_EQ(targets.count("socket"), 1u);
}

class OwnerWaitTest : public OwnerProcessTest {};

TEST_F(OwnerWaitTest, WaitLimitAnswersWithTheUnchangedValues) {
  start_owner("out", {{"OWNER_HOST_WAIT_LIMIT_MS", "200"}});
  ASSERT_TRUE(startup_written("out"));
  auto opened = client();
  ASSERT_TRUE(opened.ok());
  auto plan = opened->desktop();
  ASSERT_TRUE(plan.ok());
  const auto began = std::chrono::steady_clock::now();
  auto waited = opened->wait(Changes{plan->marker, 0});
  ASSERT_TRUE(waited.ok()) << waited.error().diagnostic();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(200));
  EXPECT_EQ(waited->marker, plan->marker);
  EXPECT_EQ(waited->value, 0u);

  // Values that already differ are answered at once, with the current ones.
  auto stale = opened->wait(Changes{Marker{}, 7});
  ASSERT_TRUE(stale.ok());
  EXPECT_EQ(stale->marker, plan->marker);
}

TEST_F(OwnerWaitTest, EveryWaiterIsReleasedByOneSave) {
  start_owner("out", {{"OWNER_HOST_WAIT_LIMIT_MS", "120000"}});
  ASSERT_TRUE(startup_written("out"));
  constexpr int kWaiters = 5;
  std::vector<pid_t> waiters;
  for (int i = 0; i < kWaiters; ++i)
    waiters.push_back(start_program(host, {"wait", profile, host}, temp.file("wait" + std::to_string(i))));
  for (int i = 0; i < kWaiters; ++i)
    ASSERT_TRUE(eventually([&] { return read_file(temp.file("wait" + std::to_string(i))) == "waiting\n"; }));

  auto opened = client();
  ASSERT_TRUE(opened.ok());
  auto plan = opened->desktop();
  ASSERT_TRUE(plan.ok());
  // A refused save wakes the waiters, but nothing they wait for has changed.
  auto refused = opened->save_snapshot(Marker{}, plan->value);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind(), LocalError::Kind::Conflict);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < kWaiters; ++i) EXPECT_EQ(read_file(temp.file("wait" + std::to_string(i))), "waiting\n");

  auto saved = opened->save_snapshot(plan->marker, plan->value);
  ASSERT_TRUE(saved.ok()) << saved.error().diagnostic();
  for (int i = 0; i < kWaiters; ++i) {
    EXPECT_EQ(wait_for_exit(waiters[static_cast<std::size_t>(i)]), 0);
    EXPECT_EQ(read_file(temp.file("wait" + std::to_string(i))), "waiting\nreleased 1 0\n");
  }
}

// Reminders go through a notify-send on PATH that records its arguments.
class OwnerReminderTest : public OwnerProcessTest {
 protected:
  void SetUp() override {
    const DateTime now = local_now();
    if (now.time.hour() == 23 && now.time.minute() >= 58) GTEST_SKIP() << "too close to midnight";
    std::filesystem::create_directories(temp.path().string() + "/bin");
    const std::string script = temp.path().string() + "/bin/notify-send";
    write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log() + "'; done\necho >> '" +
                           log() + "'\n");
    ::chmod(script.c_str(), 0755);
    env = {{"PATH", temp.path().string() + "/bin:" + std::string(std::getenv("PATH"))},
           {"LANG", "C.UTF-8"},
           {"LC_ALL", ""},
           {"LC_MESSAGES", ""}};
  }
  std::string log() const { return temp.file("notifications"); }
  // Whether the fake has finished writing an announcement holding `text`: it writes its
  // arguments one by one and ends each call with a line break.
  bool announced(const std::string& text) const {
    const std::string written = read_file(log());
    return written.find(text) != std::string::npos && written.ends_with('\n');
  }

  // Adds a reminding task at `at` to the profile's plan (no owner may run).
  void add_reminder(const std::string& title, DateTime at) {
    ASSERT_TRUE(create_profile_directory(profile).ok());
    auto directory = profile_directory_identity(profile);
    ASSERT_TRUE(directory.ok());
    Plan plan;
    if (std::filesystem::exists(profile + "/workspace.json")) {
      auto read = read_plan_file(profile + "/workspace.json");
      ASSERT_TRUE(read.ok());
      plan = std::move(read).value();
    }
    auto id = plan.add_task(title, std::nullopt, at.date, false);
    ASSERT_TRUE(id.ok());
    Task* task = plan.find_task(*id);
    task->time = at.time;
    task->reminder = true;
    ASSERT_TRUE(write_plan_durably(*directory, "workspace.json", plan).ok());
  }

  std::map<std::string, std::string> env;
};

DateTime seconds_from_now(int seconds) { return *local_now().plus_seconds(seconds); }

TEST_F(OwnerReminderTest, ReminderIsAnnouncedOnceAndNotAgainAfterRestart) {
  add_reminder("Call the plumber", seconds_from_now(10));
  const pid_t owner = start_owner("out", env);
  ASSERT_TRUE(startup_written("out"));
  const std::string expected = "[--][Quenmark][Call the plumber]\n";
  ASSERT_TRUE(eventually([&] { return read_file(log()) == expected; }, std::chrono::seconds(40)));

  // After a restart the listed reminder stays silent; a later one is still announced, so
  // the first tick after the restart has run when it comes.
  ::kill(owner, SIGKILL);
  wait_for_exit(owner);
  add_reminder("Water the plants", seconds_from_now(3));
  start_owner("out2", env);
  ASSERT_TRUE(startup_written("out2"));
  ASSERT_TRUE(eventually([&] { return announced("plants"); }, std::chrono::seconds(40)));
  EXPECT_EQ(read_file(log()), expected + "[--][Quenmark][Water the plants]\n");
}

TEST_F(OwnerReminderTest, OverdueReminderIsListedWithoutAnnouncement) {
  add_reminder("Long ago", *local_now().plus_seconds(-120));
  add_reminder("Soon", seconds_from_now(2));
  start_owner("out", env);
  ASSERT_TRUE(startup_written("out"));
  ASSERT_TRUE(eventually([&] { return announced(""); }, std::chrono::seconds(40)));
  EXPECT_EQ(read_file(log()), "[--][Quenmark][Soon]\n");
  auto plan = client().and_then([](OwnerClient c) { return c.desktop(); });
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(plan->value.reminders.size(), 2u);
}

}  // namespace
}  // namespace planner
