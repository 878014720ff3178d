/*
 * Turns one typed line into a task. The text is split at Unicode white space and each token is
 * sorted by its shape alone; parse_quick_entry then reads tags, a time and an estimate into the
 * draft and gathers the rest as title words. A token with the right shape but a bad value is an
 * error, not a title word. The digit readers serve both the tokens and the separate duration text.
 */
#include "model/quick_entry.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "model/language.h"

namespace planner {

namespace {

// Compares with ASCII digits only, so the bytes of a full-width digit do not count.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

// A run of ASCII digits as an unsigned 32-bit number; absent when it does not fit.
std::optional<std::uint32_t> read_u32_digits(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so the 64-bit value cannot wrap however long the run is. 4294967296
    // is refused at its last digit.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// One or two digits, at most `most`.
std::optional<std::uint32_t> read_clock_field(std::string_view digits, std::uint32_t most) {
  // With at most two digits the read below cannot fail, which is why its result is used unchecked.
  // "016" is refused here for its length.
  if (digits.empty() || digits.size() > 2 || !all_digits(digits)) return std::nullopt;
  const std::uint32_t value = *read_u32_digits(digits);
  if (value > most) return std::nullopt;
  return value;
}

enum class TokenKind { Tag, StartTime, Duration, Word };

// Looks at shape, not value: "@9am" has no colon and stays a word, while "@9:am" is a start time
// that fails later.
TokenKind classify(std::string_view token) {
  if (token.size() > 1 && token[0] == '#') return TokenKind::Tag;
  if (token.size() > 1 && token[0] == '@' && is_digit(token[1]) && token.find(':', 1) != std::string_view::npos)
    return TokenKind::StartTime;
  // The size test demands something between the two letters, so a bare "tm" is a word.
  if (token.size() > 2 && token.front() == 't' && token.back() == 'm' && all_digits(token.substr(1, token.size() - 2)))
    return TokenKind::Duration;
  return TokenKind::Word;
}

Err<QuickEntryError> failure(QuickEntryProblem problem) {
  return err(QuickEntryError{problem, quick_entry_message(problem)});
}

}  // namespace

const char* quick_entry_message(QuickEntryProblem problem) {
  switch (problem) {
    case QuickEntryProblem::NoTitle:
      return bilingual("Введите название.", "Enter a title.");
    case QuickEntryProblem::SecondTime:
      return bilingual("Укажите одно время.", "Enter one start time.");
    case QuickEntryProblem::BadTime:
      return bilingual("Введите время в формате ЧЧ:ММ.", "Enter the time as HH:MM.");
    case QuickEntryProblem::SecondDuration:
      return bilingual("Укажите одну длительность.", "Enter one duration.");
    case QuickEntryProblem::BadDuration:
      return bilingual("Введите длительность в целых минутах больше нуля.",
                       "Enter a duration in whole minutes greater than zero.");
  }
  return "";
}

std::optional<TimeOfDay> read_hours_minutes(std::string_view text) {
  // Splits at the first colon, so "16:00:00" leaves "00:00" as its minutes and is refused.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto hours = read_clock_field(text.substr(0, colon), 23);
  const auto minutes = read_clock_field(text.substr(colon + 1), 59);
  if (!hours || !minutes) return std::nullopt;
  return TimeOfDay::hms(*hours, *minutes);
}

std::optional<std::uint32_t> read_minutes_text(std::string_view text) {
  // Drops a single plus only: "+" leaves nothing and "++5" leaves "+5", and both are refused.
  const std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
  return all_digits(digits) ? read_u32_digits(digits) : std::nullopt;
}

Result<Task, QuickEntryError> parse_quick_entry(Task draft, Date day, std::string_view text,
                                                std::string_view duration_text) {
  std::vector<std::string> title_words;
  std::optional<std::uint32_t> estimate;
  for (std::string& token : split_unicode_white_space(text)) {
    switch (classify(token)) {
      case TokenKind::Tag: {
        std::string tag = token.substr(1);
        // The comparison is exact, case included, and covers the tags the draft came with.
        if (std::find(draft.tags.begin(), draft.tags.end(), tag) == draft.tags.end())
          draft.tags.push_back(std::move(tag));
        break;
      }
      case TokenKind::StartTime: {
        // A time already in the draft counts as the first one. Testing before reading makes a
        // malformed second time a SecondTime, not a BadTime.
        if (draft.time) return failure(QuickEntryProblem::SecondTime);
        draft.time = read_hours_minutes(std::string_view(token).substr(1));
        if (!draft.time) return failure(QuickEntryProblem::BadTime);
        break;
      }
      case TokenKind::Duration: {
        if (estimate) return failure(QuickEntryProblem::SecondDuration);
        estimate = read_u32_digits(std::string_view(token).substr(1, token.size() - 2));
        // Zero is refused here as validate_plan would refuse a plan holding such a task.
        if (!estimate || *estimate == 0) return failure(QuickEntryProblem::BadDuration);
        break;
      }
      case TokenKind::Word:
        title_words.push_back(std::move(token));
        break;
    }
  }
  // Comes after the loop, so a bad token is reported before a missing title.
  if (title_words.empty()) return failure(QuickEntryProblem::NoTitle);

  std::string title;
  for (const std::string& word : title_words) {
    if (!title.empty()) title += ' ';
    title += word;
  }
  draft.title = std::move(title);
  draft.start = day;
  // Set from the time alone; the draft's own reminder is overwritten.
  draft.reminder = draft.time.has_value();

  // Blank text counts as no text and leaves the token's estimate in force. Otherwise it replaces
  // the token: "t25m" with "45" gives 45.
  const std::string duration = trim_unicode(duration_text);
  if (!duration.empty()) {
    const auto minutes = read_minutes_text(duration);
    if (!minutes || *minutes == 0) return failure(QuickEntryProblem::BadDuration);
    estimate = minutes;
  }
  // Assigned even when absent, which clears an estimate the draft had.
  draft.estimate_minutes = estimate;
  return draft;
}

}  // namespace planner
