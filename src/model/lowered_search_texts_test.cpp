/*
 * Holds the kept lower-cased texts against a direct search of each task: every query is run on
 * every task both ways and the answers must agree. Two direct checks at the end do not depend on
 * that comparison.
 */
#include "model/lowered_search_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "model/task_filters.h"

namespace planner {
namespace {

Task task_with(std::string title, std::string description, std::vector<std::string> tags,
               std::vector<std::string> checklist) {
  Task task;
  task.title = std::move(title);
  task.description = std::move(description);
  task.tags = std::move(tags);
  for (std::string& item : checklist) task.checklist.push_back({std::move(item), false});
  return task;
}

// The kept texts find exactly what a search of each task on its own finds: the same
// lowering, every field, no word across two fields or two tasks.
TEST(LoweredSearchTextsTest, FindsWhatTheSearchOfEachTaskFinds) {
  // Task 3 has only empty text, so it can match nothing but a query without words.
  const std::vector<Task> tasks{
      task_with("Plan the GARDEN", "seeds", {"home"}, {"Buy compost", "Water"}),
      task_with("ΟΔΟΣ ΠΡΟΣ ΤΟ ΣΠΙΤΙ", "", {}, {}),
      task_with("İstanbul trip", "line one\nLINE two", {"URGENT", "работа"}, {}),
      task_with("", "", {}, {}),
      // Invalid UTF-8 is searched as it is.
      task_with("broken \xff\xfe TEXT", "Ещё ОДНА", {}, {"третий ШАГ"}),
      task_with("seeds home", "", {}, {}),
  };
  const LoweredSearchTexts lowered(tasks);
  ASSERT_EQ(lowered.size(), tasks.size());
  // "gardenseeds", "homebuy" and "tripline" join the end of one field to the start of the next,
  // and "oneline" skips a line break inside a field. The empty and blank queries split into no
  // words.
  const std::vector<std::string> queries{
      "garden compost", "gardenseeds", "denseeds",  "homebuy", "water",  "οδος σπιτι", "οδοσ",    "İSTANBUL",
      "istanbul",       "oneline",     "two",       "urgent",  "РАБОТА", "\xff",       "text",    "ещё шаг",
      "seeds",          "homeseeds",   "waterplan", "",        "  ",     "ТРЕТИЙ",     "tripline"};
  for (const std::string& query : queries) {
    const std::string lower = to_unicode_lower(query);
    const std::vector<std::string> words = split_unicode_white_space(lower);
    for (std::size_t i = 0; i < tasks.size(); ++i)
      EXPECT_EQ(lowered.matches(i, words), task_matches_search(tasks[i], lower)) << query << " in task " << i;
  }
  // Greek sigma has two lower-case forms, so this holds only if ΠΡΟΣ and Προς are lowered to the
  // same ending.
  EXPECT_TRUE(lowered.matches(1, split_unicode_white_space(to_unicode_lower("Προς"))));
  // The word stands in task 0, outside the slice of task 5.
  EXPECT_FALSE(lowered.matches(5, split_unicode_white_space("garden")));
}

}  // namespace
}  // namespace planner
