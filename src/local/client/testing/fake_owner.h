#pragma once
// For tests: an owner channel that records what it is sent and answers with set replies.

#include <optional>
#include <vector>

#include "local/client/owner_channel.h"

namespace planner::cli::testing {

class FakeOwner : public OwnerChannel {
 public:
  Result<CommandResult, LocalError> execute(const Command& command, Date today) override {
    commands.push_back(command);
    dates.push_back(today);
    if (error) return err(*error);
    return command_result;
  }
  Result<QueryResult, LocalError> query(const Query& query, Date today) override {
    queries.push_back(query);
    dates.push_back(today);
    if (error) return err(*error);
    return query_result;
  }
  Result<SyncReview, LocalError> review(const std::optional<PairTarget>& target) override {
    reviews.push_back(target);
    if (error) return err(*error);
    return sync_review;
  }
  Status<LocalError> resolve(const PairChoice& choice) override {
    resolutions.push_back(choice);
    if (error) return err(*error);
    return Unit{};
  }

  // Every operation fails with this error when it is set.
  std::optional<LocalError> error;
  CommandResult command_result;
  QueryResult query_result{std::vector<TaskInfo>{}};
  SyncReview sync_review;

  std::vector<Command> commands;
  std::vector<Query> queries;
  std::vector<Date> dates;
  std::vector<std::optional<PairTarget>> reviews;
  std::vector<PairChoice> resolutions;
};

}  // namespace planner::cli::testing
