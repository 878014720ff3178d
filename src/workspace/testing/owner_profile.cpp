#include "workspace/testing/owner_profile.h"

#include "tests/core/run_program.h"

namespace planner::workspace::testing {

std::string built_program(const std::string& name) { return planner::testing::built_program_path(name); }

ProgramOutcome run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env) {
  planner::testing::TemporaryDirectory outputs;
  const std::string out_path = outputs.file("stdout");
  const std::string err_path = outputs.file("stderr");
  ProgramOutcome outcome;
  const pid_t pid = planner::testing::start_program(program, args, out_path, env, err_path);
  if (pid > 0) outcome.exit_status = planner::testing::wait_for_exit(pid, std::chrono::seconds(60));
  outcome.out = planner::testing::read_file(out_path);
  outcome.err = planner::testing::read_file(err_path);
  return outcome;
}

OwnerProfile::OwnerProfile() : reaper_(std::make_unique<planner::testing::OwnerReaper>(data_.file("Ferrowin"))) {}

OwnerProfile::~OwnerProfile() = default;

OwnerOpener OwnerProfile::opener() const { return owner_opener_at(profile(), built_program("ferrowin")); }

ProgramOutcome OwnerProfile::quenmark(const std::vector<std::string>& args) const {
  return run_program(built_program("quenmark"), args, environment());
}

std::set<pid_t> OwnerProfile::owners() const { return planner::testing::owners_of(profile()); }

}  // namespace planner::workspace::testing
