// The plan_probe program reads each plan type from every byte source and writes it back
// byte for byte; a reading error is printed with its position and exit status 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "codecs/plan/plan_codec_test_support.h"

namespace planner::plan_json {
namespace {

// Each test runs the separate plan_probe program through run_probe and judges it by the outcome
// that comes back, an exit status and the text sent to standard output. One test feeds in good
// fixtures and expects the same bytes back; the other writes a faulty plan to a temporary
// directory and expects the error text. The status starts at -1, which no normal exit can give, so
// a program that failed to start cannot pass as a success.
struct ProbeOutcome {
  int status = -1;
  std::string output;
};

std::filesystem::path probe_program() {
  // Beside the test binary unless the test runner names the build directory.
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  return (dir ? std::filesystem::path(dir) : std::filesystem::read_symlink("/proc/self/exe").parent_path()) /
         "plan_probe";
}

// The shell runs the command. The options stay unquoted so that a string such as "--compact
// --source file" splits into separate arguments, and the input file arrives on standard input.
ProbeOutcome run_probe(std::string_view type, const std::filesystem::path& input, std::string_view options) {
  const std::string command = probe_program().string() + " read " + std::string(type) + " " + std::string(options) +
                              " < '" + input.string() + "'";
  ProbeOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  // Appending exactly n bytes keeps any zero bytes, and reading to the end before pclose lets the
  // program finish writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // A child ended by a signal has no exit code, so it is reported as -1.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::filesystem::path testdata(std::string_view name) {
  return std::filesystem::path(__FILE__).parent_path() / "testdata" / name;
}

TEST(PlanProbe, EveryTypeRoundTripsFromEverySource) {
  const std::pair<const char*, const char*> fixtures[] = {
      {"Plan", "full_plan.json"},
      {"Task", "task.json"},
      {"Project", "project.json"},
      {"Habit", "habit.json"},
      {"Reminder", "reminder.json"},
      {"ChecklistItem", "checklist_item.json"},
      {"RepeatRule", "repeat_rule.json"},
      {"CalendarDay", "calendar_day.json"},
      {"NavigationOrder", "navigation_order.json"},
      {"CustomBoardColumn", "custom_board_column.json"},
      {"TimerSettings", "timer_settings.json"},
  };
  for (const auto& [type, file] : fixtures) {
    const std::string text = testing::read_testdata(file);
    for (const char* source : {"file", "frame", "http", "memory"}) {
      SCOPED_TRACE(std::string(type) + " from " + source);
      ProbeOutcome pretty = run_probe(type, testdata(file), std::string("--source ") + source);
      EXPECT_EQ(pretty.status, 0);
      // The fixtures must therefore be stored exactly as the writer lays them out.
      EXPECT_EQ(pretty.output, text);
      ProbeOutcome compact = run_probe(type, testdata(file), std::string("--compact --source ") + source);
      EXPECT_EQ(compact.status, 0);
      EXPECT_EQ(compact.output, testing::remove_whitespace_outside_strings(text));
    }
  }
}

TEST(PlanProbe, ReadingErrorsCarryTheirPosition) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("plan_probe_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path input = dir / "bad.json";
  {
    FILE* f = std::fopen(input.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\n  \"version\": 1,\n  \"timer\": {\"work\": 1, \"work\": 2}\n}", f);
    std::fclose(f);
  }
  for (const char* source : {"file", "frame", "http", "memory"}) {
    SCOPED_TRACE(source);
    ProbeOutcome outcome = run_probe("Plan", input, std::string("--source ") + source);
    EXPECT_EQ(outcome.status, 1);
    // Column 30 is the colon after the second "work", so the repeat is refused before its value is
    // read. The position must be the same from all four sources.
    EXPECT_EQ(outcome.output, "duplicate field `work` at line 3 column 30\n");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace planner::plan_json
