/*
 * Adapts OwnerClient to the OwnerChannel interface: each call goes to the client, and value_of
 * reduces its reply to the bare value or the LocalError. Callers get the adapter from
 * open_owner_channel, which fails with the client's own error when the client cannot be opened.
 */
#include "local/client/owner_channel.h"

#include <utility>

#include "local/client/owner_client.h"

namespace planner::cli {

namespace {

// The reply is taken by value so that its error or its value can be moved out instead of copied.
template <typename T>
Result<T, LocalError> value_of(OwnerReply<T> reply) {
  if (!reply.ok()) return err(std::move(reply).error());
  return std::move(reply).value().value;
}

class ClientChannel final : public OwnerChannel {
 public:
  explicit ClientChannel(OwnerClient client) : client_(std::move(client)) {}

  Result<CommandResult, LocalError> execute(const Command& command, Date today) override {
    return value_of(client_.execute(command, today));
  }
  Result<QueryResult, LocalError> query(const Query& query, Date today) override {
    return value_of(client_.query(query, today));
  }
  Result<SyncReview, LocalError> review(const std::optional<PairTarget>& target) override {
    return value_of(client_.review(target));
  }
  Status<LocalError> resolve(const PairChoice& choice) override { return value_of(client_.resolve(choice)); }

 private:
  OwnerClient client_;
};

}  // namespace

Result<std::unique_ptr<OwnerChannel>, LocalError> open_owner_channel() {
  auto client = OwnerClient::open();
  if (!client.ok()) return err(std::move(client).error());
  // The pointer is converted to the base type here because the result holds a unique_ptr to
  // OwnerChannel, not to ClientChannel.
  return std::unique_ptr<OwnerChannel>(std::make_unique<ClientChannel>(std::move(client).value()));
}

}  // namespace planner::cli
