/*
 * Builds the functions that open a channel to the owner; nothing is opened until the returned
 * function is called.
 */
#include "workspace/app/owner_opener.h"

#include <utility>

#include "client/owner_client.h"

namespace planner::workspace {

namespace {

// Passes an error on unchanged; a client becomes a shared, const channel.
Result<SharedOwner, LocalError> shared(Result<OwnerClient, LocalError> opened) {
  if (!opened.ok()) return err(std::move(opened).error());
  return SharedOwner(std::make_shared<const OwnerClient>(std::move(opened).value()));
}

}  // namespace

OwnerOpener default_owner_opener() {
  return [](const StopFlag& closing) { return shared(OwnerClient::open(closing)); };
}

OwnerOpener owner_opener_at(std::string profile_path, std::string executable) {
  // The lambda owns both strings, so it may outlive this call.
  return [profile_path = std::move(profile_path), executable = std::move(executable)](const StopFlag& closing) {
    return shared(OwnerClient::open_at(profile_path, executable, closing));
  };
}

}  // namespace planner::workspace
