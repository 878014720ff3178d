// quenmark run as a program against a real owner in a temporary profile. Every owner these
// tests start is stopped when the test ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/owner_processes.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::TemporaryDirectory;

// Gives each test its own home directory and environment, so an owner started by one test shares
// no profile with another. Tests change env_ before calling run to alter what the program sees.
class OwnedProfile : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the owners are stopped while their
  // directory still exists.
  void TearDown() override { testing::stop_owners_under(home_.path()); }

  // stdout_path sends the program's output to a named file, which lets a test choose one that
  // cannot be written.
  ProgramRun run(const std::vector<std::string>& args, const std::string& stdout_path = {}) {
    return testing::run_program(testing::quenmark_binary(), args, env_, scratch_, stdout_path);
  }
  // The profile directory the owner keeps under LOCALAPPDATA.
  fs::path profile() const { return fs::path(env_.at("LOCALAPPDATA")) / "Ferrowin"; }

  // Must be declared before env_, whose initialiser reads home_.path(); members are initialised in
  // the order of declaration.
  TemporaryDirectory home_;
  TemporaryDirectory scratch_;
  // The three sync variables are set but empty, which leaves synchronisation unconfigured: `sync
  // status` then answers "No sync origin configured".
  std::map<std::string, std::string> env_ = {{"LOCALAPPDATA", (home_.path() / "local").string()},
                                             {"XDG_DATA_HOME", (home_.path() / "data").string()},
                                             {"HOME", home_.path().string()},
                                             {"QUENMARK_SYNC_URL", ""},
                                             {"QUENMARK_TOKEN_FILE", ""},
                                             {"QUENMARK_CA_CERT", ""}};
};

// The expected text of a task with nothing but a title. It is compared as a string, so the field
// order counts too. The title is inserted without escaping, so it must hold no quotes, backslashes
// or control characters.
std::string new_task_json(const std::string& id, const std::string& title) {
  return "{\"id\":\"" + id + "\",\"title\":\"" + title +
         "\",\"description\":\"\",\"project\":null,\"start\":null,\"due\":null,\"time\":null,"
         "\"estimate_minutes\":null,\"event\":false,\"completed\":false,\"completed_on\":null,\"archived\":null,"
         "\"trashed\":null,\"deferred\":false,\"repeat_template\":false,\"series_id\":null,\"series_date\":null}";
}

TEST_F(OwnedProfile, TaskCommandsThroughTheOwner) {
  const ProgramRun added = run({"--json", "task", "add", "Buy milk"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.err, "");
  // The matches point into added.out, so that string has to outlive them; added is a named
  // constant for the whole test.
  std::smatch id;
  ASSERT_TRUE(
      std::regex_search(added.out, id, std::regex("^\\{\"effect\":\"created\",\"task\":\\{\"id\":\"([0-9]+)\"")))
      << added.out;
  // The pattern above covers just the beginning and supplies the ID. This compares the complete
  // output, including the single closing newline.
  EXPECT_EQ(added.out, "{\"effect\":\"created\",\"task\":" + new_task_json(id[1], "Buy milk") + "}\n");

  const ProgramRun got = run({"task", "get", id[1]});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out, "#" + id[1].str() + " Buy milk\nStatus: open\n");

  // The profile holds one task, so 999 names none. A command that parsed but failed gives status
  // 1, unlike a command line that does not parse, which gives 2.
  const ProgramRun missing = run({"--json", "task", "get", "999"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "{\"code\":\"task_not_found\",\"message\":\"task not found\"}\n");
}

TEST_F(OwnedProfile, UnwritableResultOfASavedTaskNamesItAndTheTaskStays) {
  // Every write to /dev/full fails with "No space left on device", so the change is stored by the
  // owner and only the report of it is lost.
  const ProgramRun added = run({"task", "add", "x"}, "/dev/full");
  EXPECT_EQ(added.status, 1);
  std::smatch id;
  // regex_match must cover the whole of stderr, so any extra text fails the test. The ID is
  // captured twice, once from the statement and once from the suggested command, and the two must
  // agree.
  ASSERT_TRUE(std::regex_match(added.err, id,
                               std::regex("Change to task #([0-9]+) was saved, but writing its result failed: No "
                                          "space left on device\\. Read it with quenmark task get ([0-9]+)\\.\n")))
      << added.err;
  EXPECT_EQ(id[1], id[2]);
  // A separate process reads the task back, which shows that the message told the truth.
  const ProgramRun got = run({"task", "get", id[1]});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out, "#" + id[1].str() + " x\nStatus: open\n");
}

TEST_F(OwnedProfile, SyncStatusWithoutSynchronisation) {
  const ProgramRun text = run({"sync", "status"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "No sync origin configured\nPending write: false\n");
  EXPECT_EQ(text.err, "");
  const ProgramRun json = run({"--json", "sync", "status"});
  EXPECT_EQ(json.status, 0) << json.err;
  // The generation's value is not fixed by the test, so the text before it and the text after it
  // are checked separately.
  EXPECT_TRUE(json.out.starts_with("{\"generation\":")) << json.out;
  EXPECT_TRUE(
      json.out.ends_with(",\"origin\":null,\"issue\":null,\"revision\":null,\"pending\":false,"
                         "\"rejected\":null,\"conflict\":null,\"copies\":{},\"pair\":null}\n"))
      << json.out;
}

// The owner refuses a plan whose text it quotes in the error; the quoted text reaches the
// terminal whole, in any script.
TEST_F(OwnedProfile, AStorageErrorQuotingNonAsciiTextArrivesWhole) {
  // The directory has to exist before the first command, so that the owner finds this plan when it
  // starts and does not begin a new one.
  fs::create_directories(profile());
  // next_id is a string where a number is expected, which makes the error quote it. The temporary
  // stream is closed at the end of this statement, so the file is complete before the program
  // runs.
  std::ofstream(profile() / "workspace.json") << "{\"next_id\":\"Дом €\"}";
  const ProgramRun inbox = run({"inbox"});
  EXPECT_EQ(inbox.status, 1);
  EXPECT_TRUE(inbox.err.starts_with("invalid type: string \"Дом €\", expected u64 at line 1 column ")) << inbox.err;
}

// Without an absolute base the default profile is nowhere: an empty or relative HOME must
// not put one in whatever directory the command runs in.
TEST_F(OwnedProfile, AnEmptyOrRelativeHomeNamesNoProfile) {
  // With an empty HOME a careless join would give the relative path ".local/…", and with the other
  // value "relative/…". Both would land in the working directory, which is what the two exists
  // checks below look for.
  for (const std::string home : {"HOME=", "HOME=relative"}) {
    // env does what run cannot: -C sets the working directory, -u removes the two variables that
    // would otherwise supply a base, and the assignment replaces the HOME from env_.
    const ProgramRun added =
        testing::run_program("/usr/bin/env",
                             {"-C", scratch_.path().string(), "-u", "LOCALAPPDATA", "-u", "XDG_DATA_HOME", home,
                              testing::quenmark_binary(), "task", "add", "x"},
                             env_, scratch_);
    EXPECT_EQ(added.status, 1) << home;
    EXPECT_EQ(added.err, "Data directory not found\n") << home;
    EXPECT_FALSE(fs::exists(scratch_.path() / ".local")) << home;
    EXPECT_FALSE(fs::exists(scratch_.path() / "relative")) << home;
  }
  // TearDown looks under home_ only, so an owner started from the scratch directory has to be
  // stopped here.
  testing::stop_owners_under(scratch_.path());
}

// Titles may come from anyone (synchronisation brings other devices' titles): in the text
// layouts their control characters are shown, never sent to the terminal.
TEST_F(OwnedProfile, ControlCharactersInTitlesAreShownEscapedInText) {
  // Printed raw, the newline would make one title look like two tasks, the second with an ID of
  // its own choosing.
  const ProgramRun fake = run({"task", "add", "Buy milk\n#1 Real task"});
  ASSERT_EQ(fake.status, 0) << fake.err;
  EXPECT_EQ(fake.out.find("\n#1 Real task"), std::string::npos) << fake.out;
  // ESC [2K erases the terminal line and ESC [1A moves the cursor up one. The bytes C2 9B are
  // U+009B in UTF-8, a single character that terminals may take as ESC [, so it has to be escaped
  // as well.
  const ProgramRun erase = run({"task", "add", "\x1b[2K\x1b[1AHidden\xc2\x9b"});
  ASSERT_EQ(erase.status, 0) << erase.err;

  const ProgramRun inbox = run({"inbox"});
  EXPECT_EQ(inbox.status, 0) << inbox.err;
  std::smatch lines;
  // Four backslashes in the source are two in the pattern and match one in the output, so the
  // first line must show a visible \n. The whole output must match, which also proves that there
  // are exactly two lines.
  ASSERT_TRUE(std::regex_match(inbox.out, lines,
                               std::regex("#[0-9]+ Buy milk\\\\n#1 Real task\n"
                                          "#[0-9]+ \\\\u\\{1b\\}\\[2K\\\\u\\{1b\\}\\[1AHidden\\\\u\\{9b\\}\n")))
      << inbox.out;
  // JSON keeps the exact text (escaped as JSON).
  const ProgramRun json = run({"--json", "inbox"});
  // In the raw string \n is a backslash and an n, the JSON escape for the newline.
  EXPECT_NE(json.out.find(R"("title":"Buy milk\n#1 Real task")"), std::string::npos) << json.out;
}

// The owner a command starts shows the program's real path as its name, not /proc/self/exe.
TEST_F(OwnedProfile, TheStartedOwnerIsNamedByTheProgramsPath) {
  // Run only for its side effect: the first command against a new profile starts the owner that is
  // examined below.
  ASSERT_EQ(run({"inbox"}).status, 0);
  const std::vector<pid_t> owners = testing::owners_under(home_.path());
  ASSERT_EQ(owners.size(), 1u);
  const std::vector<std::string> args = planner::testing::process_arguments(owners.front());
  ASSERT_FALSE(args.empty());
  // quenmark --local-owner became the owner program beside it.
  EXPECT_EQ(args.front(), (fs::canonical(testing::quenmark_binary()).parent_path() / "quenmark-owner").string());
}

// A profile directory someone else could fill is refused before anything in it is read.
TEST_F(OwnedProfile, AProfileDirectoryOthersControlIsRefused) {
  fs::create_directories(profile());
  // Gives read, write and search rights to everyone, the 0777 that the message reports.
  fs::permissions(profile(), fs::perms::all);
  const ProgramRun open = run({"task", "add", "x"});
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err, "profile directory " + profile().string() + " can be written by other users (mode 0777)\n");
  // The refusal must also leave the directory as it was, with no plan written into it.
  EXPECT_FALSE(fs::exists(profile() / "workspace.json"));

  // Giving a directory to another user takes root's rights, so for other users this part does not
  // run.
  if (::geteuid() == 0) {
    // The mode goes back to 0700 first. Otherwise the refusal for a directory writable by others
    // could answer in place of the one for ownership.
    fs::permissions(profile(), fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_EQ(::chown(profile().c_str(), 65534, 65534), 0);
    const ProgramRun foreign = run({"task", "add", "x"});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.err, "profile directory " + profile().string() + " belongs to another user (uid 65534)\n");
    EXPECT_FALSE(fs::exists(profile() / "workspace.json"));
  }
  // The directory the owner creates itself is private.
  fs::remove_all(profile());
  ASSERT_EQ(run({"task", "add", "x"}).status, 0);
  EXPECT_EQ(fs::status(profile()).permissions(), fs::perms::owner_all);
}

// A data directory below something that is not a directory is refused naming it.
TEST_F(OwnedProfile, ADataDirectoryBelowAFileNamesIt) {
  testing::write_file(scratch_.file("file"), "kept");
  // The second path goes one level below the file, yet both messages must name the file itself,
  // the component that stands in the way.
  for (const std::string below : {"file", "file/deeper"}) {
    env_["LOCALAPPDATA"] = scratch_.file(below);
    const ProgramRun added = run({"task", "add", "x"});
    EXPECT_EQ(added.status, 1) << below;
    EXPECT_EQ(added.err, scratch_.file("file") + " is not a directory\n") << below;
  }
  // The refusals must not have replaced or emptied the file.
  EXPECT_EQ(testing::read_file(scratch_.file("file")), "kept");
}

// Memory that runs out in the command line ends it with a diagnostic and status 1, whatever
// it was doing: here while the owner's answer arrives (the process's address space cannot
// hold the title that answer carries).
TEST_F(OwnedProfile, RunningOutOfMemoryIsADiagnosticAndStatusOne) {
  if (testing::kAddressSanitized) GTEST_SKIP() << "ulimit -v leaves AddressSanitizer no room";
  ASSERT_EQ(run({"task", "add", "placeholder"}).status, 0);
  // The plan may be edited only while no owner is running. The next command starts a new one,
  // which reads the edited file.
  testing::stop_owners_under(home_.path());
  const fs::path plan = profile() / "workspace.json";
  std::string text = testing::read_file(plan);
  // Must match the plan file's own layout, with a space after the colon. The assertion below stops
  // the test if that layout changes, before replace is given a position that does not exist.
  const std::string placeholder = "\"title\": \"placeholder\"";
  const std::size_t at = text.find(placeholder);
  ASSERT_NE(at, std::string::npos) << text;
  // The title grows to 40,000,000 bytes, more than the address space granted further down.
  text.replace(at, placeholder.size(), "\"title\": \"" + std::string(40'000'000, 'x') + "\"");
  testing::write_file(plan.string(), text);
  // clear alone keeps the capacity, so shrink_to_fit asks for the 40 MB to be given back before
  // more programs are started.
  text.clear();
  text.shrink_to_fit();
  // The owner starts without the limit.
  const ProgramRun missing = run({"task", "get", "999"});
  // Asking for an absent task makes the owner load the large plan while its answer stays short.
  // The owner is then already running for the limited commands, which do not have to start one
  // under their own limit.
  ASSERT_EQ(missing.status, 1);
  ASSERT_EQ(missing.err, "task not found\n");

  const std::string json_err = R"j({"code":"unavailable","message":"Cannot allocate memory (os error 12)"})j"
                               "\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Covers a list and a single task, in text and in JSON. The wording is the same in both layouts;
  // --json only wraps it in an object with a code.
  const Case cases[] = {
      {{"--json", "inbox"}, json_err},
      {{"inbox"}, "Cannot allocate memory (os error 12)\n"},
      {{"--json", "task", "get", "1"}, json_err},
  };
  for (const Case& c : cases) {
    // ulimit -v counts in units of 1024 bytes, so 30000 is 30,720,000 bytes: enough for the
    // program to start, but less than the 40,000,000 byte title. The shell sets the limit on
    // itself and the command inherits it.
    const ProgramRun limited = testing::run_program(
        "/bin/sh", testing::under_ulimit({"-v 30000"}, testing::quenmark_binary().string(), c.args), env_, scratch_);
    EXPECT_EQ(limited.status, 1) << c.args.back() << ": " << limited.err;
    EXPECT_EQ(limited.err, c.err) << c.args.back();
    // Nothing of the answer may have been printed before memory ran out.
    EXPECT_EQ(limited.out, "") << c.args.back();
  }
}

// A snapshot as sync.json keeps it: one task with the given title.
std::string snapshot_json(const std::string& title) {
  // The title is inserted without escaping, so it must be plain text. The task has ID 1 and
  // next_id is 2, which the tests see again in the output.
  return "{\"schema_version\":1,\"next_id\":2,\"tasks\":[{\"id\":1,\"title\":\"" + title +
         "\",\"description\":\"\",\"project\":null,\"tags\":[],\"checklist\":[],\"start\":null,\"due\":null,"
         "\"time\":null,\"reminder\":false,\"repeat\":\"Never\",\"series_id\":null,\"series_date\":null,"
         "\"repeat_template\":false,\"repeat_after_completion\":false,\"priority\":\"Normal\",\"deferred\":false,"
         "\"in_progress\":false,\"completed\":false,\"archived\":null,\"trashed\":null,\"focus_sessions\":0}],"
         "\"projects\":[],\"habits\":[],\"board_columns\":[],\"board_order\":[],\"work_start\":\"09:00:00\","
         "\"work_end\":\"17:00:00\",\"day_order\":{},\"skipped_occurrences\":[],\"purged_series_completions\":{},"
         "\"archive_immediately\":true}";
}

// One origin's journal record with archived pairs at the given server revisions; the sides'
// tasks are titled "NAME local I" and "NAME server I".
std::string journal_entry(const std::string& active, const std::vector<int>& revisions, const std::string& name) {
  // active is JSON text, either an index such as "0" or "null". For revisions {3, 4, 5} and name
  // "A" this gives pairs 0 to 2, where pair 2 has revision 5 and the titles "A local 2" and "A
  // server 2".
  std::string copies;
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    if (i > 0) copies += ",";
    copies += "{\"local\":" + snapshot_json(name + " local " + std::to_string(i)) +
              ",\"remote\":{\"revision\":" + std::to_string(revisions[i]) +
              ",\"snapshot\":" + snapshot_json(name + " server " + std::to_string(i)) + "}}";
  }
  return "{\"base\":null,\"pending\":null,\"pending_housekeeping\":false,\"active_conflict\":" + active +
         ",\"copies\":[" + copies + "]}";
}

// Pairs under three origins; https://a.example (the configured one) has three with #0
// active, and https://b.example's record also names #0 as active.
std::string journal_with_pairs() {
  // The origins are written out of order on purpose of the check: the status test expects
  // a.example, then a.example:8443, then b.example, so the listing cannot simply follow the file.
  return "{\"https://b.example\":" + journal_entry("0", {7}, "B") +
         ",\"https://a.example\":" + journal_entry("0", {3, 4, 5}, "A") +
         ",\"https://a.example:8443\":" + journal_entry("null", {9}, "C") + "}";
}

// Must stay equal to one of the keys in journal_with_pairs, or the configured origin would have no
// pairs.
constexpr const char* kOrigin = "https://a.example";

// A profile synchronised with https://a.example whose journal holds archived pairs: made by a
// first command, its owner stopped, then sync.json put beside workspace.json.
class ArchivedPairs : public OwnedProfile {
 protected:
  // The order matters. The sync settings are in place before the first command, that command
  // creates the profile directory, its owner is stopped, and only then is the journal written. The
  // next command starts an owner that finds it.
  void SetUp() override {
    const fs::path token = home_.path() / "token";
    std::ofstream(token) << "secret";
    env_["QUENMARK_SYNC_URL"] = kOrigin;
    env_["QUENMARK_TOKEN_FILE"] = token.string();
    const ProgramRun seeded = run({"task", "add", "seed"});
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    testing::stop_owners_under(home_.path());
    std::ofstream(profile() / "sync.json") << journal_with_pairs();
  }

  // The pair ID that `sync status --origin --index` shows for a pair.
  std::string pair_id(std::uint64_t index, const std::string& origin = kOrigin) {
    const ProgramRun viewed = run({"sync", "status", "--origin", origin, "--index", std::to_string(index)});
    std::smatch id;
    const std::string heading = "Viewing " + origin + " #" + std::to_string(index) + " \\(pair ID ([^)]+)\\):\n";
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. On failure the caller gets an empty ID.
    EXPECT_TRUE(std::regex_search(viewed.out, id, std::regex(heading))) << viewed.out << viewed.err;
    return id.size() > 1 ? id[1].str() : std::string();
  }
};

// b.example's record names pair 0 as active too, but that origin is not the configured one, so its
// pair must be listed as a plain saved pair.
TEST_F(ArchivedPairs, StatusListsThePairsAndMarksOnlyTheConfiguredActiveOne) {
  const ProgramRun text = run({"sync", "status"});
  EXPECT_EQ(text.status, 0) << text.err;
  const std::string lines =
      "Sync origin: https://a.example\n"
      "Pending write: false\n"
      "Active conflict: https://a.example #0 (server revision 3)\n"
      "Saved pair: https://a.example #1 (server revision 4)\n"
      "Saved pair: https://a.example #2 (server revision 5)\n"
      "Saved pair: https://a.example:8443 #0 (server revision 9)\n"
      "Saved pair: https://b.example #0 (server revision 7)\n"
      "Viewing https://a.example #0 (pair ID ";
  // The expected text stops just before the pair ID, which the test does not know in advance. The
  // failure output is cut to 600 characters because two complete plans follow.
  EXPECT_TRUE(text.out.starts_with(lines)) << text.out.substr(0, 600);
  EXPECT_NE(
      text.out.find("):\nLocal:\n{\n  \"version\": 1,\n  \"next_id\": 2,\n  \"tasks\": [\n    {\n      \"id\": 1,\n"
                    "      \"title\": \"A local 0\",\n"),
      std::string::npos);
  EXPECT_NE(text.out.find("\n}\nServer:\n{\n"), std::string::npos);
  EXPECT_NE(text.out.find("\"title\": \"A server 0\""), std::string::npos);
  EXPECT_TRUE(text.out.ends_with("\n}\n"));

  // Obtained by viewing the pair explicitly, so the checks below also show that the explicit view
  // and the default one agree on the ID.
  const std::string active = pair_id(0);
  const ProgramRun json = run({"--json", "sync", "status"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(",\"origin\":\"https://a.example\",\"issue\":null,\"revision\":null,\"pending\":false,"
                          "\"rejected\":null,\"conflict\":0,\"active_pair_id\":\"" +
                          active +
                          "\",\"copies\":{\"https://a.example\":[3,4,5],\"https://a.example:8443\":[9],"
                          "\"https://b.example\":[7]},"),
            std::string::npos)
      << json.out.substr(0, 600);
  // Every pair's ID, so that a script can name any pair from one status.
  const std::string ids = "\"copy_ids\":{\"https://a.example\":[\"" + active + "\",\"" + pair_id(1) + "\",\"" +
                          pair_id(2) + "\"],\"https://a.example:8443\":[\"" + pair_id(0, "https://a.example:8443") +
                          "\"],\"https://b.example\":[\"" + pair_id(0, "https://b.example") + "\"]},\"pair\":{";
  // Begins with the end of "copies", so the IDs must follow it directly. They are listed in the
  // same order as the revisions, which lets position 1 under an origin stand for pair 1 in both.
  EXPECT_NE(json.out.find("\"https://b.example\":[7]}," + ids), std::string::npos) << json.out.substr(0, 900);
  EXPECT_NE(json.out.find(",\"pair\":{\"origin\":\"https://a.example\",\"index\":0,\"pair_id\":\"" + active +
                          "\",\"remote_revision\":3,\"local\":{\"version\":1,"),
            std::string::npos);
  // The JSON answer is one line, so its only newline is the last character, even though it carries
  // two plans.
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
}

TEST_F(ArchivedPairs, MissingPairIsCopyNotFound) {
  // The configured origin has pairs 0 to 2. The JSON case uses index 1 under b.example, which has
  // one pair, so there the index is just past the end.
  const ProgramRun text = run({"sync", "status", "--origin", kOrigin, "--index", "5"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, "No saved pair with this origin and index\n");
  const ProgramRun json = run({"--json", "sync", "status", "--origin", "https://b.example", "--index", "1"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.out, "");
  EXPECT_EQ(json.err, "{\"code\":\"copy_not_found\",\"message\":\"No saved pair with this origin and index\"}\n");
  // --origin without --index is refused by the command line's own rules, hence status 2 and not 1.
  EXPECT_EQ(run({"sync", "status", "--origin", kOrigin}).status, 2);
}

TEST_F(ArchivedPairs, ExportWritesANewFileAndNeverReplacesOne) {
  const std::string id = pair_id(2);
  const fs::path dir = home_.path() / "exports";
  fs::create_directory(dir);
  const std::string existing = (dir / "existing.json").string();
  std::ofstream(existing) << "keep me";
  // Exports pair 2 throughout, while the side, pair ID and path vary. --json belongs to the whole
  // program, so it goes in front of the subcommand.
  const auto export_to = [&](bool json, const std::string& side, const std::string& pair, const std::string& path) {
    std::vector<std::string> args = {"sync",     "status", "--origin",  kOrigin, "--index",  "2",
                                     "--export", side,     "--pair-id", pair,    "--output", path};
    if (json) args.insert(args.begin(), "--json");
    return run(args);
  };

  // Everything but the path is valid here, so the existing file is the sole cause of the refusal.
  const ProgramRun exists = export_to(false, "server", id, existing);
  EXPECT_EQ(exists.status, 1);
  EXPECT_EQ(exists.out, "");
  EXPECT_EQ(exists.err, existing + ": File exists (os error 17)\n");
  const ProgramRun exists_json = export_to(true, "local", id, existing);
  EXPECT_EQ(exists_json.err,
            "{\"code\":\"file_exists\",\"message\":\"" + existing + ": File exists (os error 17)\"}\n");

  const std::string fresh = (dir / "server.json").string();
  // An appended character can never give the same ID again, so this stands for a pair that differs
  // from the one reviewed.
  const ProgramRun changed = export_to(false, "server", id + "0", fresh);
  EXPECT_EQ(changed.status, 1);
  EXPECT_EQ(changed.err, "Saved pair changed. Review sync status again.\n");
  // This ID is genuine but belongs to pair 1, while the command names index 2. An ID has to fit
  // the pair it is given with.
  const ProgramRun changed_json = export_to(true, "server", pair_id(1), fresh);
  EXPECT_EQ(changed_json.status, 1);
  EXPECT_EQ(changed_json.err,
            "{\"code\":\"conflict\",\"message\":\"Saved pair changed. Review sync status again.\"}\n");
  EXPECT_EQ(testing::read_file(existing), "keep me");
  // Lists the directory to show that the refused exports left neither the target nor any temporary
  // file behind.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"existing.json"});

  // The same path that was refused twice above now works, as only the pair ID has changed.
  const ProgramRun text = export_to(false, "server", id, fresh);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "Exported Server of https://a.example #2 to " + fresh + "\n");
  const std::string written = testing::read_file(fresh);
  EXPECT_TRUE(written.starts_with("{\n  \"version\": 1,\n  \"next_id\": 2,\n  \"tasks\": [\n")) << written;
  EXPECT_NE(written.find("\n      \"title\": \"A server 2\",\n"), std::string::npos);

  // The other side of the same pair, which must carry the local title and not the server's.
  const std::string local = (dir / "local.json").string();
  const ProgramRun json = export_to(true, "local", id, local);
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, "{\"effect\":\"exported\",\"index\":2,\"origin\":\"https://a.example\",\"pair_id\":\"" + id +
                          "\",\"path\":\"" + local + "\",\"side\":\"local\"}\n");
  EXPECT_NE(testing::read_file(local).find("\"title\": \"A local 2\""), std::string::npos);
}

TEST_F(ArchivedPairs, ResolveRecordsTheChosenSideOfTheActivePair) {
  const std::string id = pair_id(0);
  // The ID is that of pair 0 but the index says 1, so the request does not describe the active
  // pair and must change nothing. The valid request that follows depends on this.
  const ProgramRun refused =
      run({"--json", "sync", "resolve", "--origin", kOrigin, "--index", "1", "--pair-id", id, "server"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "{\"code\":\"conflict\",\"message\":\"workspace changed since it was read\"}\n");

  const ProgramRun resolved = run({"sync", "resolve", "--origin", kOrigin, "--index", "0", "--pair-id", id, "server"});
  EXPECT_EQ(resolved.status, 0) << resolved.err;
  EXPECT_EQ(resolved.out, "Recorded Server choice for https://a.example #0\n");
  EXPECT_EQ(resolved.err, "");
  // The server side's task is now the plan's, and no pair is active any more.
  EXPECT_EQ(run({"inbox"}).out, "#1 A server 0\n");
  const ProgramRun status = run({"sync", "status"});
  EXPECT_EQ(status.out.find("Active conflict"), std::string::npos) << status.out;

  // The pair and its ID are the same as before, but the pair is no longer active, so a second
  // choice is refused even though it names the other side.
  const ProgramRun again =
      run({"--json", "sync", "resolve", "--origin", kOrigin, "--index", "0", "--pair-id", id, "local"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "{\"code\":\"conflict\",\"message\":\"workspace changed since it was read\"}\n");
}

// Chooses the local side, so that both sides are resolved once between this test and the one
// above. The receipt repeats the origin, index and pair ID of the request.
TEST_F(ArchivedPairs, ResolveReceiptInJson) {
  const std::string id = pair_id(0);
  const ProgramRun resolved =
      run({"--json", "sync", "resolve", "--origin", kOrigin, "--index", "0", "--pair-id", id, "local"});
  EXPECT_EQ(resolved.status, 0) << resolved.err;
  EXPECT_EQ(resolved.out, "{\"effect\":\"resolved\",\"index\":0,\"origin\":\"https://a.example\",\"pair_id\":\"" + id +
                              "\",\"side\":\"local\"}\n");
  EXPECT_EQ(resolved.err, "");
}

}  // namespace
}  // namespace planner::cli
