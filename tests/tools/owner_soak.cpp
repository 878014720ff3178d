// owner_soak OWNER_HOST [SEED]
// A bounded kill soak of the local owner: several client processes send random commands
// while the owner is killed at random moments (the next request starts a new one). At the
// end every acknowledged create is in the plan exactly once, every acknowledged completion
// holds, no title is there twice, and every profile file parses. Prints what failed and
// exits 1; exits 0 when all holds.

#include <signal.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/owner_client.h"
#include "owner/state/owner_state_loading.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"

namespace {

using namespace planner;
using namespace planner::testing;

// 8 rounds of 3 clients with 30 requests each make 720 requests, against 24 kill moments.
constexpr int kRounds = 8;
constexpr int kClients = 3;
constexpr int kRequestsPerClient = 30;
constexpr int kKillsPerRound = 3;

int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "owner_soak: %s\n", what.c_str());
  ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string host = argv[1];
  const unsigned seed = argc >= 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20260415u;
  std::printf("owner_soak: seed %u\n", seed);
  // One generator gives both the clients' seeds and the pauses before kills, so the order of draws
  // matters. The printed seed repeats those numbers, but not which request a kill lands on: that
  // depends on scheduling.
  std::mt19937 random(seed);

  TemporaryDirectory temp;
  const std::string profile = temp.path().string() + "/profile";
  OwnerReaper reaper(profile);

  // Only creates reported as done. An error proves nothing either way, since the owner may have
  // died before or after saving.
  std::set<std::string> acknowledged_titles;
  // Holds a title for each index, also where the client picks a query or a completion instead, so
  // it is an upper bound on the creates.
  std::set<std::string> attempted_titles;
  std::set<std::string> completed_ids;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> clients;
    std::vector<std::string> outputs;
    for (int c = 0; c < kClients; ++c) {
      // Unique per round and client: r2c1 sends titles between r2c1-0 and r2c1-29, so a title
      // found twice means one create was applied twice.
      const std::string tag = "r" + std::to_string(round) + "c" + std::to_string(c);
      outputs.push_back(temp.file(tag));
      clients.push_back(start_program(
          host, {"soak-client", profile, host, tag, std::to_string(kRequestsPerClient), std::to_string(random())},
          outputs.back()));
      for (int i = 0; i < kRequestsPerClient; ++i) attempted_titles.insert(tag + "-" + std::to_string(i));
    }
    for (int kill = 0; kill < kKillsPerRound; ++kill) {
      // Waits 20 to 199 ms. SIGKILL cannot be caught, so an owner gets no chance to finish a
      // write; if none is running, this kill hits nothing.
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 180));
      for (pid_t owner : owners_of(profile)) ::kill(owner, SIGKILL);
    }
    // Output is read only after its client has exited, so it is complete, and waiting for all of
    // them keeps rounds from overlapping.
    for (std::size_t c = 0; c < clients.size(); ++c) {
      if (const int status = wait_for_exit(clients[c]); status != 0)
        fail("client " + outputs[c] + " ended with " + std::to_string(status) + " after:\n" + read_file(outputs[c]));
      std::istringstream lines(read_file(outputs[c]));
      for (std::string line; std::getline(lines, line);) {
        // Two fields are enough: "created r0c1-4 17" yields the title, "completed 17" the id.
        // Lines starting with "err" match neither and are passed over.
        std::istringstream fields(line);
        std::string outcome, first;
        fields >> outcome >> first;
        if (outcome == "created") acknowledged_titles.insert(first);
        if (outcome == "completed") completed_ids.insert(first);
      }
    }
  }

  auto client = OwnerClient::open_at(profile, host);
  if (!client.ok()) {
    fail("no owner at the end: " + client.error().display());
    return 1;
  }
  auto plan = client->desktop();
  if (!plan.ok()) {
    fail("no plan at the end: " + plan.error().display());
    return 1;
  }
  std::map<std::string, int> titles;
  // Points into plan->value.tasks, which must stay unchanged while the map is in use. Keys are
  // text because the clients print ids as text.
  std::map<std::string, const Task*> by_id;
  for (const Task& task : plan->value.tasks) {
    ++titles[task.title];
    by_id[std::to_string(task.id)] = &task;
  }
  for (const auto& [title, count] : titles) {
    if (count != 1) fail(title + " is there " + std::to_string(count) + " times");
    if (!attempted_titles.contains(title)) fail(title + " was never sent");
  }
  for (const std::string& title : acknowledged_titles)
    if (!titles.contains(title)) fail("acknowledged " + title + " is missing");
  // No soak client reopens a task, so an acknowledged completion must still hold at the end.
  for (const std::string& id : completed_ids) {
    auto found = by_id.find(id);
    if (found == by_id.end() || !found->second->completed) fail("acknowledged completion of #" + id + " is missing");
  }

  // Every profile file parses, whatever moment the kills hit.
  reaper.kill_all();
  if (auto read = read_plan_file(profile + "/workspace.json"); !read.ok())
    fail("workspace.json: " + read.error().display());
  auto directory = profile_directory_identity(profile);
  if (!directory.ok()) {
    fail("profile directory: " + directory.error().text());
  } else {
    if (auto fields = read_sync_fields(*directory); !fields.ok())
      fail("workspace.json synchronisation fields: " + fields.error().display());
    // A missing sync.json is no failure; it is read only when present.
    if (std::filesystem::exists(profile + "/sync.json")) {
      if (auto journal = json_owner_file_codec().read_journal(*directory); !journal.ok())
        fail("sync.json: " + journal.error().display());
    }
  }
  std::printf("owner_soak: %zu acknowledged creates, %zu completions, %zu tasks, %d failures\n",
              acknowledged_titles.size(), completed_ids.size(), plan->value.tasks.size(), failures);
  return failures == 0 ? 0 : 1;
}
