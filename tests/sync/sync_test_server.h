/*
 * Starts a server child per SyncTestServer and talks to it in turns: one line of JSON out, one
 * line back. The first line the child prints is a greeting with its port, which the constructor
 * must read before any command is sent. Every later control call goes through command(), which
 * writes, waits in read_line() and checks the reply; state() and log() then unpack what it
 * returns. The certificates come from an earlier run of the same script and are shared by all
 * servers of the process.
 */
#pragma once
// Test support: the loopback HTTPS synchronisation server of tests/sync/sync_server.py run
// as a real child process, driven over its standard input and output, and the test
// certificates it is signed with. Test support only.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codecs/json/document.h"
#include "codecs/json/value.h"
#include "codecs/sync/snapshot_json.h"
#include "records/wire_documents.h"
#include "tests/support/temporary_directory.h"

extern char** environ;

namespace planner::testing {

// The default token of a SyncTestServer. It holds no quote or backslash, so it can also be passed
// to set_tokens().
inline constexpr const char* kTestToken = "test-token_0123456789";

// The path comes from this header's own place in the source tree, so the sources must still be
// there when the test runs.
inline std::string sync_server_script() {
  return (std::filesystem::path(__FILE__).parent_path() / "sync_server.py").string();
}

// The bare name is the fallback, which posix_spawnp looks up on PATH.
inline std::string python_interpreter() {
  return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// Spawns `argv` with standard input and output on the given descriptors (-1: inherited).
inline pid_t spawn_with(const std::vector<std::string>& args, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A descriptor made by dup2 does not inherit close-on-exec, so the child keeps its standard
  // streams while the O_CLOEXEC pipe ends they were copied from close at exec.
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  // argv needs writable char pointers, so the texts are copied; the copy must live until the spawn
  // call has returned.
  std::vector<std::string> storage = args;
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Root A with a leaf for localhost and 127.0.0.1, root B, and a public key; made once per
// test process with the openssl command.
class TestCertificates {
 public:
  // The local static makes the files on the first call, even with several threads, and removes
  // their directory when the process exits.
  static const TestCertificates& get() {
    static const TestCertificates certificates;
    return certificates;
  }
  std::string root_a() const { return dir_.file("root_a.pem"); }
  std::string root_b() const { return dir_.file("root_b.pem"); }
  std::string leaf() const { return dir_.file("leaf.pem"); }
  std::string leaf_key() const { return dir_.file("leaf.key"); }
  std::string root_a_key() const { return dir_.file("root_a.key"); }
  std::string public_key() const { return dir_.file("public_key.pem"); }

 private:
  // dir_ is already built when this body runs, so the script has a directory to write into. A
  // failure is recorded but not retried: later get() calls return the same object.
  TestCertificates() {
    pid_t pid = spawn_with({python_interpreter(), sync_server_script(), "make-certs", dir_.path()}, -1, -1);
    int status = -1;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "could not make the test certificates";
    }
  }
  TemporaryDirectory dir_;
};

// One request as the server logged it.
struct LoggedRequest {
  std::string method;
  // The request target as sent: path and any query.
  std::string target;
  // Name and value pairs in logged order, so a header sent twice keeps both entries.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Seconds on the server's monotonic clock.
  double time = 0;

  // Every value of the header, compared without regard to letter case of the name.
  std::vector<std::string> header(std::string_view name) const {
    std::vector<std::string> values;
    auto lower = [](std::string_view text) {
      std::string out(text);
      for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return out;
    };
    for (const auto& [key, value] : headers) {
      if (lower(key) == lower(name)) values.push_back(value);
    }
    return values;
  }
};

// Gives the first member with that key, or null when there is none or `value` is not an object.
// The pointer leads into `value`, which must outlive it.
inline const json::Value* member(const json::Value& value, std::string_view key) {
  const auto* object = std::get_if<json::Object>(&value.data);
  if (!object) return nullptr;
  for (const auto& [name, inner] : *object) {
    if (name == key) return &inner;
  }
  return nullptr;
}

// Takes null so that it can wrap member() directly; a missing member and one that is not text both
// give an empty string.
inline std::string text_of(const json::Value* value) {
  const auto* text = value ? std::get_if<std::string>(&value->data) : nullptr;
  return text ? *text : std::string();
}

// Two digits make one byte: "4869" gives "Hi". A single digit left at the end is ignored.
inline std::string from_hex(std::string_view hex) {
  std::string out;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  }
  return out;
}

// Owns the child and the parent's two pipe ends. Replies are paired with commands only by their
// order, so calls from several threads must not overlap.
class SyncTestServer {
 public:
  explicit SyncTestServer(std::string token = kTestToken) {
    ::signal(SIGPIPE, SIG_IGN);
    const TestCertificates& certificates = TestCertificates::get();
    int to_child[2];
    int from_child[2];
    // Close-on-exec keeps these ends out of other programs the test starts, which could otherwise
    // hold a pipe open after its owner closed it.
    if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) std::abort();
    pid_ = spawn_with({python_interpreter(), sync_server_script(), "serve", "--cert", certificates.leaf(), "--key",
                       certificates.leaf_key(), "--token", token},
                      to_child[0], from_child[1]);
    ::close(to_child[0]);
    ::close(from_child[1]);
    input_ = to_child[1];
    output_ = from_child[0];
    std::optional<json::Value> hello = parsed(read_line());
    const json::Value* port = hello ? member(*hello, "port") : nullptr;
    const auto* number = port ? std::get_if<json::Number>(&port->data) : nullptr;
    // port_ stays 0 here, and the destructor still ends the child because the constructor returns
    // normally.
    if (!number) {
      ADD_FAILURE() << "the test server did not start";
      return;
    }
    port_ = static_cast<std::uint16_t>(number->u);
  }

  ~SyncTestServer() {
    ::close(input_);
    ::close(output_);
    // The check matters: kill() with -1 would signal every process the user may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  SyncTestServer(const SyncTestServer&) = delete;
  SyncTestServer& operator=(const SyncTestServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }

  // Sends one command (a JSON object's text) and gives the reply; a refused command fails the test.
  json::Value command(const std::string& line) {
    // The newline ends the command, so `line` must not contain one.
    std::string framed = line + "\n";
    if (::write(input_, framed.data(), framed.size()) != static_cast<ssize_t>(framed.size())) {
      ADD_FAILURE() << "the test server is gone";
      return {};
    }
    std::optional<json::Value> reply = parsed(read_line());
    const json::Value* ok = reply ? member(*reply, "ok") : nullptr;
    // Compares type and value together, so the text "true" does not pass for the boolean.
    if (!ok || ok->data != json::Value{true}.data) {
      ADD_FAILURE() << "the test server refused " << line;
      return {};
    }
    return std::move(*reply);
  }

  // Answers for the next requests, one each: a JSON array of answer objects (see the script).
  void script(const std::string& answers) { command(R"({"cmd":"script","answers":)" + answers + "}"); }
  void set_state(const RemoteState& state) {
    command(R"({"cmd":"set_state","state":)" + json::to_json(state, json::Layout::compact) + "}");
  }
  // `reply` must stay a named local, because the pointer from member() leads into it.
  RemoteState state() {
    json::Value reply = command(R"({"cmd":"state"})");
    const json::Value* state = member(reply, "state");
    auto decoded = json::from_json<RemoteState>(state ? json::to_json(*state, json::Layout::compact) : "");
    EXPECT_TRUE(decoded.ok()) << "the server's state does not decode";
    return decoded.ok() ? decoded.value() : RemoteState{};
  }
  // The tokens the server accepts from now on (plain text without quotes or backslashes).
  void set_tokens(const std::vector<std::string>& tokens) {
    // Tokens a and b become "a","b"; an empty vector gives an empty array.
    std::string list;
    for (const std::string& token : tokens) list += (list.empty() ? "\"" : ",\"") + token + "\"";
    command(R"({"cmd":"tokens","tokens":[)" + list + "]}");
  }
  void release() { command(R"({"cmd":"release"})"); }
  void clear_log() { command(R"({"cmd":"clear_log"})"); }
  std::vector<LoggedRequest> log() {
    json::Value reply = command(R"({"cmd":"log"})");
    std::vector<LoggedRequest> requests;
    const json::Value* entries = member(reply, "log");
    const auto* array = entries ? std::get_if<json::Array>(&entries->data) : nullptr;
    if (!array) return requests;
    for (const json::Value& entry : *array) {
      LoggedRequest request;
      request.method = text_of(member(entry, "method"));
      request.target = text_of(member(entry, "target"));
      request.body = from_hex(text_of(member(entry, "body")));
      if (const json::Value* time = member(entry, "time")) {
        if (const auto* number = std::get_if<json::Number>(&time->data)) request.time = number->f;
      }
      if (const auto* headers = std::get_if<json::Array>(&member(entry, "headers")->data)) {
        for (const json::Value& pair : *headers) {
          const auto& items = std::get<json::Array>(pair.data);
          request.headers.emplace_back(std::get<std::string>(items[0].data), std::get<std::string>(items[1].data));
        }
      }
      requests.push_back(std::move(request));
    }
    return requests;
  }

 private:
  static std::optional<json::Value> parsed(const std::optional<std::string>& line) {
    if (!line) return std::nullopt;
    auto value = json::from_json<json::Value>(*line);
    if (!value.ok()) return std::nullopt;
    return std::move(value).value();
  }

  // One line of the server's output, waiting at most 30 seconds.
  std::optional<std::string> read_line() {
    // Set once before the loop, so output arriving in small pieces cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      // The buffer is searched before polling, since an earlier read may already have brought this
      // line and poll would then wait for nothing.
      if (auto end = buffered_.find('\n'); end != std::string::npos) {
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd ready{output_, POLLIN, 0};
      // A timeout or an interrupted poll goes round again, and the deadline check above decides
      // whether to give up.
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      ssize_t got = ::read(output_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffered_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::uint16_t port_ = 0;
  // Bytes read but not yet returned as a line, kept between calls.
  std::string buffered_;
};

}  // namespace planner::testing
