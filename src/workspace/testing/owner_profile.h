#pragma once
// Tests against a real owner: a fresh data folder (LOCALAPPDATA) whose profile is served by
// an owner started from the built ferrowin, the built quenmark run against it, and every
// owner of the profile killed when the test ends.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_directory.h"
#include "workspace/app/owner_opener.h"

namespace planner::workspace::testing {

// Runs `program` with `args` and the test's environment changed by `env` (an empty value
// removes a variable) to its end, collecting its output in a scratch folder of its own.
planner::testing::ProgramRun run_program_with(const std::string& program, const std::vector<std::string>& args,
                                              const std::map<std::string, std::string>& env);

// The plan the owner of the profile directory holds now, read by a client of its own
// (starting an owner from the built ferrowin when none runs); none when that fails.
std::optional<Plan> owner_plan_of(const std::string& profile);

class OwnerProfile {
 public:
  OwnerProfile();
  ~OwnerProfile();
  OwnerProfile(const OwnerProfile&) = delete;
  OwnerProfile& operator=(const OwnerProfile&) = delete;

  // The data folder (LOCALAPPDATA) and the profile directory in it.
  std::string data_folder() const { return data_.path().string(); }
  std::string profile() const { return data_.file("Ferrowin"); }
  // LOCALAPPDATA pointing at the data folder.
  std::map<std::string, std::string> environment() const { return {{"LOCALAPPDATA", data_.path().string()}}; }

  // An opener for this profile that starts owners from the built ferrowin.
  OwnerOpener opener() const;
  // Runs the built quenmark against this profile.
  planner::testing::ProgramRun quenmark(const std::vector<std::string>& args) const;
  // The live owners of the profile.
  std::set<pid_t> owners() const;
  void kill_owners() const { reaper_->kill_all(); }

 private:
  planner::testing::TemporaryDirectory data_;
  std::unique_ptr<planner::testing::OwnerReaper> reaper_;
};

}  // namespace planner::workspace::testing
