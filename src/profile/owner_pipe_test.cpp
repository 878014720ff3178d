#include "profile/owner_pipe.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/process_spawn.h"

namespace planner {
namespace {

// A fresh identity per test, so parallel test processes never share a name.
ProfileIdentityBytes unique_identity() {
  static std::atomic<int> counter{0};
  ProfileIdentityBytes identity{};
  const auto pid = static_cast<std::uint32_t>(::getpid());
  const auto n = static_cast<std::uint32_t>(counter++);
  for (int i = 0; i < 4; ++i) identity[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pid >> (8 * i));
  for (int i = 0; i < 4; ++i) identity[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(n >> (8 * i));
  identity[23] = 0xab;
  return identity;
}

std::string read_all(int fd) {
  std::string text;
  std::uint8_t buffer[512];
  for (;;) {
    auto count = posix::read_some(fd, buffer);
    if (!count || *count == 0) return text;
    text.append(reinterpret_cast<const char*>(buffer), *count);
  }
}

TEST(OwnerPipeNameTest, UidAndIdentityInLowercaseHex) {
  ProfileIdentityBytes identity{};
  identity[0] = 0x01;
  identity[1] = 0xa0;
  identity[23] = 0xff;
  EXPECT_EQ(owner_pipe_name(identity, 1000), "quenmark-1000-01a0" + std::string(42, '0') + "ff");
}

TEST(OwnerPipeTest, ConnectionReceivesIdentityThenFramesTravel) {
  const auto identity = unique_identity();
  auto listener = OwnerPipeListener::create(identity);
  ASSERT_TRUE(listener) << listener.error().text();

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
  auto client = connect_owner_pipe(identity);
  ASSERT_TRUE(client) << client.error().text();
  ASSERT_TRUE(write_frame(client->get(), std::string("\"Info\"")));
  auto length = read_frame_length(client->get());
  ASSERT_TRUE(length);
  EXPECT_EQ(*length, 13u);
  EXPECT_EQ(read_all(client->get()), "{\"Ok\":\"Info\"}");
  owner.join();
}

TEST(OwnerPipeTest, SecondListenerIsRefusedAsAddressInUse) {
  const auto identity = unique_identity();
  auto first = OwnerPipeListener::create(identity);
  ASSERT_TRUE(first);
  auto second = OwnerPipeListener::create(identity);
  ASSERT_FALSE(second);
  EXPECT_TRUE(is_address_in_use(second.error()));
}

TEST(OwnerPipeTest, NoOwnerIsConnectionRefused) {
  auto client = connect_owner_pipe(unique_identity());
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::ConnectionRefused);
}

TEST(OwnerPipeTest, OwnerOfAnotherProfileIsRefused) {
  const auto identity = unique_identity();
  auto raw = posix::LocalListener::bind(owner_pipe_name(identity, ::geteuid()));
  ASSERT_TRUE(raw);
  std::thread impostor([&] {
    auto connection = raw->accept();
    ASSERT_TRUE(connection);
    ProfileIdentityBytes other = identity;
    other[5] ^= 1;
    (void)posix::write_all(connection->get(), other);
    std::uint8_t byte;
    (void)posix::read_some(connection->get(), {&byte, 1});
  });
  auto client = connect_owner_pipe(identity);
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::InvalidData);
  EXPECT_EQ(client.error().text(), "named pipe belongs to a different profile");
  impostor.join();
}

TEST(OwnerPipeTest, ShortIdentityIsUnexpectedEof) {
  const auto identity = unique_identity();
  auto raw = posix::LocalListener::bind(owner_pipe_name(identity, ::geteuid()));
  ASSERT_TRUE(raw);
  std::thread impostor([&] {
    auto connection = raw->accept();
    ASSERT_TRUE(connection);
    (void)posix::write_all(connection->get(), std::span<const std::uint8_t>(identity.data(), 10));
  });
  auto client = connect_owner_pipe(identity);
  impostor.join();
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::UnexpectedEof);
  EXPECT_EQ(client.error().text(), "failed to fill whole buffer");
}

// The other-user cases need a second uid: they run as root (as CI does) and drop a forked
// child to `nobody`.
class OtherUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
    nobody_ = nobody->pw_uid;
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

TEST_F(OtherUserTest, ConnectionFromAnotherUserGetsNothingAndOwnerServesOn) {
  const auto identity = unique_identity();
  auto listener = OwnerPipeListener::create(identity);
  ASSERT_TRUE(listener);
  const std::string name = listener->name();
  std::thread owner([&] {
    auto connection = listener->accept();  // skips the stranger, returns ours
    ASSERT_TRUE(connection);
  });
  const int stranger = as_nobody([&] {
    auto connection = posix::connect_local(name, kOwnerConnectTimeout);
    if (!connection) return 2;
    std::uint8_t byte;
    auto count = posix::read_some(connection->get(), {&byte, 1});
    return count && *count == 0 ? 0 : 3;  // closed without a byte
  });
  EXPECT_EQ(stranger, 0);
  auto client = connect_owner_pipe(identity);
  EXPECT_TRUE(client) << client.error().text();
  owner.join();
}

TEST_F(OtherUserTest, ListenerOfAnotherUserIsRefusedBeforeReading) {
  const auto identity = unique_identity();
  const std::string name = owner_pipe_name(identity, ::geteuid());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    if (::setuid(nobody_) != 0) ::_exit(91);
    auto listener = posix::LocalListener::bind(name);
    const char flag = listener ? 'y' : 'n';
    (void)!::write(ready[1], &flag, 1);
    if (!listener) ::_exit(2);
    auto connection = listener->accept();
    (void)posix::write_all(connection->get(), identity);  // even the right identity must not help
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char flag = 0;
  ASSERT_EQ(::read(ready[0], &flag, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(flag, 'y');
  auto client = connect_owner_pipe(identity);
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
  ASSERT_FALSE(client);
  EXPECT_EQ(client.error().kind(), IoErrorKind::PermissionDenied);
  EXPECT_EQ(client.error().text(), "unexpected named pipe owner");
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
