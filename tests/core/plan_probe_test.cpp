// plan_probe from outside: a real process fed through standard input.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "tests/core/json_corpus.h"

namespace planner::json::testing {
namespace {

struct ProbeRun {
  std::string out;
  int status = -1;
};

ProbeRun probe(const std::string& args, const std::string& input) {
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  EXPECT_NE(dir, nullptr);
  char path[] = "/tmp/plan_probe_in_XXXXXX";
  const int fd = ::mkstemp(path);
  EXPECT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(fd);
  const std::string command = std::string("'") + (dir ? dir : ".") + "/plan_probe' " + args + " < " + path;
  ProbeRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::unlink(path);
  return run;
}

TEST(PlanProbeTest, CorpusThroughTheProbesSources) {
  const std::set<std::string_view> probe_types = {"json", "u8", "u16", "u32", "u64", "date", "time", "datetime"};
  // The sources take turns (each case through every source is the in-process corpus test's).
  const char* const sources[] = {"memory", "file", "frame", "http"};
  std::size_t turn = 0;
  for (const CorpusCase& c : json_corpus()) {
    if (!probe_types.count(c.type) || c.input.size() > 1000) continue;
    const bool is_error = c.expected.find(" at line ") != std::string::npos;
    {
      const char* source = sources[turn++ % 4];
      const ProbeRun run = probe("read " + std::string(c.type) + " --compact --source " + source, c.input);
      EXPECT_EQ(run.status, is_error ? 1 : 0) << c.type << " " << c.input << " " << source;
      EXPECT_EQ(run.out, is_error ? c.expected + "\n" : c.expected) << c.type << " " << c.input << " " << source;
    }
  }
}

TEST(PlanProbeTest, WritesPrettyByDefault) {
  const ProbeRun run = probe("read json", "{\"a\":[1,{}],\"b\":\"\\u0001\"}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": \"\\u0001\"\n}");
}

// Text quoted in an error stays whole characters of UTF-8, whatever their length; only
// control characters are escaped.
TEST(PlanProbeTest, ErrorsQuoteTextOfEveryCharacterLength) {
  struct Case {
    std::string id;
    std::string quoted;
  };
  const Case cases[] = {
      {"Дом", "Дом"},
      {"5 €", "5 €"},
      {"ok \U0001F600", "ok \U0001F600"},
      {"a\\u0085b\\u0007", "a\\u{85}b\\u{7}"},
  };
  for (const Case& c : cases) {
    const ProbeRun run = probe("read Project", "{\"id\":\"" + c.id + "\",\"name\":\"x\"}");
    EXPECT_EQ(run.status, 1) << c.id;
    const std::string start = "invalid type: string \"" + c.quoted + "\", expected u64 at line 1 column ";
    EXPECT_TRUE(run.out.starts_with(start)) << run.out;
  }
}

// What a reader does not read cannot nest too deep: a value under an unknown key is skipped
// however deep it goes, through every source alike (read values keep the limit: the corpus).
TEST(PlanProbeTest, DeepValuesUnderUnknownKeysAreSkippedFromEverySource) {
  const std::string deep = "{\"zz\": " + std::string(200, '[') + std::string(200, ']') + "}";
  for (const char* source : {"file", "frame", "http", "memory"}) {
    const ProbeRun skipped = probe(std::string("read Plan --compact --source ") + source, deep);
    EXPECT_EQ(skipped.status, 0) << source << " " << skipped.out;
    EXPECT_TRUE(skipped.out.starts_with("{\"version\":1,")) << source << " " << skipped.out;
  }
}

TEST(PlanProbeTest, RefusesUnknownTypesAndArguments) {
  EXPECT_EQ(probe("read NoSuchType", "1").status, 2);
  EXPECT_EQ(probe("read u8 --source carrier-pigeon", "1").status, 2);
  EXPECT_EQ(probe("write u8", "1").status, 2);
}

}  // namespace
}  // namespace planner::json::testing
