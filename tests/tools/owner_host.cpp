// owner_host: the local owner and its clients as separate processes, for tests.
//
//   owner_host --local-owner DIR
//       Runs the owner of DIR. OWNER_HOST_WAIT_LIMIT_MS shortens the Wait limit,
//       OWNER_HOST_REQUEST_LIMIT_MS the time a connection has to send its request,
//       OWNER_HOST_REPLY_LIMIT_MS the time it has to take its reply.
//   owner_host create DIR OWNER_EXE TAG COUNT [THREADS]
//       Sends COUNT Execute creates titled TAG-0 .. TAG-<COUNT-1> from THREADS threads
//       (default 1) and prints one line per request: "ok TITLE SEQUENCE ID" or
//       "err TITLE KIND".
//   owner_host wait DIR OWNER_EXE
//       Reads the owner's marker and generation, prints "waiting", sends one Wait and prints
//       "released SEQUENCE GENERATION" (or "err KIND").
//   owner_host info DIR OWNER_EXE
//       Prints the owner's process id (starting an owner when none runs).
//   owner_host soak-client DIR OWNER_EXE TAG COUNT SEED
//       Sends COUNT random requests (creates titled TAG-<i>, inbox queries, completions of
//       tasks it created) and prints "created TITLE ID", "completed ID" or "err KIND" for
//       each create or completion.
//   owner_host dying-owner DIR
//       Listens as DIR's owner, prints "listening", closes the first connection before
//       writing the identity and exits half a second later, as a killed owner goes away.
//   owner_host fake-owner DIR
//       Listens as DIR's owner and answers Info; at the first other request prints
//       "received KIND" and hangs until killed, leaving that request unanswered.
// Exit status 0, or 1 when the client could not be opened, 2 for a usage error.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "client/owner_client.h"
#include "commands/command.h"
#include "commands/query.h"
#include "owner/clock/clock_thread.h"
#include "owner/owner_process.h"
#include "platform/process_info.h"
#include "platform/unix_socket.h"
#include "profile/owner_frames.h"
#include "profile/owner_pipe.h"
#include "profile/profile_identity.h"

namespace {

using namespace planner;

std::mutex output_lock;

void say(const std::string& line) {
  std::lock_guard lock(output_lock);
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

OwnerOptions options_from_environment() {
  OwnerOptions options;
  if (const char* limit = std::getenv("OWNER_HOST_WAIT_LIMIT_MS"))
    options.limits.wait_limit = std::chrono::milliseconds(std::strtoll(limit, nullptr, 10));
  if (const char* limit = std::getenv("OWNER_HOST_REQUEST_LIMIT_MS"))
    options.limits.read_limit = std::chrono::milliseconds(std::strtoll(limit, nullptr, 10));
  if (const char* limit = std::getenv("OWNER_HOST_REPLY_LIMIT_MS"))
    options.limits.reply_limit = std::chrono::milliseconds(std::strtoll(limit, nullptr, 10));
  return options;
}

int run_owner(const std::vector<std::string>& args) {
  auto ran = run_owner_if_requested(args, options_from_environment());
  if (!ran.ok()) {
    std::fprintf(stderr, "%s\n", ran.error().display().c_str());
    return 1;
  }
  return 0;
}

int creates(const OwnerClient& client, const std::string& tag, int count, int threads) {
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int i = next++; i < count; i = next++) {
        const std::string title = tag + "-" + std::to_string(i);
        auto reply = client.execute(Command{Command::Create{title, {}, {}, {}, {}}}, local_now().date);
        if (reply.ok())
          say("ok " + title + " " + std::to_string(reply->marker.sequence) + " " + reply->value.task.id);
        else
          say("err " + title + " " + local_error_kind_name(reply.error().kind()));
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return 0;
}

int soak_client(const OwnerClient& client, const std::string& tag, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> created;
  for (int i = 0; i < count; ++i) {
    const Date today = local_now().date;
    const unsigned choice = random() % 4;
    if (choice == 2) {
      (void)client.query(Query{Query::Inbox{}}, today);
    } else if (choice == 3 && !created.empty()) {
      const std::string id = created[random() % created.size()];
      auto reply = client.execute(Command{Command::Complete{id}}, today);
      if (reply.ok())
        say("completed " + id);
      else
        say(std::string("err ") + local_error_kind_name(reply.error().kind()));
    } else {
      const std::string title = tag + "-" + std::to_string(i);
      auto reply = client.execute(Command{Command::Create{title, {}, {}, {}, {}}}, today);
      if (reply.ok()) {
        created.push_back(reply->value.task.id);
        say("created " + title + " " + reply->value.task.id);
      } else {
        say(std::string("err ") + local_error_kind_name(reply.error().kind()));
      }
    }
  }
  return 0;
}

int wait_once(const OwnerClient& client) {
  auto plan = client.desktop();
  auto status = client.sync_status();
  if (!plan.ok() || !status.ok()) return 1;
  say("waiting");
  auto released = client.wait(Changes{plan->marker, status->value.generation});
  if (!released.ok()) {
    say(std::string("err ") + local_error_kind_name(released.error().kind()));
    return 0;
  }
  say("released " + std::to_string(released->marker.sequence) + " " + std::to_string(released->value));
  return 0;
}

int dying_owner(const std::string& directory) {
  auto profile = profile_directory_identity(directory);
  if (!profile.ok()) return 1;
  auto listener = posix::LocalListener::bind_at(profile->fd(), profile->path(), std::string(kOwnerSocketName));
  if (!listener.ok()) return 1;
  say("listening");
  auto connection = listener->accept();
  if (!connection.ok()) return 1;
  connection->reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return 0;
}

int fake_owner(const std::string& directory) {
  auto profile = profile_directory_identity(directory);
  if (!profile.ok()) return 1;
  auto listener = OwnerPipeListener::create(*profile);
  if (!listener.ok()) return 1;
  say("listening");
  for (;;) {
    auto connection = listener->accept();
    if (!connection.ok()) return 1;
    auto request = read_framed_request(connection->get());
    if (!request.ok()) return 1;
    if (request->kind() == Request::Kind::Info) {
      auto reply = encode_reply(OwnerReply<std::uint32_t>(Versioned<std::uint32_t>{{}, 1}));
      if (reply.ok()) (void)write_frame(connection->get(), *reply);
      continue;
    }
    say("received " + std::string(request_kind_name(request->kind())));
    for (;;) ::pause();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.size() >= 2 && args[1] == "--local-owner") return run_owner(args);
  if (args.size() == 3 && args[1] == "fake-owner") return fake_owner(args[2]);
  if (args.size() == 3 && args[1] == "dying-owner") return dying_owner(args[2]);
  if (args.size() < 4) return 2;
  auto client = OwnerClient::open_at(args[2], args[3]);
  // A soak kills owners at any moment, the one being started included: try again.
  for (int attempt = 0; !client.ok() && args[1] == "soak-client" && attempt < 200; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    client = OwnerClient::open_at(args[2], args[3]);
  }
  if (!client.ok()) {
    std::fprintf(stderr, "%s\n", client.error().display().c_str());
    return 1;
  }
  if (args[1] == "info") {
    auto info = client->info();
    if (!info.ok()) return 1;
    say(std::to_string(info->value));
    return 0;
  }
  if (args[1] == "wait") return wait_once(*client);
  if (args[1] == "soak-client" && args.size() == 7)
    return soak_client(*client, args[4], std::atoi(args[5].c_str()),
                       static_cast<unsigned>(std::strtoul(args[6].c_str(), nullptr, 10)));
  if (args[1] == "create" && args.size() >= 6)
    return creates(*client, args[4], std::atoi(args[5].c_str()), args.size() >= 7 ? std::atoi(args[6].c_str()) : 1);
  return 2;
}
