// The launcher rules, through a copy of the built program in a temporary installation.

#include "cli/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::TemporaryDirectory;

// Creates missing parent folders first, so a test can write into a version folder that does not
// exist yet.
void write_file(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void write_script(const fs::path& path, std::string_view body) {
  write_file(path, "#!/bin/sh\n" + std::string(body) + "\n");
  fs::permissions(path, fs::perms::owner_all);
}

// T/bin/quenmark and T/bin/quenmark-owner (copies of the built programs) and versioned
// programs under T/versions.
class Installation : public ::testing::Test {
 protected:
  // Copies are needed because the launcher looks for the marker beside the running executable and
  // for versions one level above its folder.
  Installation() {
    fs::create_directories(bin());
    fs::copy_file(testing::quenmark_binary(), bin() / "quenmark");
    // The owner program is installed beside it.
    fs::copy_file(testing::built_program_path("quenmark-owner"), bin() / "quenmark-owner");
  }
  fs::path bin() const { return root_.path() / "bin"; }
  fs::path version(std::string_view name) const { return root_.path() / "versions" / name; }
  // Adds no line end: the launcher does not trim the marker, so "1.0\n" would be an invalid name.
  void mark(std::string_view content) const { write_file(bin() / "quenmark.active", content); }
  // A versioned quenmark that writes its arguments, one per line in brackets, and exits.
  void install_recording_tool(std::string_view name, std::string_view exit_command = "exit 3") const {
    // The script truncates args.txt on each run, so recorded_args shows the latest run alone, and
    // writes it before the exit command, so a failing run leaves it too.
    write_script(version(name) / "quenmark",
                 "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n" +
                     std::string(exit_command));
  }
  std::string recorded_args(std::string_view name) const { return testing::read_file(version(name) / "args.txt"); }
  ProgramRun run(const std::vector<std::string>& args) const {
    return testing::run_program(bin() / "quenmark", args, {{"LOCALAPPDATA", (root_.path() / "local").string()}},
                                scratch_);
  }

  TemporaryDirectory root_;
  TemporaryDirectory scratch_;
};

TEST_F(Installation, ForwardsArgumentsUnchangedAndPassesTheStatusThrough) {
  mark("1.0");
  install_recording_tool("1.0");
  // A launcher that split, dropped or consumed arguments would fail on the space, the empty string
  // or the options; 3 is the script's default exit.
  const ProgramRun result = run({"task", "add", "a b", "", "--json", "--help", "-"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(recorded_args("1.0"), "[task]\n[add]\n[a b]\n[]\n[--json]\n[--help]\n[-]\n");
  // Even a malformed command line is the installed version's to judge.
  EXPECT_EQ(run({"task", "get", "042"}).status, 3);
  EXPECT_EQ(recorded_args("1.0"), "[task]\n[get]\n[042]\n");
}

TEST_F(Installation, ChildEndedBySignalGivesOne) {
  mark("1.0");
  // $$ is the script shell's own process number, so the versioned program dies by SIGKILL;
  // spawn_and_wait turns the negative status into 1.
  install_recording_tool("1.0", "kill -9 $$");
  EXPECT_EQ(run({"inbox"}).status, 1);
}

TEST_F(Installation, VersionNamesAreChecked) {
  // An empty marker must fail rather than count as absent. The byte order mark is valid UTF-8, so
  // read_marker accepts it and the name check refuses it; "1_0" starts with a digit and fails at
  // the underscore.
  for (std::string_view bad : {"1.0\n", "1.2.3\r\n", "", "v1.2", "../1.0", "1.0/x", " 1.0", "1.0 ",
                               "\xef\xbb\xbf"
                               "1.0",
                               "1_0"}) {
    mark(bad);
    const ProgramRun result = run({"inbox"});
    EXPECT_EQ(result.status, 1) << bad;
    EXPECT_EQ(result.err, "Could not start installed Quenmark: invalid active version\n") << bad;
  }
  mark("2024.05-rc1");
  install_recording_tool("2024.05-rc1", "exit 0");
  EXPECT_EQ(run({"inbox"}).status, 0);
  EXPECT_EQ(recorded_args("2024.05-rc1"), "[inbox]\n");
}

TEST_F(Installation, UnreadableMarkerOrMissingVersionIsALauncherFailure) {
  // 0xff cannot occur in UTF-8, so read_marker fails before the name is checked, hence a message
  // other than the one for an invalid name.
  mark("\xff");
  ProgramRun result = run({"inbox"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Could not start installed Quenmark: ")) << result.err;
  EXPECT_NE(result.err, "Could not start installed Quenmark: invalid active version\n");

  // 9.9 is a well-formed name without a folder, so the failure comes from starting the program,
  // and its text carries no error number.
  mark("9.9");
  result = run({"inbox"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Could not start installed Quenmark: No such file or directory\n");

  fs::remove(bin() / "quenmark.active");
  fs::create_directory(bin() / "quenmark.active");
  result = run({"inbox"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Could not start installed Quenmark: ")) << result.err;
}

// A marker that is not a regular file of a version name's size is refused at once, without
// waiting on a pipe that no one writes or reading a device that never ends.
TEST_F(Installation, AMarkerThatIsNoSmallRegularFileIsRefused) {
  const fs::path marker = bin() / "quenmark.active";
  const auto refused = [&](std::string_view reason) {
    const ProgramRun result = run({"inbox"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Could not start installed Quenmark: " + std::string(reason) + "\n");
    EXPECT_EQ(result.out, "");
  };
  ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0);
  refused(marker.string() + " is not a regular file");
  fs::remove(marker);
  fs::create_symlink("/dev/zero", marker);
  refused(marker.string() + " is not a regular file");
  fs::remove(marker);
  // One digit and 4096 zeros make 4097 bytes, one above the limit; as every character is allowed
  // in a name, only the size can be the reason.
  mark("1" + std::string(4096, '0'));
  refused("file larger than 4096 bytes");

  // A name as long as the limit is read whole and used.
  const std::string longest = "1" + std::string(4095, '0');
  // These 4096 bytes pass both the size and the name check; the run still fails because no such
  // version is installed, so only the size message is ruled out.
  mark(longest);
  const ProgramRun result = run({"inbox"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Could not start installed Quenmark: "), std::string::npos);
  EXPECT_EQ(result.err.find("larger"), std::string::npos) << result.err;

  // A link to a marker is followed; one that leads nowhere is no marker.
  fs::remove(marker);
  mark("2.0");
  install_recording_tool("2.0", "exit 0");
  fs::rename(marker, bin() / "marker");
  // The relative target is resolved from the link's own folder, bin(), not from the working
  // directory.
  fs::create_symlink("marker", marker);
  EXPECT_EQ(run({"inbox"}).status, 0);
  EXPECT_EQ(recorded_args("2.0"), "[inbox]\n");
  fs::remove(bin() / "marker");
  EXPECT_EQ(run({"task"}).status, 2);  // this program's own invocation error: no marker
}

TEST_F(Installation, OwnerModeIsDecidedBeforeTheMarker) {
  mark("1.0");
  install_recording_tool("1.0");
  const ProgramRun result = run({"--local-owner"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "expected owner profile directory\n");
  // The versioned script would have written args.txt before exiting, so its absence shows that it
  // never ran.
  EXPECT_FALSE(fs::exists(version("1.0") / "args.txt"));
  EXPECT_EQ(run({"--local-owner", "a", "b"}).err, "expected owner profile directory\n");
}

TEST_F(Installation, WithoutArgumentsStartsTheVersionedDesktopProgramAndReturns) {
  mark("1.0");
  write_script(version("1.0") / "ferrowin", "touch \"$(dirname \"$0\")/started\"");
  const ProgramRun result = run({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Status 0 says only that the program was started, and the script may not have run yet, so the
  // test polls for up to 100 × 50 ms, 5 seconds.
  for (int i = 0; i < 100 && !fs::exists(version("1.0") / "started"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(version("1.0") / "started"));
}

TEST_F(Installation, WithoutMarkerOrArgumentsRunsTheSiblingDesktopProgram) {
  ProgramRun result = run({});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Could not start Quenmark: No such file or directory\n");
  // Status 9 would reveal an unexpected argument; 4 shows that there was none and that the
  // launcher waited for the program and passed its status on.
  write_script(bin() / "ferrowin", "[ $# -eq 0 ] || exit 9\nexit 4");
  result = run({});
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, "");
}

TEST(VersionName, Syntax) {
  EXPECT_TRUE(is_valid_version_name("1.0"));
  EXPECT_TRUE(is_valid_version_name("0"));
  EXPECT_TRUE(is_valid_version_name("2024.05-rc1"));
  EXPECT_FALSE(is_valid_version_name(""));
  EXPECT_FALSE(is_valid_version_name("v1"));
  EXPECT_FALSE(is_valid_version_name("1..\\x"));
  // The two bytes of a non-ASCII letter lie outside every permitted range.
  EXPECT_FALSE(is_valid_version_name("1\xc3\xa9"));
}

}  // namespace
}  // namespace planner::cli
