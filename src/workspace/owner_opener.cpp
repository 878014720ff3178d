/*
 * Makes functions that open an OwnerClient when called, wrapping an opened client in a shared
 * pointer to const and passing an error on.
 */
#include "workspace/owner_opener.h"

#include <utility>

#include "local/client/owner_client.h"

namespace planner::workspace {

namespace {

Result<SharedOwner, LocalError> shared(Result<OwnerClient, LocalError> opened) {
  if (!opened.ok()) return err(std::move(opened).error());
  return SharedOwner(std::make_shared<const OwnerClient>(std::move(opened).value()));
}

}  // namespace

OwnerOpener default_owner_opener() {
  return [] { return shared(OwnerClient::open()); };
}

OwnerOpener owner_opener_at(std::string profile_path, std::string executable) {
  // The opener owns both strings and does not move them out, so it can be called repeatedly.
  return [profile_path = std::move(profile_path), executable = std::move(executable)] {
    return shared(OwnerClient::open_at(profile_path, executable));
  };
}

}  // namespace planner::workspace
