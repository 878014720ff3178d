#include "sync/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

// An environment holding exactly the given variables.
Environment environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

const Issue kConfig = Issue::of(IssueKind::Config);

TEST(SyncOriginTest, AcceptedUrlsGiveTheirOrigin) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const Case cases[] = {
      {"https://Sync.Example.COM:443/", "https://sync.example.com"},
      {"https://sync.example.com", "https://sync.example.com"},
      {"https://sync.example.com/", "https://sync.example.com"},
      {"HTTPS://sync.example.com", "https://sync.example.com"},
      {"https://Sync.Example.COM:8443/", "https://sync.example.com:8443"},
      {"https://sync.example.com:08443", "https://sync.example.com:8443"},
      {"https://sync.example.com:0443", "https://sync.example.com"},
      {"https://[2001:DB8::1]:8443", "https://[2001:db8::1]:8443"},
      {"https://[::1]", "https://[::1]"},
      {"https://10.0.0.1:1", "https://10.0.0.1:1"},
      {"https://h:65535", "https://h:65535"},
  };
  for (const Case& c : cases) {
    auto config = parse_sync_origin(c.url, "/tokens/t", std::nullopt);
    ASSERT_TRUE(config.ok()) << c.url;
    EXPECT_EQ(config->origin, c.origin) << c.url;
  }
}

TEST(SyncOriginTest, RefusedUrlsGiveConfig) {
  const char* refused[] = {
      "http://sync.example.com",
      "ftp://sync.example.com",
      "https://user@sync.example.com",
      "https://user:secret@sync.example.com",
      "https://sync.example.com/api",
      "https://sync.example.com//",
      "https://sync.example.com?x=1",
      "https://sync.example.com/?",
      "https://sync.example.com?",
      "https://sync.example.com#top",
      "https://sync.example.com/#",
      "https://sync.example.com:",
      "https://sync.example.com:0",
      "https://sync.example.com:65536",
      "https://sync.example.com:99999999999999999999",
      "https://sync.example.com:44a",
      "https://:8443",
      "https://",
      "https:///",
      "sync.example.com",
      "sync.example.com:443",
      "",
      " https://sync.example.com",
      "https://sync example.com",
      "https://sync.example.com/ ",
      "https://[::1",
      "https://[::1]x",
      "https://host]",
      "https://sync.\xC3\xA9xample.com",
      "://sync.example.com",
      "1https://sync.example.com",
  };
  for (const char* url : refused) {
    auto config = parse_sync_origin(url, "/tokens/t", std::nullopt);
    ASSERT_FALSE(config.ok()) << url;
    EXPECT_EQ(config.error(), kConfig) << url;
  }
}

TEST(SyncOriginTest, PathsBecomeAbsoluteAndEmptyOnesAreRefused) {
  std::string cwd = std::filesystem::current_path().string();
  auto config = parse_sync_origin("https://h", "secrets/token", std::string_view("ca/roots.pem"));
  ASSERT_TRUE(config.ok());
  EXPECT_EQ(config->token_file, cwd + "/secrets/token");
  EXPECT_EQ(config->ca_file, cwd + "/ca/roots.pem");

  auto without_ca = parse_sync_origin("https://h", "/t", std::nullopt);
  ASSERT_TRUE(without_ca.ok());
  EXPECT_EQ(without_ca->ca_file, std::nullopt);

  EXPECT_FALSE(parse_sync_origin("https://h", "", std::nullopt).ok());
  EXPECT_FALSE(parse_sync_origin("https://h", "/t", std::string_view("")).ok());
}

TEST(SyncConfigFromEnvTest, TheThreeStates) {
  EXPECT_TRUE(sync_config_from_env(environment({})).is_off());
  EXPECT_TRUE(sync_config_from_env(environment({{"QUENMARK_CA_CERT", "/ca.pem"}})).is_off());

  const std::map<std::string, std::string> refused[] = {
      {{"QUENMARK_TOKEN_FILE", "/t"}},
      {{"QUENMARK_SYNC_URL", "https://h"}},
      {{"QUENMARK_SYNC_URL", ""}, {"QUENMARK_TOKEN_FILE", "/t"}},
      {{"QUENMARK_SYNC_URL", "https://h"}, {"QUENMARK_TOKEN_FILE", ""}},
      {{"QUENMARK_SYNC_URL", "https://h\xFF"}, {"QUENMARK_TOKEN_FILE", "/t"}},
      {{"QUENMARK_SYNC_URL", "https://h"}, {"QUENMARK_TOKEN_FILE", "/t"}, {"QUENMARK_CA_CERT", ""}},
  };
  for (const auto& values : refused) {
    SyncSetting setting = sync_config_from_env(environment(values));
    ASSERT_NE(setting.issue(), nullptr);
    EXPECT_EQ(*setting.issue(), kConfig);
    EXPECT_EQ(setting.origin(), std::nullopt);
  }

  SyncSetting configured = sync_config_from_env(environment(
      {{"QUENMARK_SYNC_URL", "https://H:8443/"}, {"QUENMARK_TOKEN_FILE", "/t\xFF"}, {"QUENMARK_CA_CERT", "/ca"}}));
  ASSERT_NE(configured.config(), nullptr);
  EXPECT_EQ(*configured.config(), (SyncConfig{"https://h:8443", "/t\xFF", "/ca"}));
}

class SyncFilesTest : public ::testing::Test {
 protected:
  SyncConfig config_with(const std::string& token_bytes) {
    std::ofstream(dir_.file("token"), std::ios::binary) << token_bytes;
    return SyncConfig{"https://h", dir_.file("token"), std::nullopt};
  }
  testing::TemporaryDirectory dir_;
};

TEST_F(SyncFilesTest, TokenIsTrimmedAndChecked) {
  auto token = read_sync_token(config_with("  abc.DEF-123\r\n"));
  ASSERT_TRUE(token.ok());
  EXPECT_EQ(token.value(), "abc.DEF-123");
  auto nbsp = read_sync_token(config_with("\xC2\xA0tok\xE3\x80\x80"));
  ASSERT_TRUE(nbsp.ok());
  EXPECT_EQ(nbsp.value(), "tok");

  const Issue credentials = Issue::of(IssueKind::Credentials);
  for (const std::string& bad :
       {std::string(" \n\t"), std::string(""), std::string("to ken"), std::string("\xEF\xBB\xBFtoken"),
        std::string("tok\xFF"), std::string("t\x01k"), std::string("t\xC3\xA9k")}) {
    auto refused = read_sync_token(config_with(bad));
    ASSERT_FALSE(refused.ok()) << bad;
    EXPECT_EQ(refused.error(), credentials);
  }
  EXPECT_FALSE(read_sync_token(SyncConfig{"https://h", dir_.file("missing"), std::nullopt}).ok());
  EXPECT_FALSE(read_sync_token(SyncConfig{"https://h", dir_.path(), std::nullopt}).ok());
}

TEST_F(SyncFilesTest, FilesOverTheLimitAreRefusedUnread) {
  std::string at_limit(kSyncFileLimit, 'a');
  EXPECT_TRUE(read_sync_token(config_with(at_limit)).ok());
  EXPECT_EQ(read_sync_token(config_with(at_limit + "a")).error(), Issue::of(IssueKind::Credentials));
  EXPECT_EQ(read_sync_token(SyncConfig{"https://h", "/dev/zero", std::nullopt}).error(),
            Issue::of(IssueKind::Credentials));

  const Issue certificates = Issue::of(IssueKind::Certificates);
  EXPECT_EQ(read_sync_ca_file(SyncConfig{"https://h", "/t", "/dev/zero"}).error(), certificates);
  EXPECT_EQ(read_sync_ca_file(SyncConfig{"https://h", "/t", dir_.file("missing.pem")}).error(), certificates);
  std::ofstream(dir_.file("roots.pem"), std::ios::binary) << "-----BEGIN CERTIFICATE-----\n";
  auto bytes = read_sync_ca_file(SyncConfig{"https://h", "/t", dir_.file("roots.pem")});
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), "-----BEGIN CERTIFICATE-----\n");
  EXPECT_EQ(read_sync_ca_file(SyncConfig{"https://h", "/t", std::nullopt}).value(), std::nullopt);
}

TEST_F(SyncFilesTest, APipeOrDeviceIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0600), 0);
  // No process ever writes to the pipe: a blocking open would never return.
  EXPECT_EQ(read_sync_token(SyncConfig{"https://h", dir_.file("fifo"), std::nullopt}).error(),
            Issue::of(IssueKind::Credentials));
  EXPECT_EQ(read_sync_ca_file(SyncConfig{"https://h", "/t", dir_.file("fifo")}).error(),
            Issue::of(IssueKind::Certificates));
  EXPECT_EQ(read_sync_token(SyncConfig{"https://h", "/dev/null", std::nullopt}).error(),
            Issue::of(IssueKind::Credentials));
}

}  // namespace
}  // namespace planner
