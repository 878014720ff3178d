#include "platform/huge_pages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace planner::posix {
namespace {

constexpr const char* kMadvise = "always [madvise] never\n";

// The program starts again only where huge pages go to memory that asks, and only when its
// settings leave the heaps' use of them open; whatever else they hold is kept.
TEST(HugePagesTest, TheSettingsAskOnlyWhereTheSystemWaitsToBeAsked) {
  struct Case {
    std::optional<std::string> settings;
    const char* mode;
    std::optional<std::string> asked;
  };
  const Case cases[] = {
      {std::nullopt, kMadvise, "glibc.malloc.hugetlb=1"},
      {"", kMadvise, "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", kMadvise, "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", kMadvise, std::nullopt},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", kMadvise, std::nullopt},
      {std::nullopt, "[always] madvise never\n", std::nullopt},
      {std::nullopt, "always madvise [never]\n", std::nullopt},
      {std::nullopt, "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(settings_asking_for_huge_pages(c.settings, c.mode), c.asked)
        << c.settings.value_or("(none)") << " " << c.mode;
}

}  // namespace
}  // namespace planner::posix
