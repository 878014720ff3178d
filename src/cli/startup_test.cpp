// quenmark run as a program against a temporary profile location.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/startup.h"
#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

using testing::ProgramRun;
using testing::TemporaryDirectory;

// Points the program's data locations into an empty temporary home, so that files it creates there
// can be noticed. Most tests here expect a command line to be answered without an owner, and they
// check afterwards that the home is still empty.
class QuenmarkProgram : public ::testing::Test {
 protected:
  // A command that wrongly started an owner must not leave it running.
  void TearDown() override { testing::stop_owners_under(home_.path()); }

  ProgramRun run(const std::vector<std::string>& args) {
    return testing::run_program(testing::quenmark_binary(), args, environment(), scratch_);
  }
  std::map<std::string, std::string> environment() const {
    return {{"LOCALAPPDATA", (home_.path() / "local").string()},
            {"XDG_DATA_HOME", (home_.path() / "data").string()},
            {"HOME", home_.path().string()}};
  }
  // Any entry directly under the home fails this check, even an empty folder, since the data
  // locations all lie in or below it.
  bool profile_untouched() const { return std::filesystem::is_empty(home_.path()); }

  // Still exists during TearDown, because members are destroyed only after it, so the search for
  // owners has a valid path.
  TemporaryDirectory home_;
  // Kept apart from home_, so that what run_program puts here does not count as a touched profile.
  TemporaryDirectory scratch_;
};

// A refused value is an invocation error that reaches no owner; a side that is not UTF-8 is
// shown with replacement characters.
TEST_F(QuenmarkProgram, RefusedValuesAreInvocationErrorsAndTouchNothing) {
  // The first case expects text, the second JSON with its line breaks escaped. "\xffx" is two
  // bytes, as x is no hex digit: FF, which is never valid in UTF-8, comes back as EF BF BD
  // (U+FFFD), and the x must survive.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"task", "get", "042"},
       "error: invalid value '042' for '<ID>': expected a positive decimal ID without leading zeroes\n\n"
       "For more information, try '--help'.\n"},
      {{"--json", "sync", "resolve", "--origin", "https://a.example", "--index", "0", "--pair-id", "p", "\xffx"},
       "{\"code\":\"invalid_invocation\",\"message\":\"error: invalid value '\xEF\xBF\xBDx' for '<SIDE>'\\n  "
       "[possible values: local, server]\\n\\nFor more information, try '--help'.\"}\n"},
  };
  for (const auto& [args, diagnostic] : cases) {
    const ProgramRun result = run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, diagnostic);
  }
  EXPECT_TRUE(profile_untouched());
  // Checked separately from the files, since an owner could be running without having written
  // anything yet.
  EXPECT_TRUE(testing::owners_under(home_.path()).empty());
}

TEST_F(QuenmarkProgram, ParseFailuresAreDiagnosticsInTheScannedForm) {
  const ProgramRun json = run({"--json", "task", "add"});
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.err,
            "{\"code\":\"invalid_invocation\",\"message\":\"error: the following required arguments were not "
            "provided:\\n  <TITLE>\\n\\nUsage: quenmark task add [OPTIONS] <TITLE>\\n\\nFor more information, try "
            "'--help'.\"}\n");
  // The scan stops at "--": the failure is printed as text.
  const ProgramRun text = run({"task", "--", "--json"});
  EXPECT_EQ(text.status, 2);
  EXPECT_TRUE(text.err.starts_with("error: unexpected argument '--json' found\n"));

  // A command group without a subcommand shows its help text, but as a failure: on standard error
  // with status 2, where --help gives status 0 on standard output.
  const ProgramRun bare = run({"task"});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_TRUE(bare.err.starts_with("Create, find, read, schedule or complete a task\n"));
  EXPECT_TRUE(bare.err.ends_with("Print help\n"));

  // Neither a "help" subcommand nor a version flag is accepted; both end like other invalid
  // command lines.
  EXPECT_EQ(run({"help"}).status, 2);
  EXPECT_EQ(run({"--version"}).status, 2);
  EXPECT_TRUE(profile_untouched());
}

TEST_F(QuenmarkProgram, IncompleteSyncStatusShapesAreInvocationErrors) {
  // The first two rows each give one half of the origin and index pair. The last one lacks the
  // --pair-id that the resolve case further up supplies.
  const std::vector<std::vector<std::string>> shapes = {
      {"sync", "status", "--origin", "https://a.example"},
      {"sync", "status", "--index", "0"},
      {"sync", "status", "--origin", "https://a.example", "--index", "0", "--export", "local", "--pair-id", "p"},
      {"sync", "status", "--pair-id", "p"},
      {"sync", "resolve", "--origin", "https://a.example", "--index", "0", "server"},
  };
  for (const auto& shape : shapes) {
    const ProgramRun result = run(shape);
    // shape[2] labels a failure with the first option of the row, so a new row needs at least
    // three words.
    EXPECT_EQ(result.status, 2) << shape[2];
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("error: the following required arguments were not provided:\n")) << result.err;
  }
  EXPECT_TRUE(profile_untouched());
}

TEST_F(QuenmarkProgram, UsageNamesTheProgramWhenItsPathHasNoFileName) {
  // With bash -c, the word after the script becomes $0, here the path of the binary. exec -a
  // replaces argv[0] with an empty string, so the program still starts but cannot take its name
  // from there. The surplus "extra" provokes the error that prints the usage line.
  const ProgramRun result = testing::run_program(
      "/bin/bash", {"-c", "exec -a '' \"$0\" inbox extra", testing::quenmark_binary()}, environment(), scratch_);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("\n\nUsage: quenmark inbox [OPTIONS]\n"), std::string::npos) << result.err;
  EXPECT_TRUE(profile_untouched());
}

TEST_F(QuenmarkProgram, HelpGoesToStandardOutput) {
  const ProgramRun text = run({"inbox", "--help"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_TRUE(text.out.starts_with("List tasks in the inbox\n\nUsage: quenmark inbox [OPTIONS]\n"));
  EXPECT_TRUE(text.out.ends_with("Print help\n"));

  // The same request in JSON form: the whole text becomes the value of a single "help" key.
  const ProgramRun json = run({"--json", "--help"});
  EXPECT_EQ(json.status, 0);
  EXPECT_TRUE(json.out.starts_with("{\"help\":\"Manage tasks in your local Quenmark workspace\\n\\nUsage: "));
  // The help string keeps the parser's final line end.
  EXPECT_TRUE(json.out.ends_with("leaves the task unchanged.\\n\"}\n"));

  // The last argument sends standard output to /dev/full. Help that cannot be written must end
  // with 1 and not 0.
  const ProgramRun full =
      testing::run_program(testing::quenmark_binary(), {"--help"}, environment(), scratch_, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "No space left on device\n");
  EXPECT_TRUE(profile_untouched());
}

TEST(JsonScan, StopsAtTheSeparatorAndMatchesExactly) {
  const auto scan = [](std::vector<std::string> args) {
    // The scan skips index 0 as the program path. Without this name, "--json" in first place would
    // be missed.
    args.insert(args.begin(), "quenmark");
    return wants_json_diagnostics(args);
  };
  EXPECT_TRUE(scan({"task", "add", "--json"}));
  // The flag is found before the separator, so the "--" behind it no longer matters.
  EXPECT_TRUE(scan({"--json", "--", "x"}));
  EXPECT_FALSE(scan({"task", "--", "--json"}));
  // An attached value, another case and a shortened flag must each fail the exact comparison.
  EXPECT_FALSE(scan({"--json=true"}));
  EXPECT_FALSE(scan({"--JSON"}));
  EXPECT_FALSE(scan({"--js"}));
  // Only the program name remains, so the loop has nothing to look at.
  EXPECT_FALSE(scan({}));
}

}  // namespace
}  // namespace planner::cli
