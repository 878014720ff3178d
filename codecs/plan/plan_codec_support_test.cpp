// Helpers shared by the plan codec tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codecs/plan/plan_codec_test_support.h"

namespace planner::plan_json::testing {

namespace {

using RoundTrip = json::ReadResult<std::string> (*)(json::ByteSource&, json::Layout);

// One instantiation per type gives functions of the same signature, which lets kTypes hold them as
// plain pointers and tests choose a type by name.
template <typename T>
json::ReadResult<std::string> round_trip_of(json::ByteSource& source, json::Layout layout) {
  auto value = json::read_document<T>(source);
  PLANNER_TRY(value);
  return json::to_json(*value, layout);
}

struct TypeEntry {
  std::string_view name;
  RoundTrip round_trip;
};

// A type can be named in a test only if it is listed here; an unlisted name fails the test in
// find_type.
constexpr TypeEntry kTypes[] = {
    {"Plan", round_trip_of<Plan>},
    {"Task", round_trip_of<Task>},
    {"ChecklistItem", round_trip_of<ChecklistItem>},
    {"Project", round_trip_of<Project>},
    {"Habit", round_trip_of<Habit>},
    {"Reminder", round_trip_of<Reminder>},
    {"TimerSettings", round_trip_of<TimerSettings>},
    {"RepeatRule", round_trip_of<RepeatRule>},
    {"CalendarDay", round_trip_of<CalendarDay>},
    {"NavigationOrder", round_trip_of<NavigationOrder>},
    {"CustomBoardColumn", round_trip_of<CustomBoardColumn>},
};

RoundTrip find_type(std::string_view name) {
  for (const auto& entry : kTypes)
    if (entry.name == name) return entry.round_trip;
  // ADD_FAILURE records the failure without leaving the function, so callers must check for the
  // null pointer before calling it.
  ADD_FAILURE() << "no codec for " << name;
  return nullptr;
}

// Success and failure share one string, so a case can compare either with a single EXPECT_EQ.
std::string outcome(const json::ReadResult<std::string>& result) {
  return result.ok() ? *result : "error: " + result.error().display();
}

}  // namespace

std::string round_trip(std::string_view type, std::string_view input, json::Layout layout) {
  json::MemorySource source(input);
  return round_trip(type, source, layout);
}

std::string round_trip(std::string_view type, json::ByteSource& source, json::Layout layout) {
  RoundTrip run = find_type(type);
  if (!run) return {};
  return outcome(run(source, layout));
}

// The type is looked up once; each case then gets two new sources, since reading uses a source up.
void check_cases(std::string_view type, std::initializer_list<Case> cases) {
  RoundTrip run = find_type(type);
  if (!run) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    json::MemorySource memory(c.input);
    EXPECT_EQ(outcome(run(memory, json::Layout::compact)), c.expected);
    // The same text as a stream handed over in small, uneven pieces.
    std::size_t offset = 0, step = 0;
    // Piece sizes cycle through 1, 2 and 3 bytes, limited by the buffer and by what is left: a
    // 7-byte input arrives as 1, 2, 3, 1, and the next call returns 0 as the end. `offset` and
    // `step` are captured by reference and must outlive the stream.
    json::FileSource stream([&](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
      std::size_t n = std::min({capacity, c.input.size() - offset, step++ % 3 + 1});
      std::copy_n(c.input.data() + offset, n, buffer);
      offset += n;
      return n;
    });
    EXPECT_EQ(outcome(run(stream, json::Layout::compact)), c.expected) << "read as a stream";
  }
}

std::string read_testdata(std::string_view name) {
  // The path starts from this source file's own directory as the compiler saw it, so the working
  // directory does not matter. Binary mode keeps line endings unchanged for byte-for-byte
  // comparisons.
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "testdata" / name, std::ios::binary);
  // A missing file fails the test but does not stop it; the function then returns an empty string.
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string remove_whitespace_outside_strings(std::string_view text) {
  std::string out;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      out += c;
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
      out += c;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace planner::plan_json::testing
