#include "workspace/app/draft_base.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace planner::workspace {
namespace {

// A stored version that counts its copies: following the plan compares it where it lies.
struct CountedVersion {
  int value = 0;
  static inline int copies = 0;

  explicit CountedVersion(int v) : value(v) {}
  CountedVersion(const CountedVersion& other) : value(other.value) { ++copies; }
  CountedVersion& operator=(const CountedVersion& other) {
    value = other.value;
    ++copies;
    return *this;
  }
  bool operator==(const CountedVersion& other) const { return value == other.value; }
};

TEST(DraftBase, FollowsWhileTheRecordIsStoredAsItsBaseVersionWithoutCopyingIt) {
  const Marker confirmed{};
  const CountedVersion one(1);
  const CountedVersion two(2);
  // The base version, the version stored now, whether the base follows.
  const std::vector<std::tuple<std::optional<int>, const CountedVersion*, bool>> table = {
      {1, &one, true},
      {1, &two, false},
      {1, nullptr, false},
      {std::nullopt, nullptr, true},
      {std::nullopt, &one, false},
  };
  for (const auto& [base_value, stored, follows] : table) {
    FormBase<CountedVersion> base;
    if (base_value) base.version.emplace(*base_value);
    CountedVersion::copies = 0;
    follow_when_unchanged(base, std::optional<Marker>(confirmed), stored);
    EXPECT_EQ(base.marker.has_value(), follows) << base_value.value_or(-1);
    EXPECT_EQ(CountedVersion::copies, 0);
  }
}

}  // namespace
}  // namespace planner::workspace
