/*
 * Pins down the text forms the command interface exchanges: record identifiers, error codes and
 * messages, and effect names. Accepted identifiers are parsed and printed back to show that each
 * value has a single spelling. Errors and effects are walked by index alongside their kAll lists,
 * so the tables here must follow the order of those lists.
 */
#include "commands/parse_id.h"

#include <gtest/gtest.h>

#include "commands/command_effect.h"

namespace planner {
namespace {

TEST(ParseIdTest, AcceptsOnlyCanonicalPositiveDecimals) {
  struct Case {
    const char* text;
    std::optional<RecordId> expected;
  };
  // The two values around the 64-bit limit matter most: 18446744073709551615 is the largest that
  // fits, and for one more from_chars reports out of range instead of wrapping to 0.
  const Case cases[] = {
      {"1", 1},
      {"42", 42},
      {"18446744073709551615", kMaxRecordId},
      {"0", std::nullopt},
      {"00", std::nullopt},
      {"+1", std::nullopt},
      {"01", std::nullopt},
      {"-1", std::nullopt},
      {"-0", std::nullopt},
      {"", std::nullopt},
      {"1a", std::nullopt},
      {"a1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\xd9\xa1", std::nullopt},  // ARABIC-INDIC DIGIT ONE
  };
  for (const Case& c : cases) {
    const Result<RecordId, CommandError> parsed = parse_id(c.text);
    if (c.expected) {
      ASSERT_TRUE(parsed.ok()) << '"' << c.text << '"';
      EXPECT_EQ(*parsed, *c.expected);
      // Printing must give back the very input, which works only because signs and leading zeros
      // are refused; if "01" were accepted, it would come back as "1".
      EXPECT_EQ(id_text(*parsed), c.text);
    } else {
      ASSERT_FALSE(parsed.ok()) << '"' << c.text << '"';
      EXPECT_EQ(parsed.error(), CommandError::InvalidId);
    }
  }
  // Text after an embedded NUL is part of the text, not a terminator.
  EXPECT_FALSE(parse_id(std::string_view("1\0", 2)).ok());
}

TEST(CommandErrorTest, CodesAndMessages) {
  struct Case {
    CommandError error;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {CommandError::IdExhausted, "id_exhausted", "plan has exhausted its IDs"},
      {CommandError::InvalidId, "invalid_id", "expected a positive decimal ID"},
      {CommandError::TaskNotFound, "task_not_found", "task not found"},
      {CommandError::ProjectNotFound, "project_not_found", "project not found"},
      {CommandError::EmptyTitle, "empty_title", "enter a task title"},
      {CommandError::InvalidDates, "invalid_dates", "invalid start or deadline"},
      {CommandError::InvalidEstimate, "invalid_estimate", "estimate must be a positive number of minutes"},
      {CommandError::EventCompletion, "event_completion", "events complete automatically"},
      {CommandError::AlreadyCompleted, "already_completed", "task already completed"},
      {CommandError::TaskNotEditable, "task_not_editable", "task cannot be changed in its current state"},
  };
  // A new entry in kAllCommandErrors fails here until a row is added, and stopping at once keeps
  // the loop from indexing past the end of the shorter list.
  ASSERT_EQ(std::size(cases), kAllCommandErrors.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(kAllCommandErrors[i], cases[i].error);
    EXPECT_STREQ(command_error_code(cases[i].error), cases[i].code);
    EXPECT_STREQ(command_error_message(cases[i].error), cases[i].message);
    EXPECT_EQ(command_error_from_code(cases[i].code), cases[i].error);
  }
  EXPECT_STREQ(command_error_name(CommandError::TaskNotEditable), "TaskNotEditable");
  EXPECT_EQ(command_error_from_code("Invalid_id"), std::nullopt);
  EXPECT_EQ(command_error_from_code(""), std::nullopt);
}

TEST(CommandEffectTest, Names) {
  // Listed in the order of kAllCommandEffects; each name is checked in both directions, from value
  // to name and back.
  const char* names[] = {"created", "scheduled", "completed", "occurrence_completed"};
  for (std::size_t i = 0; i < kAllCommandEffects.size(); ++i) {
    EXPECT_STREQ(command_effect_name(kAllCommandEffects[i]), names[i]);
    EXPECT_EQ(command_effect_from_name(names[i]), kAllCommandEffects[i]);
  }
  EXPECT_EQ(command_effect_from_name("Created"), std::nullopt);
}

}  // namespace
}  // namespace planner
