#include "profile/owner_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "platform/process_spawn.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

std::string read_all(int fd) {
  std::string text;
  std::uint8_t buffer[512];
  for (;;) {
    auto count = posix::read_some(fd, buffer);
    if (!count || *count == 0) return text;
    text.append(reinterpret_cast<const char*>(buffer), *count);
  }
}

// A profile directory of its own per test, 0700 as the owner keeps it.
class OwnerPipeTest : public ::testing::Test {
 protected:
  ProfileDirectory open(const std::string& path) {
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    auto opened = profile_directory_identity(path);
    EXPECT_TRUE(opened.ok()) << path;
    return std::move(opened).value();
  }
  // A listener on the profile's socket file that is not an owner.
  posix::LocalListener raw_listener(const ProfileDirectory& directory) {
    auto raw = posix::LocalListener::bind_at(directory.fd(), directory.path(), std::string(kOwnerSocketName));
    EXPECT_TRUE(raw.ok()) << raw.error().text();
    return std::move(raw).value();
  }
  testing::TemporaryDirectory temp;
  ProfileDirectory profile = open(temp.file("profile"));
};

TEST_F(OwnerPipeTest, ConnectionReceivesIdentityThenFramesTravel) {
  auto listener = OwnerPipeListener::create(profile);
  ASSERT_TRUE(listener) << listener.error().text();
  // The socket is a file of the profile directory, for its user alone.
  struct stat status {};
  ASSERT_EQ(::stat(profile.file_path(kOwnerSocketName).c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  std::thread owner([&] {
    auto connection = listener->accept();
    ASSERT_TRUE(connection);
    auto length = read_frame_length(connection->get());
    ASSERT_TRUE(length);
    std::string request(*length, '\0');
    ASSERT_TRUE(
        posix::read_exact(connection->get(), {reinterpret_cast<std::uint8_t*>(request.data()), request.size()}));
    ASSERT_TRUE(write_frame(connection->get(), "{\"Ok\":" + request + "}"));
  });
  auto client = connect_owner_pipe(profile);
  ASSERT_TRUE(client) << client.error().text();
  ASSERT_TRUE(write_frame(client->get(), std::string("\"Info\"")));
  auto length = read_frame_length(client->get());
  ASSERT_TRUE(length);
  EXPECT_EQ(*length, 13u);
  EXPECT_EQ(read_all(client->get()), "{\"Ok\":\"Info\"}");
  owner.join();
}

// A socket address holds 108 bytes; a profile of a longer path is reached through its
// directory's descriptor, by the owner and its clients alike.
TEST_F(OwnerPipeTest, AProfileOfALongPathIsServed) {
  std::string path = temp.path().string();
  while (path.size() < 300) path += "/a-long-folder-name-" + std::to_string(path.size());
  const ProfileDirectory deep = open(path);
  auto listener = OwnerPipeListener::create(deep);
  ASSERT_TRUE(listener) << listener.error().text();
  EXPECT_TRUE(std::filesystem::exists(path + "/" + std::string(kOwnerSocketName)));
  std::thread owner([&] { ASSERT_TRUE(listener->accept()); });
  auto client = connect_owner_pipe(deep);
  EXPECT_TRUE(client) << client.error().text();
  owner.join();
  // Opened again from its path, as another process would.
  const ProfileDirectory again = open(path);
  std::thread second([&] { ASSERT_TRUE(listener->accept()); });
  EXPECT_TRUE(connect_owner_pipe(again)) << "through another descriptor";
  second.join();
}

TEST_F(OwnerPipeTest, SecondListenerIsRefusedAsAddressInUse) {
  auto first = OwnerPipeListener::create(profile);
  ASSERT_TRUE(first);
  auto second = OwnerPipeListener::create(profile);
  ASSERT_FALSE(second);
  EXPECT_TRUE(is_address_in_use(second.error()));
}

// A socket file outlives a killed owner: it means no owner, and the next owner replaces it.
// Anything else of that name is not the owner's to remove.
TEST_F(OwnerPipeTest, NoOwnerIsNotFoundOrConnectionRefusedAndAStaleSocketIsReplaced) {
  auto none = connect_owner_pipe(profile);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind(), IoErrorKind::NotFound);

  { auto dead = raw_listener(profile); }
  ASSERT_TRUE(std::filesystem::exists(profile.file_path(kOwnerSocketName)));
  auto stale = connect_owner_pipe(profile);
  ASSERT_FALSE(stale);
  EXPECT_EQ(stale.error().kind(), IoErrorKind::ConnectionRefused);
  auto listener = OwnerPipeListener::create(profile);
  ASSERT_TRUE(listener) << listener.error().text();
  std::thread owner([&] { ASSERT_TRUE(listener->accept()); });
  EXPECT_TRUE(connect_owner_pipe(profile));
  owner.join();

  const ProfileDirectory other = open(temp.file("other"));
  testing::write_file(other.file_path(kOwnerSocketName), "kept");
  auto refused = OwnerPipeListener::create(other);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), IoErrorKind::AlreadyExists);
  EXPECT_EQ(refused.error().text(), "owner.sock is not a socket");
  EXPECT_EQ(testing::read_file(other.file_path(kOwnerSocketName)), "kept");

  // A link is no socket either, whatever it leads to: nowhere, or the live socket of another
  // profile (which a connection would follow). It stays, and so does that socket.
  const ProfileDirectory linked = open(temp.file("linked"));
  for (const std::string& target : {temp.file("gone/owner.sock"), profile.file_path(kOwnerSocketName)}) {
    std::filesystem::remove(linked.file_path(kOwnerSocketName));
    std::filesystem::create_symlink(target, linked.file_path(kOwnerSocketName));
    auto through_link = OwnerPipeListener::create(linked);
    ASSERT_FALSE(through_link) << target;
    EXPECT_EQ(through_link.error().kind(), IoErrorKind::AlreadyExists);
    EXPECT_EQ(through_link.error().text(), "owner.sock is not a socket");
    EXPECT_EQ(std::filesystem::read_symlink(linked.file_path(kOwnerSocketName)), target);
  }
  EXPECT_FALSE(std::filesystem::exists(temp.file("gone")));
  EXPECT_EQ(std::filesystem::status(profile.file_path(kOwnerSocketName)).type(), std::filesystem::file_type::socket);
}

TEST_F(OwnerPipeTest, OwnerOfAnotherProfileIsRefused) {
  auto raw = raw_listener(profile);
  std::thread impostor([&] {
    auto connection = raw.accept();
    ASSERT_TRUE(connection);
    ProfileIdentityBytes other = profile.identity().bytes;
    other[5] ^= 1;
    (void)posix::write_all(connection->get(), other);
    std::uint8_t byte;
    (void)posix::read_some(connection->get(), {&byte, 1});
  });
  auto client = connect_owner_pipe(profile);
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::InvalidData);
  EXPECT_EQ(client.error().text(), "named pipe belongs to a different profile");
  impostor.join();
}

TEST_F(OwnerPipeTest, ShortIdentityIsUnexpectedEof) {
  auto raw = raw_listener(profile);
  std::thread impostor([&] {
    auto connection = raw.accept();
    ASSERT_TRUE(connection);
    (void)posix::write_all(connection->get(), std::span<const std::uint8_t>(profile.identity().bytes.data(), 10));
  });
  auto client = connect_owner_pipe(profile);
  impostor.join();
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::UnexpectedEof);
  EXPECT_EQ(client.error().text(), "failed to fill whole buffer");
}

// A frame with a deadline reaches a peer that reads it, however many writes it takes, and
// gives up on one that reads nothing by then: far more than the socket buffers hold waits.
TEST(FrameDeadlineTest, AFrameIsTakenWholeInTimeOrTheWriteTimesOut) {
  const std::string body(8 << 20, 'x');
  const auto pair = [] {
    int ends[2] = {-1, -1};
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    return std::pair{posix::UniqueFd(ends[0]), posix::UniqueFd(ends[1])};
  };
  {
    auto [near, far] = pair();
    std::string received;
    std::thread reader([&, fd = far.get()] { received = read_all(fd); });
    EXPECT_TRUE(write_frame(near.get(), body, std::chrono::steady_clock::now() + std::chrono::seconds(60)));
    near.reset();
    reader.join();
    ASSERT_EQ(received.size(), 8 + body.size());
    EXPECT_EQ(received.substr(8), body);
  }
  {
    auto [near, far] = pair();
    const auto began = std::chrono::steady_clock::now();
    auto written = write_frame(near.get(), body, began + std::chrono::milliseconds(300));
    const auto took = std::chrono::steady_clock::now() - began;
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind(), IoErrorKind::TimedOut);
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(20));
    // A deadline already past sends nothing more.
    EXPECT_EQ(write_frame(near.get(), std::string("1"), began).error().kind(), IoErrorKind::TimedOut);
  }
}

// The other-user cases need a second uid: they run as root (as CI does) and drop a forked
// child to `nobody`.
class OtherUserTest : public OwnerPipeTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
    nobody_ = nobody->pw_uid;
    // Others may pass through the temporary folder; the profile directory decides.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec);
  }
  // Runs `body` in a child that has become `nobody`; returns its exit code.
  template <typename F>
  int as_nobody(F&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(65534) != 0 && ::setgid(nobody_) != 0) ::_exit(90);
      if (::setuid(nobody_) != 0) ::_exit(91);
      ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  }
  uid_t nobody_ = 0;
};

// Another user cannot even reach the socket: the profile directory keeps them out.
TEST_F(OtherUserTest, AnotherUserCannotReachTheSocket) {
  auto listener = OwnerPipeListener::create(profile);
  ASSERT_TRUE(listener);
  const int stranger = as_nobody([&] {
    auto connection =
        posix::connect_local_at(AT_FDCWD, profile.path(), std::string(kOwnerSocketName), kOwnerConnectTimeout);
    if (connection) return 2;
    return connection.error().kind() == IoErrorKind::PermissionDenied ? 0 : 3;
  });
  EXPECT_EQ(stranger, 0);
}

// Should one get a connection in all the same (a socket passed on, a directory opened up),
// the owner says nothing to it and serves on.
TEST_F(OtherUserTest, ConnectionFromAnotherUserGetsNothingAndOwnerServesOn) {
  std::filesystem::permissions(profile.path(), std::filesystem::perms::all);
  auto listener = OwnerPipeListener::create(profile);
  ASSERT_TRUE(listener);
  ASSERT_EQ(::chmod(profile.file_path(kOwnerSocketName).c_str(), 0666), 0);
  std::thread owner([&] {
    auto connection = listener->accept();  // skips the stranger, returns ours
    ASSERT_TRUE(connection);
  });
  const int stranger = as_nobody([&] {
    auto connection =
        posix::connect_local_at(AT_FDCWD, profile.path(), std::string(kOwnerSocketName), kOwnerConnectTimeout);
    if (!connection) return 2;
    std::uint8_t byte;
    auto count = posix::read_some(connection->get(), {&byte, 1});
    return count && *count == 0 ? 0 : 3;  // closed without a byte
  });
  EXPECT_EQ(stranger, 0);
  auto client = connect_owner_pipe(profile);
  EXPECT_TRUE(client) << client.error().text();
  owner.join();
}

// A socket of another user in the owner's place (only root could have put it there) is
// refused before a byte is read from it, and nothing is sent to it.
TEST_F(OtherUserTest, ListenerOfAnotherUserIsRefusedBeforeReading) {
  auto bound = raw_listener(profile);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    ::close(report[0]);
    if (::setuid(nobody_) != 0) ::_exit(91);
    // The kernel takes a listener's credentials when it starts to listen.
    if (::listen(bound.fd(), 16) != 0) ::_exit(92);
    (void)!::write(report[1], "l", 1);
    auto connection = bound.accept();
    if (!connection) ::_exit(93);
    (void)posix::write_all(connection->get(), profile.identity().bytes);  // the right identity must not help
    std::uint8_t byte;
    auto count = posix::read_some(connection->get(), {&byte, 1});
    // The end of the stream, or a reset when the client left before the identity arrived.
    (void)!::write(report[1], count && *count > 0 ? "1" : "0", 1);
    ::_exit(0);
  }
  ::close(report[1]);
  char listening = 0;
  ASSERT_EQ(::read(report[0], &listening, 1), 1);
  auto client = connect_owner_pipe(profile);
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::PermissionDenied);
  EXPECT_EQ(client.error().text(), "unexpected named pipe owner");
  char received = 0;
  EXPECT_EQ(::read(report[0], &received, 1), 1);
  EXPECT_EQ(received, '0') << "the client sent something";
  ::close(report[0]);
  int status = 0;
  ::waitpid(squatter, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DetachedSpawnTest, ChildGetsOnlyItsStandardStreams) {
  // The listing of the child's own descriptors: 0, 1, 2 and the one ls opens to read it.
  auto child = posix::spawn_detached_with_stdout_pipe("/bin/ls", {"/proc/self/fd"});
  ASSERT_TRUE(child) << child.error().text();
  EXPECT_EQ(read_all(child->stdout_read.get()), "0\n1\n2\n3\n");
}

TEST(DetachedSpawnTest, ChildRunsInItsOwnSession) {
  auto child = posix::spawn_detached_with_stdout_pipe("/bin/sh", {"-c", "cut -d' ' -f6 /proc/$$/stat; echo $$"});
  ASSERT_TRUE(child);
  const std::string output = read_all(child->stdout_read.get());
  const auto newline = output.find('\n');
  ASSERT_NE(newline, std::string::npos);
  EXPECT_EQ(output.substr(0, newline) + "\n", output.substr(newline + 1));  // session id == its pid
}

TEST(DetachedSpawnTest, RelativeExecutableIsRefused) {
  auto child = posix::spawn_detached_with_stdout_pipe("ls", {});
  ASSERT_FALSE(child);
  EXPECT_EQ(child.error().kind(), IoErrorKind::InvalidInput);
}

}  // namespace
}  // namespace planner
