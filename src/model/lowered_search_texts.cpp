/*
 * Joins the lower-cased fields of a list of tasks into one string and notes where each task ends,
 * so a later query only looks for substrings. A SearchQuery lowers and splits its text once, then
 * asks the kept texts or, without a usable set, the task itself. Indexes refer to the list the
 * texts were built from.
 */
#include "model/lowered_search_texts.h"

#include <algorithm>

#include "base/text.h"
#include "model/task_filters.h"

namespace planner {

LoweredSearchTexts::LoweredSearchTexts(const std::vector<Task>& tasks) {
  ends_.reserve(tasks.size());
  // Lowering keeps the length of nearly all text: room for it all, grown once.
  std::size_t room = 0;
  for (const Task& task : tasks)
    for (std::size_t i = 0; i < search_field_count(task); ++i) room += search_field(task, i).size() + 1;
  text_.reserve(room);
  for (const Task& task : tasks) {
    for (std::size_t i = 0; i < search_field_count(task); ++i) {
      append_unicode_lower(text_, search_field(task, i));
      text_ += '\n';
    }
    ends_.push_back(text_.size());
  }
}

bool LoweredSearchTexts::matches(std::size_t index, const std::vector<std::string>& words) const {
  // A task starts where the one before it ends: with ends_ {5, 9}, task 1 is the 4 bytes from 5.
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  const std::string_view fields = std::string_view(text_).substr(begin, ends_[index] - begin);
  // With no words this is true for every task.
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return fields.find(word) != std::string_view::npos; });
}

SearchQuery::SearchQuery(std::string_view text, const LoweredSearchTexts* lowered, std::size_t task_count)
    : words_(split_unicode_white_space(to_unicode_lower(text))),
      lowered_(lowered && lowered->size() == task_count ? lowered : nullptr) {}

bool SearchQuery::matches(std::size_t index, const Task& task) const {
  return lowered_ ? lowered_->matches(index, words_) : task_matches_search_words(task, words_);
}

}  // namespace planner
