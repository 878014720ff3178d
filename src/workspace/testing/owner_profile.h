#pragma once
// Tests against a real owner: a fresh data folder (LOCALAPPDATA) whose profile is served by
// an owner started from the built ferrowin, the built quenmark run against it, and every
// owner of the profile killed when the test ends.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "local/testing/owner_processes.h"
#include "local/testing/temporary_directory.h"
#include "workspace/workspace_owner.h"

namespace planner::workspace::testing {

// The path of a program built beside the tests.
std::string built_program(const std::string& name);

struct ProgramOutcome {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `args` and the test's environment changed by `env` (an empty value
// removes a variable), waiting up to a minute.
ProgramOutcome run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env);

class OwnerProfile {
 public:
  OwnerProfile();
  ~OwnerProfile();
  OwnerProfile(const OwnerProfile&) = delete;
  OwnerProfile& operator=(const OwnerProfile&) = delete;

  // The data folder (LOCALAPPDATA) and the profile directory in it.
  const std::string& data_folder() const { return data_.path(); }
  std::string profile() const { return data_.file("Ferrowin"); }
  // LOCALAPPDATA pointing at the data folder.
  std::map<std::string, std::string> environment() const { return {{"LOCALAPPDATA", data_.path()}}; }

  // An opener for this profile that starts owners from the built ferrowin.
  OwnerOpener opener() const;
  // Runs the built quenmark against this profile.
  ProgramOutcome quenmark(const std::vector<std::string>& args) const;
  // The live owners of the profile.
  std::set<pid_t> owners() const;
  void kill_owners() const { reaper_->kill_all(); }

 private:
  planner::testing::TemporaryDirectory data_;
  std::unique_ptr<planner::testing::OwnerReaper> reaper_;
};

}  // namespace planner::workspace::testing
