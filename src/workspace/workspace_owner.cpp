/*
 * Puts an OwnerClient behind the WorkspaceOwner interface and supplies the openers that create it.
 * Making an opener connects to nothing; each call of it opens a client, which becomes a shared
 * handle, or returns the error. Requests on the handle go straight to the client.
 */
#include "workspace/workspace_owner.h"

#include <utility>

namespace planner::workspace {

namespace {

class ClientOwner final : public WorkspaceOwner {
 public:
  explicit ClientOwner(OwnerClient client) : client_(std::move(client)) {}

  OwnerReply<Plan> desktop() const override { return client_.desktop(); }
  OwnerReply<SyncStatus> sync_status() const override { return client_.sync_status(); }
  OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const override {
    return client_.save_snapshot(based_on, plan);
  }
  OwnerReply<std::uint64_t> wait(const Changes& seen) const override { return client_.wait(seen); }
  OwnerReply<Unit> sync_now() const override { return client_.sync_now(); }
  OwnerReply<Unit> resolve(const PairChoice& choice) const override { return client_.resolve(choice); }
  OwnerReply<Plan> copy(const PairChoice& choice) const override { return client_.copy(choice); }

 private:
  // Const, so jobs sharing the handle can call only the client's const methods.
  const OwnerClient client_;
};

Result<SharedOwner, LocalError> shared(Result<OwnerClient, LocalError> opened) {
  if (!opened.ok()) return err(std::move(opened).error());
  return SharedOwner(std::make_shared<ClientOwner>(std::move(opened).value()));
}

}  // namespace

OwnerOpener default_owner_opener() {
  return [] { return shared(OwnerClient::open()); };
}

OwnerOpener owner_opener_at(std::string profile_path, std::string executable) {
  // The lambda owns both strings, so it can run after this function has returned, and more than
  // once.
  return [profile_path = std::move(profile_path), executable = std::move(executable)] {
    return shared(OwnerClient::open_at(profile_path, executable));
  };
}

}  // namespace planner::workspace
