/*
 * Tests the quick entry parser from whole lines down to single tokens. Two helpers carry most of
 * it: one expects success and returns the task, the other expects failure and returns the problem.
 * The tables then pin down three things: which tokens are read and which stay in the title, which
 * malformed tokens are refused, and which failure is reported when a line holds several. The last
 * test switches the language flag that the messages depend on.
 */
#include "model/quick_entry.h"

#include <gtest/gtest.h>

#include "model/language.h"

namespace planner {
namespace {

const Date kDay = Date::ymd(2025, 12, 31);
using Problem = QuickEntryProblem;

// On an unexpected failure this records the message and returns an empty task, so the calling test
// goes on to its other checks.
Task parsed(std::string_view text, std::string_view duration = "", Task draft = {}) {
  auto result = parse_quick_entry(std::move(draft), kDay, text, duration);
  EXPECT_TRUE(result.ok()) << text << ": " << (result.ok() ? "" : result.error().message);
  return result.ok() ? std::move(result).value() : Task{};
}

Problem problem(std::string_view text, std::string_view duration = "", Task draft = {}) {
  auto result = parse_quick_entry(std::move(draft), kDay, text, duration);
  EXPECT_FALSE(result.ok()) << text;
  // The fallback is only there to return something. A case that expects NoTitle still fails on a
  // successful parse, through the check above.
  return result.ok() ? Problem::NoTitle : result.error().problem;
}

TEST(QuickEntryTest, TheCardHintReadsAsTitleTagTimeAndEstimate) {
  Task draft;
  draft.id = 7;
  draft.project = 3;
  draft.priority = Priority::High;
  // The old title and start are filled in to show that they are replaced, while id, project and
  // priority must survive. Comparing whole tasks also catches any other field that changes.
  draft.title = "replaced";
  draft.start = Date::ymd(2020, 1, 1);
  const Task task = parsed("Task title #tag @16:00 t25m", "", draft);
  Task expected = draft;
  expected.title = "Task title";
  expected.tags = {"tag"};
  expected.time = TimeOfDay::hms(16, 0);
  expected.reminder = true;
  expected.start = kDay;
  expected.estimate_minutes = 25;
  EXPECT_EQ(task, expected);
}

TEST(QuickEntryTest, WhiteSpaceSeparatesTokensAndLeavesNoEmptyWords) {
  // The no-break and ideographic spaces separate words like plain ones, and each run of white
  // space becomes one space in the title.
  EXPECT_EQ(parsed("  buy   milk\tnow\u00a0today\u3000 ").title, "buy milk now today");
  EXPECT_EQ(parsed("\u2028one\u0085two\n").title, "one two");
}

TEST(QuickEntryTest, TagsAreAddedOnceAndKeepTheDraftsTags) {
  Task draft;
  draft.tags = {"home", "x"};
  // The draft's tags come first, then new ones in order of first appearance. "#home" is already
  // there, but "#Home" differs in case and is added.
  EXPECT_EQ(parsed("#a #a #b word #home #Home", "", draft).tags,
            (std::vector<std::string>{"home", "x", "a", "b", "Home"}));
}

// Token by token: which ones are read, and which stay in the title as words.
TEST(QuickEntryTest, TokenShapes) {
  // A row with `word` true expects the token to stay in the title; otherwise it must vanish from
  // the title and set the time or the estimate.
  struct Case {
    const char* token;
    std::optional<TimeOfDay> time;
    std::optional<std::uint32_t> estimate;
    bool word;
  };
  const Case cases[] = {
      {"#", {}, {}, true},
      {"@", {}, {}, true},
      {"tm", {}, {}, true},
      {"@home", {}, {}, true},
      {"@9am", {}, {}, true},
      {"@:30", {}, {}, true},
      {"t5min", {}, {}, true},
      {"T5M", {}, {}, true},
      {"t5", {}, {}, true},
      {"5m", {}, {}, true},
      {"t-5m", {}, {}, true},
      {"t+5m", {}, {}, true},
      {"x@9:00", {}, {}, true},
      {"@9:5", TimeOfDay::hms(9, 5), {}, false},
      {"@09:05", TimeOfDay::hms(9, 5), {}, false},
      {"@0:0", TimeOfDay::hms(0, 0), {}, false},
      {"@23:59", TimeOfDay::hms(23, 59), {}, false},
      {"t5m", {}, 5, false},
      {"t007m", {}, 7, false},
      {"t4294967295m", {}, 4294967295u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // The leading word supplies a title, without which a token that is read would fail as NoTitle.
    const Task task = parsed(std::string("word ") + c.token);
    EXPECT_EQ(task.title, c.word ? std::string("word ") + c.token : "word");
    EXPECT_EQ(task.time, c.time);
    EXPECT_EQ(task.reminder, c.time.has_value());
    EXPECT_EQ(task.estimate_minutes, c.estimate);
  }
  EXPECT_EQ(parsed("# @ tm @home word").title, "# @ tm @home word");
}

TEST(QuickEntryTest, MalformedTokensAreRefused) {
  struct Case {
    const char* text;
    Problem problem;
  };
  // These tokens pass the shape test and fail on their value, except the last three lines, which
  // have no title word. 4294967312 is 2^32 + 16, so hours that wrapped at 32 bits would be taken
  // for 16:00. 4294967296 is one more than the largest estimate.
  const Case cases[] = {
      {"word @24:00", Problem::BadTime},
      {"word @16:00:00", Problem::BadTime},
      {"word @16:00pm", Problem::BadTime},
      {"word @16:60", Problem::BadTime},
      {"word @016:00", Problem::BadTime},
      {"word @16:000", Problem::BadTime},
      {"word @16:", Problem::BadTime},
      {"word @1:-1", Problem::BadTime},
      {"word @1::1", Problem::BadTime},
      {"word @4294967312:00", Problem::BadTime},
      {"word t0m", Problem::BadDuration},
      {"word t4294967296m", Problem::BadDuration},
      {"word t99999999999999999999999m", Problem::BadDuration},
      {"word t5m t10m", Problem::SecondDuration},
      {"word @9:00 @10:00", Problem::SecondTime},
      {"word @9:00 @99:99", Problem::SecondTime},
      {"#tag @16:00", Problem::NoTitle},
      {"", Problem::NoTitle},
      {" \t ", Problem::NoTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(problem(c.text), c.problem);
  }
}

TEST(QuickEntryTest, TheFirstFailureInTextOrderWinsThenTitleThenDurationText) {
  struct Case {
    const char* text;
    const char* duration;
    Problem problem;
  };
  // Each line but the last holds at least two failures. In "t5m t0m @9:00 @9:00" the zero duration
  // is reported as a second one, since repetition is tested before the value, and the repeated
  // time is never reached.
  const Case cases[] = {
      {"@25:00", "", Problem::BadTime},           // before the missing title
      {"@25:00 t0m word", "", Problem::BadTime},  // left to right
      {"t0m @25:00 word", "", Problem::BadDuration},
      {"t5m t0m @9:00 @9:00", "", Problem::SecondDuration},
      {"@9:00 @9:bad t5m t6m", "", Problem::SecondTime},  // a second time, well formed or not
      {"#tag", "abc", Problem::NoTitle},                  // the title before the duration text
      {"word", "abc", Problem::BadDuration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(problem(c.text, c.duration), c.problem);
  }
}

TEST(QuickEntryTest, ADraftThatHasATimeRefusesTheFirstStartTime) {
  Task draft;
  draft.time = TimeOfDay::hms(8, 0);
  EXPECT_EQ(problem("word @9:00", "", draft), Problem::SecondTime);
  // The token is not even read once a time exists, so its bad minutes do not matter.
  EXPECT_EQ(problem("word @9:nonsense", "", draft), Problem::SecondTime);
  // Without a start-time token the draft's time stays and turns the reminder on.
  const Task task = parsed("word", "", draft);
  EXPECT_EQ(task.time, TimeOfDay::hms(8, 0));
  EXPECT_TRUE(task.reminder);
}

TEST(QuickEntryTest, DurationTextReplacesTheTokenAndMustBeAPlainNumber) {
  // The duration text wins over a valid token: 45, not 25.
  EXPECT_EQ(parsed("word t25m", "  45 ").estimate_minutes, 45u);
  EXPECT_EQ(parsed("word", "+45").estimate_minutes, 45u);
  EXPECT_EQ(parsed("word", "\u00a045\t").estimate_minutes, 45u);
  // The valid token is no fallback: a bad duration text fails the whole entry. The last value is
  // written in full-width digits, which are not ASCII.
  for (const char* bad : {"45m", "0", "+0", "-5", "+", "++5", "4 5", "4294967296", "0x10", "４５"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(problem("word t25m", bad), Problem::BadDuration);
  }
}

TEST(QuickEntryTest, ReminderAndEstimateFollowTheTextNotTheDraft) {
  Task draft;
  // Both draft values must be dropped, because the line has neither a time nor a duration.
  draft.reminder = true;
  draft.estimate_minutes = 90;
  const Task task = parsed("word", "", draft);
  EXPECT_FALSE(task.reminder);
  EXPECT_EQ(task.estimate_minutes, std::nullopt);
}

TEST(QuickEntryTest, MessagesFollowTheLanguageFlag) {
  apply_language(Language::English);
  auto english = parse_quick_entry({}, kDay, "#only", "");
  ASSERT_FALSE(english.ok());
  EXPECT_EQ(english.error().message, "Enter a title.");
  EXPECT_EQ(std::string(quick_entry_message(Problem::BadDuration)),
            "Enter a duration in whole minutes greater than zero.");
  EXPECT_EQ(std::string(quick_entry_message(Problem::BadTime)), "Enter the time as HH:MM.");
  EXPECT_EQ(std::string(quick_entry_message(Problem::SecondTime)), "Enter one start time.");
  EXPECT_EQ(std::string(quick_entry_message(Problem::SecondDuration)), "Enter one duration.");
  apply_language(Language::Russian);
  // "@9" has no colon and is just a title word, so the failure comes from the duration text "0".
  auto russian = parse_quick_entry({}, kDay, "word @9", "0");
  ASSERT_FALSE(russian.ok());
  EXPECT_EQ(russian.error().message, "Введите длительность в целых минутах больше нуля.");
  EXPECT_EQ(std::string(quick_entry_message(Problem::BadTime)), "Введите время в формате ЧЧ:ММ.");
  // Leaves the flag at English for tests that run later in the same process.
  apply_language(Language::English);
}

}  // namespace
}  // namespace planner
