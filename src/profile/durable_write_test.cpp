/*
 * Runs durable replacement and new-file creation on real temporary directories, with system calls
 * that can be told to fail at one operation. The replacement fixture first puts an old document in
 * place and gives the script the profile's descriptor, so that file syncs and directory syncs can
 * be told apart. Tests then compare the reported error, the content under the target name and the
 * directory's entries, where a forgotten temporary file would show. One test forks a child, halts
 * it at a chosen step and kills it, to see what a crash leaves on disk.
 */
#include "profile/durable_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "profile/json_file_sink.h"
#include "profile/storage_error.h"
#include "tests/support/error_of.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using posix::WriteStep;
using testing::directory_entries;
using testing::error_of;
using testing::read_file;
using testing::TemporaryDirectory;
using testing::write_file;

// System calls that fail one chosen operation, draw fixed random bytes and may cut writes short.
class ScriptedCalls : public posix::SystemCalls {
 public:
  enum class Fail { None, Create, Write, FileSync, Close, Rename, DirectorySync, NoReplaceUnsupported };

  Fail fail = Fail::None;
  // The errno that failed() sets. Two failures bypass it: NoReplaceUnsupported sets EINVAL and
  // random_fails reports ENOSYS.
  int code = EIO;
  // An fsync of this descriptor counts as the directory sync, an fsync of another one as the file
  // sync. It must be set before Fail::DirectorySync can strike, since no open descriptor equals
  // -1.
  int directory_fd = -1;
  std::optional<std::array<std::uint8_t, 8>> random;
  bool random_fails = false;
  std::size_t max_write = 0;  // 0: no limit

  int openat(int dir, const char* name, int flags, unsigned mode) const override {
    if (fail == Fail::Create) return failed();
    return SystemCalls::openat(dir, name, flags, mode);
  }
  long write(int fd, const void* data, std::size_t size) const override {
    if (fail == Fail::Write) return failed();
    // A short count is a legal result of write, so the caller has to go on from there: with a
    // limit of 1000, a request for 3000 bytes stores 1000 and returns 1000.
    if (max_write != 0 && size > max_write) size = max_write;
    return SystemCalls::write(fd, data, size);
  }
  int fsync(int fd) const override {
    bool directory = fd == directory_fd;
    if ((fail == Fail::FileSync && !directory) || (fail == Fail::DirectorySync && directory)) return failed();
    return SystemCalls::fsync(fd);
  }
  int close(int fd) const override {
    if (fail != Fail::Close) return SystemCalls::close(fd);
    // The descriptor is really closed before the failure is reported, so the test leaks none.
    // Linux likewise releases a descriptor even when close returns an error such as EIO.
    SystemCalls::close(fd);
    return failed();
  }
  int renameat(int dir, const char* from, const char* to) const override {
    if (fail == Fail::Rename) return failed();
    return SystemCalls::renameat(dir, from, to);
  }
  int renameat_noreplace(int dir, const char* from, const char* to) const override {
    if (fail == Fail::NoReplaceUnsupported) {
      // EINVAL is how Linux answers a no-replace rename on a file system that lacks it. The
      // NewFileTest cases expect creation to work all the same, and still to refuse an existing
      // target.
      errno = EINVAL;
      return -1;
    }
    return SystemCalls::renameat_noreplace(dir, from, to);
  }
  Status<IoError> random_bytes(std::span<std::uint8_t> out) const override {
    if (random_fails) return err(IoError::from_os(ENOSYS));
    if (!random) return SystemCalls::random_bytes(out);
    // A request longer than eight bytes gets the pattern again from its start.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*random)[i % 8];
    return Unit{};
  }

 private:
  int failed() const {
    errno = code;
    return -1;
  }
};

class DurableWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir.file("workspace.json"), kOld);
    Result<ProfileDirectory, IoError> opened = profile_directory_identity(dir.path().string());
    ASSERT_TRUE(opened.ok());
    profile.emplace(std::move(opened).value());
    // Must follow the opening of the profile, because the descriptor does not exist before it.
    calls.directory_fd = profile->fd();
  }

  Status<IoError> write(const std::string& content) {
    return write_bytes_durably(*profile, "workspace.json", content, calls);
  }

  static constexpr const char* kOld = "{\n  \"version\": 1\n}";
  TemporaryDirectory dir;
  std::optional<ProfileDirectory> profile;
  ScriptedCalls calls;
};

// Nine bytes of JSON surround 24,676 fill characters, 24,685 bytes in all: three blocks of 8192
// and a remainder.
std::string large_document(char fill) { return "{\"x\": \"" + std::string(3 * 8192 + 100, fill) + "\"}"; }

TEST_F(DurableWriteTest, ReplacesTheTargetWithPrivateFileAndLeavesNothingElse) {
  const std::string content = large_document('a');
  // Pieces of odd sizes cross the buffer's boundary in every position.
  Status<IoError> written = write_file_durably(
      *profile, "workspace.json",
      [&](BufferedFileWriter& out) {
        // substr shortens the last piece: 24,685 bytes make 74 pieces of 333 and one of 43.
        for (std::size_t at = 0; at < content.size(); at += 333) {
          Status<IoError> piece = out.write(std::string_view(content).substr(at, 333));
          if (!piece.ok()) return piece;
        }
        return Status<IoError>(Unit{});
      },
      calls);
  ASSERT_TRUE(written.ok()) << written.error().text();
  EXPECT_EQ(read_file(dir.file("workspace.json")), content);
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("workspace.json").c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(DurableWriteTest, ShortWritesAreContinued) {
  // At 1000 bytes a call, the 24,685 bytes take at least 25 writes; a writer that ignored the
  // returned count would lose data.
  calls.max_write = 1000;
  const std::string content = large_document('b');
  ASSERT_TRUE(write(content).ok());
  EXPECT_EQ(read_file(dir.file("workspace.json")), content);
}

// The random bytes are read as one little-endian number and printed as 16 hex digits with leading
// zeros, so 1 to 8 come out as 0807060504030201. The target's last extension gives way to .json:
// "plan" gains one, and "archive.tar.gz" becomes "archive.tar.json" before the digits.
TEST(DurableTemporaryName, EightRandomBytesAsLittleEndianHex) {
  struct Case {
    const char* target;
    std::array<std::uint8_t, 8> random;
    const char* expected;
  };
  const Case cases[] = {
      {"workspace.json", {1, 2, 3, 4, 5, 6, 7, 8}, "workspace.json.0807060504030201.tmp"},
      {"sync.json", {0xff, 0, 0, 0, 0, 0, 0, 0}, "sync.json.00000000000000ff.tmp"},
      {"workspace.json", {0, 0, 0, 0, 0, 0, 0, 0}, "workspace.json.0000000000000000.tmp"},
      {"plan", {0x5f, 0x4e, 0x2d, 0x1b, 0x9c, 0x3a, 0xff, 0x00}, "plan.json.00ff3a9c1b2d4e5f.tmp"},
      {"archive.tar.gz", {1, 0, 0, 0, 0, 0, 0, 0x10}, "archive.tar.json.1000000000000001.tmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(posix::durable_temporary_name(c.target, c.random), c.expected) << c.target;
}

TEST_F(DurableWriteTest, ExistingFileOfTheDrawnNameIsRefusedAndKept) {
  // Fixing the random bytes makes the temporary name predictable, so the test can occupy it
  // beforehand.
  calls.random = std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8};
  write_file(dir.file("workspace.json.0807060504030201.tmp"), "someone else's");
  Status<IoError> written = write("{}");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().kind(), IoErrorKind::AlreadyExists);
  // Cleaning up after a failure must not reach a file that this write did not create.
  EXPECT_EQ(read_file(dir.file("workspace.json.0807060504030201.tmp")), "someone else's");
  EXPECT_EQ(read_file(dir.file("workspace.json")), kOld);
}

TEST_F(DurableWriteTest, RandomSourceFailureCreatesNothing) {
  calls.random_fails = true;
  Status<IoError> written = write("{}");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().kind(), IoErrorKind::Other);
  // A fixed text stands in for the ENOSYS that the scripted source reported.
  EXPECT_EQ(written.error().text(), "unexpected situation");
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
}

// Each listed failure strikes before the new file has taken the target's name, so the old content
// must survive. The rounds share one directory without a reset, which works because each must
// leave it as it was found.
TEST_F(DurableWriteTest, FailedStepKeepsTheOldFileAndRemovesTheTemporary) {
  using Fail = ScriptedCalls::Fail;
  struct Case {
    Fail fail;
    int code;
    IoErrorKind kind;
  };
  const Case cases[] = {
      {Fail::Create, EACCES, IoErrorKind::PermissionDenied},
      {Fail::Write, EIO, IoErrorKind::Other},
      {Fail::Write, ENOSPC, IoErrorKind::StorageFull},
      {Fail::FileSync, EIO, IoErrorKind::Other},
      {Fail::Close, EIO, IoErrorKind::Other},
      {Fail::Rename, EACCES, IoErrorKind::PermissionDenied},
      {Fail::Rename, EROFS, IoErrorKind::ReadOnlyFilesystem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fail));
    calls.fail = c.fail;
    calls.code = c.code;
    Status<IoError> written = write(large_document('c'));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind(), c.kind);
    // The system's number survives even where the kind is only Other, as with EIO.
    EXPECT_EQ(written.error().os_code(), c.code);
    EXPECT_FALSE(written.error().file_replaced_unsynced());
    // With the target untouched the outcome is certain, so it settles as a plain storage error and
    // not as an unknown outcome.
    EXPECT_EQ(error_of(settle_durable_write(written)), LocalError::storage(written.error().text()));
    EXPECT_EQ(read_file(dir.file("workspace.json")), kOld);
    EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
  }
}

TEST_F(DurableWriteTest, FailingDocumentWriterKeepsTheOldFile) {
  Status<IoError> written = write_file_durably(
      *profile, "workspace.json",
      [](BufferedFileWriter& out) {
        // Output is handed over before the error, so the failure comes in the middle of a document
        // and not ahead of it.
        Status<IoError> start = out.write(large_document('d'));
        if (!start.ok()) return start;
        return Status<IoError>(err(IoError(IoErrorKind::InvalidData, "value cannot be written")));
      },
      calls);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().text(), "value cannot be written");
  EXPECT_EQ(read_file(dir.file("workspace.json")), kOld);
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
}

TEST_F(DurableWriteTest, JsonDocumentsStreamIntoTheFileAndKeepTheFileError) {
  auto document = [](BufferedFileWriter& out) {
    return write_json_document(out, [](json::Writer& w) {
      w.begin_object();
      w.key("items");
      w.begin_array();
      for (int i = 0; i < 5000; ++i) w.unsigned_integer(static_cast<std::uint64_t>(i));
      w.end_array();
      w.end_object();
    });
  };
  ASSERT_TRUE(write_file_durably(*profile, "workspace.json", document, calls).ok());
  const std::string written = read_file(dir.file("workspace.json"));
  EXPECT_TRUE(written.starts_with("{\n  \"items\": [\n    0,\n    1,"));
  EXPECT_TRUE(written.ends_with("4999\n  ]\n}"));

  // The same document is now written over its own earlier copy, which must stay complete when the
  // disk reports that it is full.
  calls.fail = ScriptedCalls::Fail::Write;
  calls.code = ENOSPC;
  Status<IoError> failed = write_file_durably(*profile, "workspace.json", document, calls);
  ASSERT_FALSE(failed.ok());
  // Comparing whole errors shows that the kind and code come through the JSON writer, which itself
  // passes on only text.
  EXPECT_EQ(failed.error(), IoError::from_os(ENOSPC));
  EXPECT_EQ(read_file(dir.file("workspace.json")), written);
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
}

// By the time the directory is synced the rename is done, so the call fails although the new
// content is already in place. Callers must not take this error to mean that nothing changed.
TEST_F(DurableWriteTest, FailedDirectorySyncReportsTheReplacedFile) {
  calls.fail = ScriptedCalls::Fail::DirectorySync;
  Status<IoError> written = write("{\"new\": true}");
  ASSERT_FALSE(written.ok());
  EXPECT_TRUE(written.error().file_replaced_unsynced());
  EXPECT_EQ(written.error().kind(), IoErrorKind::Other);
  EXPECT_EQ(written.error().text(), "file replaced, directory sync failed: Input/output error (os error 5)");
  EXPECT_EQ(error_of(settle_durable_write(written)), LocalError::unknown_outcome(written.error().text()));
  // The same failure settles differently at startup: as a confirmation still pending, where an
  // ordinary write gives an unknown outcome.
  EXPECT_EQ(error_of(settle_startup_durable_write(written)), LocalError::confirmation_pending(written.error().text()));
  EXPECT_EQ(read_file(dir.file("workspace.json")), "{\"new\": true}");
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
}

TEST(SettleDurableWrite, SuccessGivesNothing) {
  EXPECT_EQ(error_of(settle_durable_write(Status<IoError>(Unit{}))), std::nullopt);
  EXPECT_EQ(error_of(settle_startup_durable_write(Status<IoError>(Unit{}))), std::nullopt);
}

// Stops the process at one step of a write, after telling the parent, until it is killed.
class StopAtStep : public posix::SystemCalls {
 public:
  StopAtStep(WriteStep stop, int signal_fd) : stop_(stop), signal_fd_(signal_fd) {}
  // Only this hook is overridden, so the child performs real system calls up to the step where it
  // halts.
  void reached(WriteStep step) const override {
    if (step != stop_) return;
    char byte = 's';
    // _exit ends the forked child at once, without running the exit handlers and stream flushes it
    // inherited from the test process.
    if (::write(signal_fd_, &byte, 1) != 1) ::_exit(3);
    // pause returns after a handled signal, so the loop keeps the child halted until SIGKILL.
    for (;;) ::pause();
  }

 private:
  WriteStep stop_;
  int signal_fd_;
};

// The rename is the turning point: a kill before it leaves the old content and one stray temporary
// file, a kill after it leaves the new content and no stray. Each round ends with a normal write,
// which must succeed beside the strays.
TEST_F(DurableWriteTest, KillAtAnyStepLeavesOldOrNewContentAndLaterWritesSucceed) {
  struct Case {
    WriteStep step;
    bool new_content_expected;
  };
  const Case cases[] = {
      {WriteStep::Created, false}, {WriteStep::Wrote, false},  {WriteStep::FileSynced, false},
      {WriteStep::Closed, false},  {WriteStep::Renamed, true},
  };
  std::string previous = kOld;
  unsigned leftovers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // Each step gets its own fill letter, so content left by one round cannot pass for that of
    // another.
    const std::string next = large_document(static_cast<char>('e' + static_cast<int>(c.step)));
    int signal_pipe[2];
    ASSERT_EQ(::pipe2(signal_pipe, O_CLOEXEC), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(signal_pipe[0]);
      StopAtStep stop(c.step, signal_pipe[1]);
      (void)write_bytes_durably(*profile, "workspace.json", next, stop);
      ::_exit(2);  // the step was never reached
    }
    ::close(signal_pipe[1]);
    char byte = 0;
    // One byte means the child has halted at the step. If it exits early, the last write end of
    // the pipe closes and read returns 0, so the test fails instead of hanging.
    ASSERT_EQ(::read(signal_pipe[0], &byte, 1), 1);
    ::close(signal_pipe[0]);
    // SIGKILL cannot be caught, so no cleanup code runs in the child, much as in a crash.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Excludes a child that ended by itself with exit code 2 or 3.
    ASSERT_TRUE(WIFSIGNALED(status));

    if (c.new_content_expected)
      previous = next;
    else
      ++leftovers;
    EXPECT_EQ(read_file(dir.file("workspace.json")), previous);
    // The target plus the strays so far: after the first four steps there are five entries, and
    // the Renamed round adds none.
    EXPECT_EQ(directory_entries(dir.path()).size(), 1u + leftovers);

    const std::string after = "{\"after\": " + std::to_string(static_cast<int>(c.step)) + "}";
    ASSERT_TRUE(write(after).ok());
    EXPECT_EQ(read_file(dir.file("workspace.json")), after);
    previous = after;
  }
}

// No profile is opened here, so directory_fd stays -1 and a scripted FileSync failure hits
// whichever sync comes first.
class NewFileTest : public ::testing::Test {
 protected:
  TemporaryDirectory dir;
  ScriptedCalls calls;
};

TEST_F(NewFileTest, CreatesTheFileAndNothingElse) {
  // The second round takes away the no-replace rename, so both ways of putting the file in place
  // are covered.
  for (auto fail : {ScriptedCalls::Fail::None, ScriptedCalls::Fail::NoReplaceUnsupported}) {
    calls.fail = fail;
    const std::string target = dir.file(fail == ScriptedCalls::Fail::None ? "backup.json" : "linked.json");
    const std::string content = large_document('n');
    Status<IoError> written = write_new_file(target, bytes_writer(content), calls);
    ASSERT_TRUE(written.ok()) << written.error().text();
    EXPECT_EQ(read_file(target), content);
  }
  // Checked after both rounds, so a temporary file left by either way would appear in the list.
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("backup.json", "linked.json"));
}

TEST_F(NewFileTest, NeverReplacesAnExistingFile) {
  for (auto fail : {ScriptedCalls::Fail::None, ScriptedCalls::Fail::NoReplaceUnsupported}) {
    calls.fail = fail;
    write_file(dir.file("export.json"), "keep me");
    Status<IoError> written = write_new_file(dir.file("export.json"), bytes_writer("{}"), calls);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind(), IoErrorKind::AlreadyExists);
    EXPECT_EQ(read_file(dir.file("export.json")), "keep me");
    EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("export.json"));
  }
}

TEST_F(NewFileTest, FailedWriteRemovesTheTemporaryFile) {
  calls.fail = ScriptedCalls::Fail::FileSync;
  Status<IoError> written = write_new_file(dir.file("backup.json"), bytes_writer("{}"), calls);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().os_code(), EIO);
  EXPECT_TRUE(directory_entries(dir.path()).empty());
}

TEST_F(NewFileTest, PathsThatNameNoFileOrNoDirectory) {
  // A trailing slash leaves an empty file name, which is refused before a folder is opened; in the
  // next case the name is fine and opening the absent folder fails.
  EXPECT_EQ(write_new_file(dir.path().string() + "/", bytes_writer("{}")).error().kind(), IoErrorKind::InvalidInput);
  EXPECT_EQ(write_new_file(dir.file("missing/backup.json"), bytes_writer("{}")).error().kind(), IoErrorKind::NotFound);
}

}  // namespace
}  // namespace planner
