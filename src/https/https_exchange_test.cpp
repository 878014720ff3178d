/*
 * Runs whole exchanges against a SyncTestServer and checks both the result and the server's log of
 * requests. The fixture writes a token file, points the configuration at the server's origin and
 * trusts root A unless a test names another CA file. Tests then set the server's state or script
 * its answers before calling exchange. The log matters as much as the result, because several
 * failures have to happen before a request is sent.
 */
#include "https/https_exchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codecs/json/document.h"
#include "codecs/sync/snapshot_json.h"
#include "model/language.h"
#include "records/issue_message.h"
#include "sync/shared_snapshot.h"
#include "tests/sync/sync_test_server.h"

namespace planner {
namespace {

using testing::LoggedRequest;
using testing::SyncTestServer;
using testing::TemporaryDirectory;
using testing::TestCertificates;
using testing::write_file;

// Both limits are written out again instead of being taken from ExchangeLimits, so that a changed
// default makes the last test fail.
constexpr std::size_t kStateLimit = 17'825'792;
constexpr std::size_t kAckLimit = 1'024;

// The first title has a non-ASCII letter and quotation marks, so that each round trip also covers
// UTF-8 and JSON escaping.
SyncSnapshot sample_snapshot() {
  Plan plan;
  (void)plan.add_task("Über \"quotes\"", std::nullopt, std::nullopt, false);
  (void)plan.add_task("second", std::nullopt, std::nullopt, false);
  return snapshot_of_plan(plan);
}

// The digit is repeated 32 times to identify the operation: the same digit gives an identical
// write, another digit a different operation with the same content.
SnapshotWrite sample_write(std::uint64_t base, char digit = 'a') {
  return SnapshotWrite{base, std::string(32, digit), sample_snapshot()};
}

ExchangeRequest read_request() { return ReadRequest{sample_snapshot()}; }
ExchangeRequest write_request(std::uint64_t base = 0, char digit = 'a') {
  return WriteRequest{sample_write(base, digit)};
}

ExchangeResult failed(IssueKind kind) { return ExchangeFailed{Issue::of(kind)}; }
ExchangeResult http(std::uint16_t status) { return ExchangeFailed{Issue::http(status)}; }

class HttpsExchangeTest : public ::testing::Test {
 protected:
  // The token is stored with a line ending that must not reach the header; the tests expect the
  // bare token after "Bearer ".
  void SetUp() override { write_file(token_file(), std::string(testing::kTestToken) + "\r\n"); }

  std::string token_file() const { return dir_.file("token"); }

  // The server's origin with the token file and, unless told otherwise, root A as the CA file.
  SyncConfig config(std::optional<std::string> ca_file = TestCertificates::get().root_a()) const {
    return SyncConfig{server_.origin(), token_file(), std::move(ca_file)};
  }

  ExchangeResult exchange(ExchangeRequest request,
                          std::optional<std::string> ca_file = TestCertificates::get().root_a(),
                          const ExchangeLimits& limits = {}) {
    return exchange_snapshot(config(std::move(ca_file)), std::move(request), limits);
  }

  // A CA file made of the named files' contents, in order.
  std::string ca_file_of(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += testing::read_file(part);
    // The counter gives each file its own name, because a test may build several CA files before
    // it uses the first.
    std::string path = dir_.file("ca-" + std::to_string(++ca_files_) + ".pem");
    write_file(path, text);
    return path;
  }

  TemporaryDirectory dir_;
  SyncTestServer server_;
  int ca_files_ = 0;
};

TEST_F(HttpsExchangeTest, ReadSendsOnlyTheTokenAndGivesTheStateWithTheCarriedSnapshot) {
  RemoteState stored{4, sample_snapshot()};
  server_.set_state(stored);
  // The carried snapshot differs from the stored one, so a result that mixed up the two would not
  // compare equal.
  SyncSnapshot carried;
  carried.next_id = 77;
  EXPECT_EQ(exchange(ReadRequest{carried}), ExchangeResult(Fetched{carried, stored}));

  std::vector<LoggedRequest> log = server_.log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].target, "/api/snapshot");
  EXPECT_EQ(log[0].header("Authorization"), std::vector<std::string>{std::string("Bearer ") + testing::kTestToken});
  EXPECT_TRUE(log[0].header("Content-Type").empty());
  EXPECT_EQ(log[0].body, "");
}

TEST_F(HttpsExchangeTest, WriteSendsThePrettyBodyAndARepeatedOperationGetsItsFirstAnswer) {
  // The first write moves the server from revision 0 to 1. The identical write is recognised and
  // gets Written{1} again, while operation 'b' still names base 0, meets revision 1 and conflicts.
  EXPECT_EQ(exchange(write_request(0)), ExchangeResult(Written{1}));
  EXPECT_EQ(exchange(write_request(0)), ExchangeResult(Written{1}));
  EXPECT_EQ(exchange(write_request(0, 'b')), ExchangeResult(WriteConflict{}));
  EXPECT_EQ(server_.state(), (RemoteState{1, sample_snapshot()}));

  std::vector<LoggedRequest> log = server_.log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "PUT");
  EXPECT_EQ(log[0].target, "/api/snapshot");
  EXPECT_EQ(log[0].body, json::to_json(sample_write(0), json::Layout::pretty));
  // The body ends with the closing brace, without a trailing newline.
  EXPECT_EQ(log[0].body.back(), '}');
  EXPECT_EQ(log[0].header("Content-Type"), std::vector<std::string>{"application/json; charset=utf-8"});
  EXPECT_EQ(log[0].header("Authorization"), std::vector<std::string>{std::string("Bearer ") + testing::kTestToken});
  // A repetition is the same operation only if it is sent unchanged, so the two bodies are
  // compared byte for byte.
  EXPECT_EQ(log[1].body, log[0].body);
}

TEST_F(HttpsExchangeTest, StatusesBecomeTheirResults) {
  struct Case {
    bool write;
    const char* answer;
    ExchangeResult expected;
  };
  // Only 200 counts as success: 201 and 204 come back as Http failures, even where the 201 carries
  // a body that would parse. The 401 appears for both kinds of request, since only a write has
  // special results, and only for 400, 409, 413 and 422.
  const Case cases[] = {
      {false, R"({"status":304})", http(304)},
      {false, R"({"status":401,"body":"no"})", http(401)},
      {false, R"({"status":403})", http(403)},
      {false, R"({"status":500,"body":"down"})", http(500)},
      {false, R"({"status":201,"body":"{\"revision\":0}"})", http(201)},
      {false, R"({"status":302,"headers":{"Location":"https://127.0.0.1:1/elsewhere"}})", http(302)},
      {false, R"({"status":307,"headers":{"Location":"/api/snapshot"}})", http(307)},
      {true, R"({"status":400})", WriteRejected{400}},
      {true, R"({"status":413,"body":"too big"})", WriteRejected{413}},
      {true, R"({"status":422})", WriteRejected{422}},
      {true, R"({"status":409})", WriteConflict{}},
      {true, R"({"status":201,"body":"{\"revision\":1}"})", http(201)},
      {true, R"({"status":204})", http(204)},
      {true, R"({"status":301,"headers":{"Location":"/api/snapshot"}})", http(301)},
      {true, R"({"status":401})", http(401)},
      {true, R"({"status":503})", http(503)},
  };
  for (const Case& c : cases) {
    server_.script(std::string("[") + c.answer + "]");
    EXPECT_EQ(exchange(c.write ? write_request() : read_request()), c.expected) << c.answer;
  }
  // Redirects were handed back, not followed.
  EXPECT_EQ(server_.log().size(), std::size(cases));
}

TEST_F(HttpsExchangeTest, ARefusedTokenReadsAsTheTokenMessage) {
  // The server now accepts a different token than the one in the fixture's file.
  server_.set_tokens({"another-token"});
  ExchangeResult result = exchange(read_request());
  ASSERT_EQ(result, http(401));
  // The message depends on the language in force, so it is fixed before the text is compared.
  apply_language(Language::English);
  EXPECT_EQ(issue_message(std::get<ExchangeFailed>(result).issue), "The server rejected the token.");
}

TEST_F(HttpsExchangeTest, BodiesUpToTheLimitAreReadAndAnythingElseIsProtocol) {
  const std::string state = json::to_json(RemoteState{3, sample_snapshot()}, json::Layout::compact);
  // Builds a script of one answer. The body is encoded once more because it sits in the script as
  // a JSON string, and pad_to asks for a body of the given size; the cases at the limit expect the
  // padded text still to parse.
  auto padded = [](const std::string& body, std::size_t size, bool chunked = false) {
    return R"([{"body":)" + json::to_json(body, json::Layout::compact) + R"(,"pad_to":)" + std::to_string(size) +
           (chunked ? R"(,"chunked":true})" : "}") + "]";
  };
  // A body of exactly the limit is still accepted; the next case is one byte longer.
  server_.script(padded(state, kStateLimit));
  EXPECT_EQ(exchange(read_request()), ExchangeResult(Fetched{sample_snapshot(), RemoteState{3, sample_snapshot()}}));
  server_.script(padded(state, kStateLimit + 1));
  EXPECT_EQ(exchange(read_request()), failed(IssueKind::Protocol));
  // A chunked answer announces no length, so the check of the response head cannot catch it and
  // the count kept while the body arrives has to.
  server_.script(padded(state, kStateLimit + 1, true));
  EXPECT_EQ(exchange(read_request()), failed(IssueKind::Protocol));
  // The same pair of sizes for a write, which is held to the much smaller acknowledgement limit.
  server_.script(padded(R"({"revision":9})", kAckLimit));
  EXPECT_EQ(exchange(write_request()), ExchangeResult(Written{9}));
  server_.script(padded(R"({"revision":9})", kAckLimit + 1));
  EXPECT_EQ(exchange(write_request()), failed(IssueKind::Protocol));

  // In order: a null instead of a state, a second value after the first, an unknown field, JSON
  // that breaks off, a transfer cut short although its JSON is complete, and an empty body. Each
  // must give Protocol, which the exchange reports only for a status of 200.
  const char* broken[] = {
      R"({"body":"null"})",
      R"({"body":"{\"revision\":0} {\"revision\":0}"})",
      R"({"body":"{\"revision\":0,\"snapshot\":null,\"extra\":1}"})",
      R"({"body":"{\"revision\":"})",
      R"({"body":"{\"revision\":0}","truncate":true})",
      R"({"body":""})",
  };
  for (const char* answer : broken) {
    server_.script(std::string("[") + answer + "]");
    EXPECT_EQ(exchange(read_request()), failed(IssueKind::Protocol)) << answer;
  }
  // An acknowledgement is also accepted as an array of its fields in order, so [7] reads as
  // revision 7.
  server_.script(R"([{"body":"[7]"}])");
  EXPECT_EQ(exchange(write_request()), ExchangeResult(Written{7}));
  // A revision cannot be negative, so this well-formed JSON still fails to become a WriteAck.
  server_.script(R"([{"body":"{\"revision\":-1}"}])");
  EXPECT_EQ(exchange(write_request()), failed(IssueKind::Protocol));
}

TEST_F(HttpsExchangeTest, OnlyTheCaFilesCertificatesAreTrusted) {
  const TestCertificates& certificates = TestCertificates::get();
  // A server whose state was never set answers with a default RemoteState.
  const Fetched empty{sample_snapshot(), RemoteState{}};
  // Root B is a valid certificate that did not sign the server's, so the file is read without
  // complaint and the handshake fails: Network, not Certificates.
  EXPECT_EQ(exchange(read_request(), ca_file_of({certificates.root_b()})), failed(IssueKind::Network));
  // Root A is found although it comes last, and the public key between the two certificates is
  // skipped.
  EXPECT_EQ(
      exchange(read_request(), ca_file_of({certificates.root_b(), certificates.public_key(), certificates.root_a()})),
      ExchangeResult(empty));
  // The built-in roots do not include the test root, and the environment does not add it.
  setenv("SSL_CERT_FILE", certificates.root_a().c_str(), 1);
  setenv("SSL_CERT_DIR", dir_.path().c_str(), 1);
  setenv("CURL_CA_BUNDLE", certificates.root_a().c_str(), 1);
  EXPECT_EQ(exchange(read_request(), std::nullopt), failed(IssueKind::Network));
  // The environment belongs to the whole process, so the variables are removed before another test
  // can see them.
  unsetenv("SSL_CERT_FILE");
  unsetenv("SSL_CERT_DIR");
  unsetenv("CURL_CA_BUNDLE");
  // Handshakes that failed sent no request.
  EXPECT_EQ(server_.log().size(), 1u);
}

TEST_F(HttpsExchangeTest, UnusableCaFilesAreCertificatesWithoutARequest) {
  const TestCertificates& certificates = TestCertificates::get();
  write_file(dir_.file("empty.pem"), "");
  // Four ways to be unusable: a private key, even beside a good certificate; a well-formed file
  // without a certificate; an empty file; and a file that does not exist.
  const std::string refused[] = {
      ca_file_of({certificates.root_a(), certificates.leaf_key()}),
      ca_file_of({certificates.public_key()}),
      dir_.file("empty.pem"),
      dir_.file("missing.pem"),
  };
  for (const std::string& ca_file : refused) {
    EXPECT_EQ(exchange(read_request(), ca_file), failed(IssueKind::Certificates)) << ca_file;
  }
  EXPECT_TRUE(server_.log().empty());
}

TEST_F(HttpsExchangeTest, UnusableTokensAreCredentialsWithoutARequest) {
  // An empty file, whitespace alone, a space inside the token, a leading UTF-8 byte order mark and
  // a non-ASCII letter. All are refused while the file is read, which is why the log stays empty.
  for (const char* token : {"", " \t\r\n", "two words", "\xEF\xBB\xBFtoken", "caf\xC3\xA9"}) {
    write_file(token_file(), token);
    EXPECT_EQ(exchange(read_request()), failed(IssueKind::Credentials)) << token;
  }
  // A missing token file counts as Credentials too, and for a write as well as a read.
  std::filesystem::remove(token_file());
  EXPECT_EQ(exchange(write_request()), failed(IssueKind::Credentials));
  EXPECT_TRUE(server_.log().empty());
}

TEST_F(HttpsExchangeTest, ProxiesFromTheEnvironmentAreIgnored) {
  // The proxy address has no listener expected on it, so an exchange that obeyed one of these
  // variables would fail instead of reaching the server.
  const char* names[] = {"HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"};
  for (const char* name : names) setenv(name, "http://127.0.0.1:9", 1);
  // An inherited exemption for the loopback address would let the test pass even if proxies were
  // honoured.
  unsetenv("NO_PROXY");
  unsetenv("no_proxy");
  EXPECT_EQ(exchange(read_request()), ExchangeResult(Fetched{sample_snapshot(), RemoteState{}}));
  EXPECT_EQ(exchange(write_request()), ExchangeResult(Written{1}));
  for (const char* name : names) unsetenv(name);
  EXPECT_EQ(server_.log().size(), 2u);
}

TEST_F(HttpsExchangeTest, NoAnswerInTimeABrokenHeadOrNoServerIsNetwork) {
  // One second in place of the default ten keeps the hanging answer from holding up the test run.
  const ExchangeLimits quick{std::chrono::milliseconds(1'000)};
  server_.script(R"([{"hang":true}])");
  EXPECT_EQ(exchange(read_request(), TestCertificates::get().root_a(), quick), failed(IssueKind::Network));
  server_.release();
  server_.script(R"([{"garbage":true}])");
  EXPECT_EQ(exchange(write_request()), failed(IssueKind::Network));

  // No server is expected at this origin, so the connection itself fails.
  SyncConfig nowhere = config();
  nowhere.origin = "https://127.0.0.1:9";
  EXPECT_EQ(exchange_snapshot(nowhere, read_request()), failed(IssueKind::Network));
  // The port is right but the scheme is not: the transfer permits https only, so libcurl turns the
  // URL down before connecting.
  SyncConfig plain = config();
  plain.origin = "http://127.0.0.1:" + std::to_string(server_.port());
  EXPECT_EQ(exchange_snapshot(plain, read_request()), failed(IssueKind::Network));
}

// The transfer comes from the module beside the executable; without a loadable one nothing
// reaches the server and the exchange fails as a connection does.
TEST_F(HttpsExchangeTest, WithoutTheHttpsModuleNothingIsSentAndTheExchangeFailsAsNetwork) {
  server_.set_state(RemoteState{1, sample_snapshot()});
  // Shows first that the exchange works with the real module, so that the failures below can only
  // come from the module path.
  ASSERT_TRUE(std::holds_alternative<Fetched>(exchange(read_request())));
  const std::string not_a_module = dir_.file("quenmark-https.so");
  write_file(not_a_module, "not a shared object");
  // A path with no file, a file that is no shared object, and a bare name. The last is refused
  // because it is not absolute, although a module of that name lies beside the executable.
  for (const std::string& module : {dir_.file("missing.so"), not_a_module, std::string("quenmark-https.so")}) {
    EXPECT_EQ(exchange_snapshot_with(module, config(), read_request()), failed(IssueKind::Network)) << module;
    // Base 1 matches the stored revision, so the write would have been in order had it been sent.
    EXPECT_EQ(exchange_snapshot_with(module, config(), write_request(1)), failed(IssueKind::Network)) << module;
  }
  // The one logged request is the successful read at the start.
  EXPECT_EQ(server_.log().size(), 1u);
}

TEST(ExchangeLimitsTest, AreTheProtocolsOwn) {
  const ExchangeLimits limits;
  EXPECT_EQ(limits.time_limit, std::chrono::seconds(10));
  EXPECT_EQ(limits.state_body_limit, kStateLimit);
  EXPECT_EQ(limits.ack_body_limit, kAckLimit);
}

}  // namespace
}  // namespace planner
