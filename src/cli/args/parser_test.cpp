/*
 * Checks command-line reading from raw arguments to the typed Cli value, and the value parsers on
 * their own. Most cases send a word list through parse, which puts a program path in front and
 * calls cli_from_matches; parse_error and parsed then unwrap the failing or the successful side.
 * Error cases compare kinds and exact wording, so a changed message fails here. The ValueParsers
 * tests call the parse functions directly, with a few trips through a whole line where the
 * spelling decides what the value parser gets to see. The tests share no mutable state and need no
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/args/subcommands.h"
#include "cli/args/value_parsers.h"

namespace planner::cli {
namespace {

// Uses a full path as argv[0]. The messages expected below say 'quenmark task' without
// '/opt/bin/', so they also check that the directory part is cut off.
std::vector<std::string> argv_of(std::vector<std::string> args) {
  args.insert(args.begin(), "/opt/bin/quenmark");
  return args;
}

// The argument vector is a temporary that dies at the end of this statement, so a Cli or
// ParseError must own its strings; a view into argv would dangle in the tests.
Result<Cli, ParseError> parse(std::vector<std::string> args) { return cli_from_matches(argv_of(std::move(args))); }

ParseError parse_error(std::vector<std::string> args) {
  auto parsed = parse(args);
  EXPECT_FALSE(parsed.ok());
  return parsed.ok() ? ParseError{ParseErrorKind::help_request, ""} : parsed.error();
}

// Counterpart of parse_error for lines that have to be accepted. On a refusal the parser's own
// text goes into the failure message, and a default Cli lets the remaining checks run.
Cli parsed(std::vector<std::string> args) {
  auto result = parse(args);
  EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().text);
  return result.ok() ? result.value() : Cli{};
}

// Text without a newline comes back whole, because find then gives npos and substr takes
// everything.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The leading newlines belong to the check: an ends_with match also proves that a blank line
// separates this hint from what comes before.
constexpr std::string_view kTryHelp = "\n\nFor more information, try '--help'.\n";

// One refused line. The arguments leave out the program path, which parse adds, and first_line is
// compared in full, without its newline.
struct ErrorCase {
  std::vector<std::string> args;
  ParseErrorKind kind;
  std::string first_line;
  // In the table, refused or missing values (value_validation, invalid_value, missing_value) go
  // without a usage section; the other kinds have one.
  bool usage_follows;
};

// Pins the kind, first line, usage section and closing hint of each refusal. Help texts follow
// other rules and are covered by the CommandLineHelp tests.
TEST(CommandLineErrors, EveryKindHasItsFirstLineAndUsageRule) {
  // Some rows differ by little on purpose. A word starting with a minus is not taken as an
  // option's value, so '--estimate -5' reports a missing value, not a number out of range. Broken
  // UTF-8 in free text gives invalid_utf8, while a side is first made printable: the cut-off
  // sequence e2 82 becomes one replacement character, and in 'lo', ff, c3 a9 only ff is replaced.
  // A lone '--json' is a missing subcommand, unlike a bare command, which gets its help.
  const std::vector<ErrorCase> cases = {
      {{"task", "get", "042"},
       ParseErrorKind::value_validation,
       "error: invalid value '042' for '<ID>': expected a positive decimal ID without leading zeroes",
       false},
      {{"task", "schedule", "7", "--date", "2023-02-29"},
       ParseErrorKind::value_validation,
       "error: invalid value '2023-02-29' for '--date <DATE>': expected a calendar date in YYYY-MM-DD format",
       false},
      {{"task", "add", "   "},
       ParseErrorKind::value_validation,
       "error: invalid value '   ' for '<TITLE>': enter a task title",
       false},
      {{"sync", "resolve", "--origin", "o", "--index", "0", "--pair-id", "p", "Local"},
       ParseErrorKind::invalid_value,
       "error: invalid value 'Local' for '<SIDE>'",
       false},
      {{"task", "find", "\xff"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      {{"task", "schedule", "7", "--due", "\xc3"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      // A side is shown with replacement characters and refused as none of the sides.
      {{"sync", "resolve", "--origin", "o", "--index", "0", "--pair-id", "p", "lo\xff\xc3\xa9"},
       ParseErrorKind::invalid_value,
       "error: invalid value 'lo\xEF\xBF\xBD\xc3\xa9' for '<SIDE>'",
       false},
      {{"sync", "status", "--origin", "o", "--index", "0", "--export", "\xe2\x82", "--pair-id", "p", "--output", "f"},
       ParseErrorKind::invalid_value,
       "error: invalid value '\xEF\xBF\xBD' for '--export <EXPORT>'",
       false},
      {{"sync", "status", "--export=serve\xf0", "--origin", "o", "--index", "0"},
       ParseErrorKind::invalid_value,
       "error: invalid value 'serve\xEF\xBF\xBD' for '--export <EXPORT>'",
       false},
      {{"sync", "status", "--origin", "\xff", "--index", "0"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      {{"inbox", "\xff"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      {{"\xff"}, ParseErrorKind::invalid_utf8, "error: invalid UTF-8 was detected in one or more arguments", true},
      {{"--json=\xff", "inbox"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      {{"inbox", "--nam\xff"},
       ParseErrorKind::invalid_utf8,
       "error: invalid UTF-8 was detected in one or more arguments",
       true},
      {{"inbox", "extra"}, ParseErrorKind::unknown_argument, "error: unexpected argument 'extra' found", true},
      {{"--version"}, ParseErrorKind::unknown_argument, "error: unexpected argument '--version' found", true},
      {{"help"}, ParseErrorKind::unknown_subcommand, "error: unrecognized subcommand 'help'", true},
      {{"task", "help"}, ParseErrorKind::unknown_subcommand, "error: unrecognized subcommand 'help'", true},
      {{"task", "schedule", "7", "--date"},
       ParseErrorKind::missing_value,
       "error: a value is required for '--date <DATE>' but none was supplied",
       false},
      {{"task", "schedule", "7", "--date", "2025-03-01", "--estimate", "-5"},
       ParseErrorKind::missing_value,
       "error: a value is required for '--estimate <ESTIMATE>' but none was supplied",
       false},
      {{"task", "schedule", "7", "--estimate", "30"},
       ParseErrorKind::missing_required,
       "error: the following required arguments were not provided:",
       true},
      {{"task", "schedule", "7"},
       ParseErrorKind::missing_required,
       "error: the following required arguments were not provided:",
       true},
      {{"day"}, ParseErrorKind::missing_required, "error: the following required arguments were not provided:", true},
      {{"task", "schedule", "7", "--due", "2025-03-01", "--estimate", "30"},
       ParseErrorKind::conflict,
       "error: the argument '--estimate <ESTIMATE>' cannot be used with '--due <DUE>'",
       true},
      {{"task", "schedule", "7", "--date", "2025-03-01", "--due", "2025-03-02"},
       ParseErrorKind::conflict,
       "error: the argument '--due <DUE>' cannot be used with '--date <DATE>'",
       true},
      {{"task", "schedule", "7", "--due", "2025-03-01", "--due", "2025-03-02"},
       ParseErrorKind::repeated_option,
       "error: the argument '--due <DUE>' cannot be used multiple times",
       true},
      {{"task", "--json"},
       ParseErrorKind::missing_subcommand,
       "error: 'quenmark task' requires a subcommand but one was not provided",
       true},
      {{"--json"},
       ParseErrorKind::missing_subcommand,
       "error: 'quenmark' requires a subcommand but one was not provided",
       true},
      {{"--json=yes", "inbox"},
       ParseErrorKind::unexpected_value,
       "error: unexpected value 'yes' for '--json' found; no more were expected",
       true},
  };
  for (const ErrorCase& c : cases) {
    const ParseError error = parse_error(c.args);
    // The rows have no names, so the full error text is what identifies a failing one.
    SCOPED_TRACE(error.text);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(first_line(error.text), c.first_line);
    // Searching for the blank line together with the heading keeps the word 'Usage' inside a
    // message from counting as a usage section.
    EXPECT_EQ(error.text.find("\n\nUsage: ") != std::string::npos, c.usage_follows);
    EXPECT_TRUE(error.text.ends_with(kTryHelp));
    EXPECT_FALSE(error.is_help_request());
  }
}

// Compares whole texts, because the table above looks only at the first line, the closing hint and
// the presence of usage. Here the order and spacing of the parts between them (lists, tip, usage)
// are fixed too.
TEST(CommandLineErrors, ListsAndUsageReadInFull) {
  EXPECT_EQ(parse_error({"task", "get", "042"}).text,
            "error: invalid value '042' for '<ID>': expected a positive decimal ID without leading zeroes\n\n"
            "For more information, try '--help'.\n");
  // Sides are matched with exact case, so 'Local' is refused, yet the tip still finds 'local' as a
  // near match.
  EXPECT_EQ(parse_error({"sync", "resolve", "--origin", "o", "--index", "0", "--pair-id", "p", "Local"}).text,
            "error: invalid value 'Local' for '<SIDE>'\n  [possible values: local, server]\n\n"
            "  tip: a similar value exists: 'local'\n\nFor more information, try '--help'.\n");
  // An estimate goes with a start date and conflicts with a deadline, so once --estimate is given
  // only --date can complete the line, and it is listed alone.
  EXPECT_EQ(parse_error({"task", "schedule", "7", "--estimate", "30"}).text,
            "error: the following required arguments were not provided:\n  --date <DATE>\n\n"
            "Usage: quenmark task schedule [OPTIONS] <--date <DATE>|--due <DUE>> <ID>\n\n"
            "For more information, try '--help'.\n");
  // Without an estimate either date would do, so the missing item is the whole group in its usage
  // form.
  EXPECT_EQ(parse_error({"task", "schedule", "7"}).text,
            "error: the following required arguments were not provided:\n  <--date <DATE>|--due <DUE>>\n\n"
            "Usage: quenmark task schedule [OPTIONS] <--date <DATE>|--due <DUE>> <ID>\n\n"
            "For more information, try '--help'.\n");
  // The subcommand list keeps the order add, find, get, schedule, complete; reordering them in the
  // task command changes this text.
  EXPECT_EQ(parse_error({"task", "--json"}).text,
            "error: 'quenmark task' requires a subcommand but one was not provided\n"
            "  [subcommands: add, find, get, schedule, complete]\n\nUsage: quenmark task [OPTIONS] <COMMAND>\n\n"
            "For more information, try '--help'.\n");
  // Missing requirements of sync status are listed together.
  EXPECT_EQ(parse_error({"sync", "status", "--origin", "o", "--index", "1", "--export", "local"}).text,
            "error: the following required arguments were not provided:\n  --pair-id <PAIR_ID>\n  --output <FILE>\n\n"
            "Usage: quenmark sync status [OPTIONS]\n\nFor more information, try '--help'.\n");
}

// Guards the order of the checks that run after the whole line is read. Swapping them would ask
// for a missing ID first and show the conflict only on the next try.
TEST(CommandLineErrors, ConflictsComeBeforeRequirements) {
  // No ID and a conflict: the conflict is reported.
  EXPECT_EQ(parse_error({"task", "schedule", "--due", "2025-03-01", "--estimate", "3"}).kind, ParseErrorKind::conflict);
  // The same line without --due has nothing for --estimate to conflict with, so the missing
  // arguments surface.
  EXPECT_EQ(parse_error({"task", "schedule", "--estimate", "3"}).kind, ParseErrorKind::missing_required);
}

// The same words in another order give another result: '042 --help' stops at the bad ID, '--help
// 042' stops at the flag before the ID is looked at.
TEST(CommandLineErrors, LeftmostOfHelpAndPositionalErrorWins) {
  EXPECT_EQ(parse_error({"task", "get", "042", "--help"}).kind, ParseErrorKind::value_validation);
  EXPECT_EQ(parse_error({"task", "get", "--help", "042"}).kind, ParseErrorKind::help_request);
  EXPECT_EQ(parse_error({"inbox", "-h", "extra"}).kind, ParseErrorKind::help_request);
  // Requirements are checked after the whole line, so a help flag anywhere wins over them.
  EXPECT_EQ(parse_error({"task", "schedule", "7", "--due", "2025-01-01", "--estimate", "3", "-h"}).kind,
            ParseErrorKind::help_request);
}

// A command given nothing of its own answers with its help, under a kind separate from
// help_request. A '--' adds nothing, so 'task --' is still bare, and in '--json task' the flag
// stands before task. By contrast 'task --json' is tested above as a missing subcommand.
TEST(CommandLineHelp, BareCommandsGiveTheirHelpAsAnError) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"task"}, {"sync"}, {"--"}, {"task", "--"}, {"--json", "task"}}) {
    const ParseError error = parse_error(args);
    EXPECT_EQ(error.kind, ParseErrorKind::help_on_bare_command) << args.front();
    EXPECT_FALSE(error.text.starts_with("error:"));
  }
  // The help shown belongs to the innermost command reached: task's own for 'task', the root's for
  // '--'.
  EXPECT_TRUE(parse_error({"task"}).text.starts_with("Create, find, read, schedule or complete a task\n"));
  EXPECT_TRUE(parse_error({"--"}).text.starts_with("Manage tasks in your local Quenmark workspace\n"));
}

// Covers help that was asked for: it still arrives through the error side of the result, and
// is_help_request tells it from a real refusal.
TEST(CommandLineHelp, HelpRequestsCarryTheCommandsHelp) {
  const ParseError root = parse_error({"--help"});
  EXPECT_TRUE(root.is_help_request());
  EXPECT_TRUE(root.text.ends_with(
      "A rejected command leaves the task unchanged.\n"));  // the text after the root's help comes last
  // The newline, two spaces and trailing space tie the match to an entry of the command list, not
  // to the same word within a sentence.
  for (std::string_view name : {"task", "sync", "inbox", "day"})
    EXPECT_NE(root.text.find("\n  " + std::string(name) + " "), std::string::npos) << name;
  // The entries follow the order of the subcommand table, not the alphabet, where day would come
  // first.
  EXPECT_LT(root.text.find("  task "), root.text.find("  sync "));
  EXPECT_LT(root.text.find("  inbox "), root.text.find("  day "));

  const ParseError schedule = parse_error({"task", "schedule", "-h"});
  EXPECT_TRUE(schedule.text.starts_with("Set the start date (optionally with an estimate) or the deadline\n"));
  // This also shows that long descriptions are not wrapped: a line break inside the sentence would
  // make the search fail.
  EXPECT_NE(schedule.text.find("Estimated duration in whole minutes (at least 1). Omit to keep the current estimate"),
            std::string::npos);
  // The text on scripts is attached to the root alone and must not be repeated in a subcommand's
  // help.
  EXPECT_EQ(schedule.text.find("Scripts:"), std::string::npos);

  // -h gives the short about, --help the long one; both name the help flag alike.
  EXPECT_EQ(parse_error({"sync", "resolve", "-h"}).text.find("Intervening local edits"), std::string::npos);
  EXPECT_NE(parse_error({"sync", "resolve", "--help"}).text.find("Intervening local edits"), std::string::npos);
  // The help flag is the last entry and nothing follows its description. No hint points from -h to
  // --help, even for sync resolve, where the two texts differ.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"sync", "status", "-h"}, {"sync", "resolve", "-h"}, {"sync", "status", "--help"}, {"task", "-h"}}) {
    const std::string text = parse_error(args).text;
    SCOPED_TRACE(text);
    EXPECT_TRUE(text.ends_with("  Print help\n"));
    EXPECT_EQ(text.find("see more"), std::string::npos);
  }
}

// Neither a help subcommand nor a version flag is built in. 'help' is looked up like any other
// name and fails there, so the 'add' after it makes no difference.
TEST(CommandLineHelp, HelpSubcommandAndVersionAreRefused) {
  EXPECT_EQ(parse_error({"help"}).kind, ParseErrorKind::unknown_subcommand);
  EXPECT_EQ(parse_error({"task", "help", "add"}).kind, ParseErrorKind::unknown_subcommand);
  EXPECT_EQ(parse_error({"--version"}).kind, ParseErrorKind::unknown_argument);
  EXPECT_EQ(parse_error({"-V"}).kind, ParseErrorKind::unknown_argument);
  EXPECT_EQ(parse_error({"task", "--version"}).kind, ParseErrorKind::unknown_argument);
}

// The flag is accepted at the root, at task and at get, and all these places feed the single json
// field of the result.
TEST(CommandLineJson, FlagCountsAnywhereBeforeTheSeparator) {
  const Cli expected{true, TaskCommand(task::Get{"5"})};
  EXPECT_EQ(parsed({"--json", "task", "get", "5"}), expected);
  EXPECT_EQ(parsed({"task", "--json", "get", "5"}), expected);
  EXPECT_EQ(parsed({"task", "get", "--json", "5"}), expected);
  EXPECT_EQ(parsed({"task", "get", "5", "--json"}), expected);
  EXPECT_EQ(parsed({"task", "get", "5"}).json, false);
  // After "--" it is a value.
  EXPECT_EQ(parsed({"task", "find", "--", "--json"}), (Cli{false, TaskCommand(task::Find{"--json"})}));
  // At the task level no value is expected after the separator, so '--json' is neither the flag
  // nor a text there but an unexpected argument.
  EXPECT_EQ(parse_error({"task", "--", "--json"}).kind, ParseErrorKind::unknown_argument);
  // Giving the flag twice is refused, although the second one would change nothing.
  EXPECT_EQ(parse_error({"--json", "--json", "inbox"}).kind, ParseErrorKind::repeated_option);
}

// Checks which field each argument lands in. Titles are trimmed, while a search text is kept
// exactly, so '' and ' x ' stay as typed. A lone '-' counts as a value, but '-x' needs the
// separator before it.
TEST(CommandLineValues, CommandsReadIntoTheirTypes) {
  const Date march = Date::ymd(2025, 3, 1);
  EXPECT_EQ(parsed({"task", "add", "  Buy milk \t"}).command, CliCommand(TaskCommand(task::Add{"Buy milk"})));
  EXPECT_EQ(parsed({"task", "add", "--", "-x"}).command, CliCommand(TaskCommand(task::Add{"-x"})));
  EXPECT_EQ(parsed({"task", "add", "-"}).command, CliCommand(TaskCommand(task::Add{"-"})));
  EXPECT_EQ(parsed({"task", "find", ""}).command, CliCommand(TaskCommand(task::Find{""})));
  EXPECT_EQ(parsed({"task", "find", " x "}).command, CliCommand(TaskCommand(task::Find{" x "})));
  // The ID stays a string in the command, here the largest one accepted, 2^64 - 1.
  EXPECT_EQ(parsed({"task", "complete", "18446744073709551615"}).command,
            CliCommand(TaskCommand(task::Complete{"18446744073709551615"})));
  // The fields of Schedule are ID, start date, estimate and deadline, in that order; both dates
  // have the same type, so swapping them would still compile.
  EXPECT_EQ(parsed({"task", "schedule", "7", "--date", "2025-03-01", "--estimate", "30"}).command,
            CliCommand(TaskCommand(task::Schedule{"7", march, 30, std::nullopt})));
  // Options may come before the ID and may be joined to their values with '='; the plus sign is
  // dropped on reading, so this equals the line above.
  EXPECT_EQ(parsed({"task", "schedule", "--estimate=+30", "--date=2025-03-01", "7"}).command,
            CliCommand(TaskCommand(task::Schedule{"7", march, 30, std::nullopt})));
  EXPECT_EQ(parsed({"task", "schedule", "7", "--due", "2025-03-01"}).command,
            CliCommand(TaskCommand(task::Schedule{"7", std::nullopt, std::nullopt, march})));
  EXPECT_EQ(parsed({"inbox"}).command, CliCommand(InboxCommand{}));
  EXPECT_EQ(parsed({"day", "2024-02-29"}).command, CliCommand(DayCommand{Date::ymd(2024, 2, 29)}));
  // With no options at all, status is complete and holds no StatusArgs.
  EXPECT_EQ(parsed({"sync", "status"}).command, CliCommand(SyncCommand(sync::Status{})));
  EXPECT_EQ(
      parsed({"sync", "status", "--origin", "https://a", "--index", "2", "--export", "server", "--pair-id", "p",
              "--output", "out.json"})
          .command,
      CliCommand(SyncCommand(sync::Status{sync::StatusArgs{"https://a", 2, SideChoice::Server, "p", "out.json"}})));
  EXPECT_EQ(parsed({"sync", "resolve", "server", "--origin", "https://a", "--index", "+1", "--pair-id", "p"}).command,
            CliCommand(SyncCommand(sync::Resolve{sync::Pair{"https://a", 1, "p"}, SideChoice::Server})));
}

// Partial option sets are refused: an origin without an index, a pair ID alone, or an export with
// a pair ID but no output file.
TEST(CommandLineValues, SyncStatusShapes) {
  EXPECT_EQ(parse_error({"sync", "status", "--origin", "o"}).kind, ParseErrorKind::missing_required);
  EXPECT_EQ(parse_error({"sync", "status", "--pair-id", "p"}).kind, ParseErrorKind::missing_required);
  EXPECT_EQ(
      parse_error({"sync", "status", "--origin", "o", "--index", "1", "--export", "local", "--pair-id", "p"}).kind,
      ParseErrorKind::missing_required);
  // As a separate word '-1' is not taken as the value, so the index counts as missing. Joined with
  // '=', it does reach the value parser, which refuses the minus sign.
  EXPECT_EQ(first_line(parse_error({"sync", "status", "--origin", "o", "--index", "-1"}).text),
            "error: a value is required for '--index <INDEX>' but none was supplied");
  EXPECT_EQ(first_line(parse_error({"sync", "status", "--origin", "o", "--index=-1"}).text),
            "error: invalid value '-1' for '--index <INDEX>': invalid digit found in string");
}

// IDs run from 1 to 18446744073709551615, the largest unsigned 64-bit number; one more is refused.
// Signs, spaces, leading zeroes, hex and non-ASCII digits fail as well, all with the same message.
TEST(ValueParsers, TaskIdentifiers) {
  for (std::string_view good : {"42", "1", "18446744073709551615"}) EXPECT_EQ(parse_task_id_arg(good).value(), good);
  for (std::string_view bad :
       {"042", "+42", "0", "4 2", "18446744073709551616", "-42", "", " 42", "42 ", "0x2a", "٤٢"}) {
    auto result = parse_task_id_arg(bad);
    // Stops the test on an accepted value, since error() below is only meaningful for a failed
    // result.
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_EQ(result.error(), "expected a positive decimal ID without leading zeroes");
  }
  // -42 reaches the value parser only after "--".
  EXPECT_EQ(first_line(parse_error({"task", "get", "--", "-42"}).text),
            "error: invalid value '-42' for '<ID>': expected a positive decimal ID without leading zeroes");
}

// The format is exactly four, two and two digits, and the day has to exist: 29 February passes for
// the leap year 2024 but not for 2023, and April has no 31st. '-024-02-29' has the right length
// and still fails, as the year takes no sign.
TEST(ValueParsers, Dates) {
  EXPECT_EQ(parse_date_arg("2024-02-29").value(), Date::ymd(2024, 2, 29));
  EXPECT_EQ(parse_date_arg("0000-01-01").value(), Date::ymd(0, 1, 1));
  EXPECT_EQ(parse_date_arg("9999-12-31").value(), Date::ymd(9999, 12, 31));
  for (std::string_view bad : {"2023-02-29", "2024-2-29", "2024-02-29 ", "+2024-02-29", "2024-13-01", "2024-00-10",
                               "2024-04-31", "12024-01-01", "2024/02/29", "", "2024-02-2x", "-024-02-29"}) {
    auto result = parse_date_arg(bad);
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_EQ(result.error(), "expected a calendar date in YYYY-MM-DD format");
  }
}

// Trimming covers Unicode spaces too: a no-break space in front and an ideographic space behind
// are removed, the inner space stays. A title of nothing but spaces, such as a single U+2003,
// counts as empty.
TEST(ValueParsers, Titles) {
  EXPECT_EQ(parse_title_arg("\u00a0 Buy milk\u3000").value(), "Buy milk");
  EXPECT_EQ(parse_title_arg("Молоко").value(), "Молоко");
  for (std::string_view bad : {"", "   ", "\t\n", "\u2003"})
    EXPECT_EQ(parse_title_arg(bad).error(), "enter a task title");
}

// The expected messages show two limits. Numbers that fit a signed 64-bit integer but lie outside
// 1 to 4294967295 get the range message, so 4294967296 is 'not in' the range. From
// 9223372036854775808 on, the number itself is too large. The range message prints the number as
// read, which turns '-0' into '0'.
TEST(ValueParsers, Estimates) {
  struct Case {
    std::string_view text;
    // Empty for a text that must be refused; only then is the message compared.
    std::optional<std::uint32_t> minutes;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {"1", 1, ""},
      {"4294967295", 4294967295u, ""},
      {"+30", 30, ""},
      {"0030", 30, ""},
      {"0", std::nullopt, "0 is not in 1..=4294967295"},
      {"-0", std::nullopt, "0 is not in 1..=4294967295"},
      {"4294967296", std::nullopt, "4294967296 is not in 1..=4294967295"},
      {"-5", std::nullopt, "-5 is not in 1..=4294967295"},
      {"9223372036854775807", std::nullopt, "9223372036854775807 is not in 1..=4294967295"},
      {"-9223372036854775808", std::nullopt, "-9223372036854775808 is not in 1..=4294967295"},
      {"9223372036854775808", std::nullopt, "number too large to fit in target type"},
      {"-9223372036854775809", std::nullopt, "number too small to fit in target type"},
      {"30m", std::nullopt, "invalid digit found in string"},
      {"+", std::nullopt, "invalid digit found in string"},
      {"-", std::nullopt, "invalid digit found in string"},
      {" 30", std::nullopt, "invalid digit found in string"},
      {"", std::nullopt, "cannot parse integer from empty string"},
  };
  for (const Case& c : cases) {
    auto result = parse_estimate_arg(c.text);
    if (c.minutes) {
      ASSERT_TRUE(result.ok()) << c.text;
      EXPECT_EQ(*result, *c.minutes);
    } else {
      ASSERT_FALSE(result.ok()) << c.text;
      EXPECT_EQ(result.error(), c.message) << c.text;
    }
  }
  // An '=' with nothing after it supplies an empty value, so the value parser reports it, unlike a
  // missing value.
  EXPECT_EQ(first_line(parse_error({"task", "schedule", "7", "--date", "2025-03-01", "--estimate="}).text),
            "error: invalid value '' for '--estimate <ESTIMATE>': cannot parse integer from empty string");
}

// An index takes the full unsigned 64-bit range from 0. Unlike an estimate it has no negative
// reading, so '-1' fails on the minus sign as an invalid digit.
TEST(ValueParsers, IndexesAndSides) {
  EXPECT_EQ(parse_index_arg("0").value(), 0u);
  EXPECT_EQ(parse_index_arg("+7").value(), 7u);
  EXPECT_EQ(parse_index_arg("18446744073709551615").value(), 18446744073709551615u);
  EXPECT_EQ(parse_index_arg("18446744073709551616").error(), "number too large to fit in target type");
  EXPECT_EQ(parse_index_arg("-1").error(), "invalid digit found in string");
  EXPECT_EQ(parse_index_arg("").error(), "cannot parse integer from empty string");
  // Sides come back as an optional without a message; the list of possible values seen in the
  // error texts is added elsewhere.
  EXPECT_EQ(parse_side_arg("local"), SideChoice::Local);
  EXPECT_EQ(parse_side_arg("server"), SideChoice::Server);
  EXPECT_EQ(parse_side_arg("Local"), std::nullopt);
  EXPECT_EQ(parse_side_arg(""), std::nullopt);
}

}  // namespace
}  // namespace planner::cli
