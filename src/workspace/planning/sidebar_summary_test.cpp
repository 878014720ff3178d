/*
 * Checks that one summary call over a task list agrees with the separate functions for the view
 * counts and the tag set, then pins both results with literal values. The helper builds tasks from
 * just the fields that matter here.
 */
#include "workspace/planning/sidebar_summary.h"

#include <gtest/gtest.h>

#include "workspace/planning/list_orders.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2026, 7, 1);

Task task(RecordId id, std::optional<RecordId> project, std::optional<Date> start, std::vector<std::string> tags) {
  Task made;
  made.id = id;
  made.project = project;
  made.start = start;
  made.tags = std::move(tags);
  return made;
}

TEST(SidebarSummaryTest, OnePassGivesTheViewCountsAndTheSortedTags) {
  std::vector<Task> tasks{
      task(1, std::nullopt, std::nullopt, {"home", "x"}), task(2, 7, kToday, {"home", "y"}),
      task(3, 7, Date::ymd(2026, 6, 1), {"work"}),        task(4, 8, Date::ymd(2026, 8, 1), {}),
      task(5, std::nullopt, kToday, {"home", "x", "z"}),
  };
  // Its start and project would add it to the Today and project 7 counts, and "old" to the tags;
  // being in the trash, it must change none of them.
  Task trashed = task(6, 7, kToday, {"old"});
  trashed.trashed = kToday;
  tasks.push_back(trashed);

  const SidebarSummary summary = summarize_for_sidebar(tasks, kToday);
  EXPECT_EQ(summary.today, kToday);
  EXPECT_EQ(summary.counts, count_views(tasks, kToday));
  EXPECT_EQ(summary.tags, collect_sorted_tags(tasks));
  EXPECT_EQ(summary.counts.inbox, 1u);
  // Tasks 2, 3 and 5: a start before kToday counts as today.
  EXPECT_EQ(summary.counts.today, 3u);
  EXPECT_EQ(summary.counts.of(View::project_view(7)), 2u);
  EXPECT_EQ(summary.tags, (std::set<std::string>{"home", "work", "x", "y", "z"}));
}

}  // namespace
}  // namespace planner::workspace
