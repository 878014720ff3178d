/*
 * Tests the locale rules, the process-wide language flag and the labels in both languages. The
 * locale rules are plain functions of their arguments and are tested directly. The flag's first
 * initialisation can happen only once in a process, so those tests run in child processes that
 * report through their exit code. The label tests switch the flag in the test process itself and
 * set it back to English at the end.
 */
#include "model/language.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/ids_exhausted.h"

namespace planner {
namespace {

TEST(LocaleTest, LanguageCodeDecidesRussian) {
  // Whatever follows the first separator is ignored, and both letters may be in either case.
  for (const char* russian : {"ru_RU.UTF-8", "ru", "RU", "Ru", "rU", "ru-RU", "ru.KOI8-R", "ru@modifier"})
    EXPECT_FALSE(locale_text_is_english(russian)) << russian;
  // The code must be exactly two letters, so "rus" and "r" fail. "_ru" has an empty code before
  // its separator, and the empty text counts as English too.
  for (const char* english : {"rus", "russian", "Russian_Russia.1251", "r", "en_US.UTF-8", "C", "uk_UA", "", "_ru"})
    EXPECT_TRUE(locale_text_is_english(english)) << english;
}

TEST(LocaleTest, FirstQualifyingVariableWins) {
  using V = std::optional<std::string>;
  struct Case {
    V lc_all, lc_messages, lang;
    std::string expected;
  };
  // The first qualifying variable wins even if a later one names another language. Bytes that are
  // not UTF-8 are passed over like an empty value, and " ru " comes back with its blanks, as
  // nothing is trimmed.
  const Case cases[] = {
      {V(""), {}, V("ru_RU"), "ru_RU"},
      {V("en_US"), {}, V("ru_RU"), "en_US"},
      {{}, V("ru_RU"), V("en_US"), "ru_RU"},
      {V("\xff\xfe"), {}, V("ru_RU"), "ru_RU"},
      {V(""), V(""), V(""), ""},
      {{}, {}, {}, ""},
      {V(" ru "), {}, {}, " ru "},
  };
  for (const Case& c : cases) EXPECT_EQ(system_locale_text(c.lc_all, c.lc_messages, c.lang), c.expected);
}

// The flag and the locale text are computed once per process, so each case runs in a
// fresh child process started by the death-test machinery.
class LanguageFlagTest : public ::testing::Test {
 protected:
  // The threadsafe style starts the test program again for the child, so its flag is not yet
  // initialised. A plain fork would inherit a flag that earlier tests had already set.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Two distinct nonzero codes, so that neither answer can be mistaken for an ordinary successful
// exit or for the code 1 used below.
int english_as_exit_code() { return is_english() ? 10 : 20; }

TEST_F(LanguageFlagTest, EnvironmentGivesTheFlagOnce) {
  EXPECT_EXIT(
      {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "ru_RU.UTF-8", 1);
        const int first = english_as_exit_code();
        setenv("LANG", "en_US.UTF-8", 1);  // later changes are not seen
        std::exit(first == english_as_exit_code() ? first : 1);
      },
      ::testing::ExitedWithCode(20), "");
  // The empty LC_ALL is skipped, and LC_MESSAGES is asked before LANG, so the result is Russian.
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "", 1);
        setenv("LC_MESSAGES", "ru", 1);
        setenv("LANG", "en_US", 1);
        std::exit(english_as_exit_code());
      },
      ::testing::ExitedWithCode(20), "");
  // With none of the variables set the locale text is empty, which is not "ru", so English is the
  // default.
  EXPECT_EXIT(
      {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
        std::exit(english_as_exit_code());
      },
      ::testing::ExitedWithCode(10), "");
}

TEST_F(LanguageFlagTest, SettingOverridesAndSystemReturnsToTheLocale) {
  // The first apply_language call already fixes the locale text as Russian. Returning to the
  // system setting must therefore give Russian, although LANG names English by then.
  EXPECT_EXIT(
      {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "ru_RU.UTF-8", 1);
        bool ok = apply_language(Language::English) && is_english();
        setenv("LANG", "en_US", 1);
        ok = ok && !apply_language(Language::System) && !is_english();
        ok = ok && !apply_language(Language::Russian);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(LabelsTest, BothLanguages) {
  apply_language(Language::English);
  EXPECT_STREQ(priority_label(Priority::High), "High");
  EXPECT_STREQ(repeat_label(Repeat::Never), "Does not repeat");
  EXPECT_STREQ(accent_label(Accent::Cyan), "Teal");
  EXPECT_STREQ(weekday_short_name()[6], "Sun");
  EXPECT_STREQ(app_title(), "Quenmark");
  EXPECT_STREQ(ids_exhausted_text(), "No more IDs are available in this plan.");
  EXPECT_STREQ(app_feature_label(AppFeature::Search), "Workspace search");
  apply_language(Language::Russian);
  EXPECT_STREQ(priority_label(Priority::High), "Высокий");
  EXPECT_STREQ(repeat_label(Repeat::Never), "Без повтора");
  EXPECT_STREQ(accent_label(Accent::Cyan), "Бирюзовый");
  EXPECT_STREQ(weekday_short_name()[6], "Вс");
  EXPECT_STREQ(app_title(), "Квенмарк");
  EXPECT_STREQ(ids_exhausted_text(), "В плане закончились доступные идентификаторы.");
  // Later tests in this process share the flag, so it does not stay Russian.
  apply_language(Language::English);
}

// Every label of every enumeration has two distinct, non-empty forms.
TEST(LabelsTest, EveryLabelHasBothForms) {
  std::vector<std::function<const char*()>> labels;
  // The counts 3, 6, 4 and 10 repeat the sizes of the enumerations by hand. A new enumerator is
  // tested only once its count is raised here, while the features come from their own list.
  for (int i = 0; i < 3; ++i) labels.push_back([i] { return priority_label(static_cast<Priority>(i)); });
  for (int i = 0; i < 6; ++i) labels.push_back([i] { return repeat_label(static_cast<Repeat>(i)); });
  for (int i = 0; i < 4; ++i) labels.push_back([i] { return interface_font_label(static_cast<InterfaceFont>(i)); });
  for (int i = 0; i < 10; ++i) labels.push_back([i] { return accent_label(static_cast<Accent>(i)); });
  for (AppFeature f : kAllAppFeatures) labels.push_back([f] { return app_feature_label(f); });
  for (std::size_t i = 0; i < 7; ++i) labels.push_back([i] { return weekday_short_name()[i]; });
  for (auto& label : labels) {
    apply_language(Language::Russian);
    const std::string russian = label();
    apply_language(Language::English);
    const std::string english = label();
    EXPECT_FALSE(russian.empty());
    EXPECT_FALSE(english.empty());
    // Equal forms would point to a label left untranslated.
    EXPECT_NE(russian, english);
  }
}

}  // namespace
}  // namespace planner
