/*
 * Gives tests a real owner on a throwaway profile: built programs run against it, and its plan is
 * read back through a client opened just for that. The data folder, the profile path and the
 * environment all come from one temporary directory, so the programs and the opener meet at the
 * same profile.
 */
#include "workspace/testing/owner_profile.h"

#include "client/owner_client.h"

namespace planner::workspace::testing {

std::optional<Plan> owner_plan_of(const std::string& profile) {
  auto client = OwnerClient::open_at(profile, planner::testing::built_program_path("ferrowin"));
  if (!client.ok()) return std::nullopt;
  auto current = client->desktop();
  if (!current.ok()) return std::nullopt;
  return std::move(current->value);
}

planner::testing::ProgramRun run_program_with(const std::string& program, const std::vector<std::string>& args,
                                              const std::map<std::string, std::string>& env) {
  const planner::testing::TemporaryDirectory scratch;
  return planner::testing::run_program(program, args, env, scratch);
}

// reaper_ is declared after data_, so the folder exists when its path is taken here, and on
// destruction the reaper goes before the folder.
OwnerProfile::OwnerProfile() : reaper_(std::make_unique<planner::testing::OwnerReaper>(data_.file("Ferrowin"))) {}

OwnerProfile::~OwnerProfile() = default;

OwnerOpener OwnerProfile::opener() const {
  return owner_opener_at(profile(), planner::testing::built_program_path("ferrowin"));
}

planner::testing::ProgramRun OwnerProfile::quenmark(const std::vector<std::string>& args) const {
  return run_program_with(planner::testing::built_program_path("quenmark"), args, environment());
}

std::set<pid_t> OwnerProfile::owners() const { return planner::testing::owners_of(profile()); }

}  // namespace planner::workspace::testing
