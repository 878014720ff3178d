/*
 * Runs the loads, opens and plan copies on real files in a temporary directory, with a small text
 * codec in place of the JSON forms. The text is chosen to stop at a given stage: "garbage" fails
 * in decoding, "version=2" in validation, and "incoming_sync" counts as a recovery record. Most
 * cases check the directory's contents as well as the returned plan or error, because a refusal
 * must leave the files as they were. OpenProfileTest reuses the fixture for opens that take the
 * lock.
 */
#include "profile/profile_loading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>

#include "model/language.h"
#include "platform/file_identity.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using testing::directory_entries;
using testing::read_file;
using testing::TemporaryDirectory;
using testing::write_file;

// A stand-in for the JSON forms: "version=N", optionally followed by " incoming_sync".
std::string whole(json::ByteSource& source) {
  std::string content;
  for (;;) {
    Result<std::string_view, std::string> chunk = source.next_chunk();
    // An empty chunk is the end of the input. A failed read ends the text the same way, yet is not
    // lost: the loading code's source has recorded it and returns it in place of the decoded plan.
    if (!chunk.ok() || chunk->empty()) return content;
    content += chunk.value();
  }
}

ProfileDocumentCodec line_codec() {
  ProfileDocumentCodec codec;
  codec.read_plan = [](json::ByteSource& source) -> Result<Plan, AnyError> {
    const std::string text = whole(source);
    // The view points into `text`, so that string has to stay alive until the number is parsed.
    std::string_view content = text;
    Plan plan;
    if (!content.starts_with("version=")) return err(AnyError::message("expected value at line 1 column 1"));
    // Removes the eight characters of "version=". from_chars then stops at the first character
    // that is not part of the number, so "version=1 incoming_sync" gives 1; with no number there,
    // the plan keeps its default version.
    content.remove_prefix(8);
    std::from_chars(content.data(), content.data() + content.size(), plan.version);
    return plan;
  };
  // This reads its source to the end, as read_plan does, so each of the two needs a source of its
  // own.
  codec.has_recovery_record = [](json::ByteSource& source) -> Result<bool, AnyError> {
    return whole(source).find("incoming_sync") != std::string::npos;
  };
  codec.write_plan = [](const Plan& plan, BufferedFileWriter& out) {
    return out.write("version=" + std::to_string(plan.version));
  };
  // The extra word tells the two ways of creating a file apart: load_profile leaves this text,
  // while open_profile writes the plan alone and leaves "version=1".
  codec.write_new_profile = [](BufferedFileWriter& out) { return out.write("version=1 atomic_sync_since_creation"); };
  return codec;
}

class ProfileLoadingTest : public ::testing::Test {
 protected:
  // One test switches the language, so each test sets it again before comparing messages.
  void SetUp() override { apply_language(Language::English); }
  ProfileDirectory open_profile_directory() { return profile_directory_identity(dir.path().string()).value(); }
  // Opens the directory anew each time, so a test can change the files between two loads.
  Result<Plan, AnyError> load() { return load_profile(open_profile_directory(), "workspace.json", codec); }

  TemporaryDirectory dir;
  ProfileDocumentCodec codec = line_codec();
};

TEST_F(ProfileLoadingTest, EmptyDirectoryBecomesANewProfile) {
  Result<Plan, AnyError> loaded = load();
  ASSERT_TRUE(loaded.ok()) << loaded.error().display();
  EXPECT_EQ(loaded.value(), Plan{});
  EXPECT_EQ(read_file(dir.file("workspace.json")), "version=1 atomic_sync_since_creation");
  // Exactly one entry also shows that the durable write left no temporary file behind.
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("workspace.json").c_str(), &status), 0);
  // The mask drops the file type bits, leaving the permissions: read and write for the owner,
  // nothing for anyone else.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ProfileLoadingTest, SurvivingSyncHistoryWithoutPlanIsRefusedAndNothingWritten) {
  write_file(dir.file("sync.json"), "{}");
  // The second round also shows that the first refusal changed nothing, since the same state must
  // be refused again.
  for (Language language : {Language::English, Language::Russian}) {
    apply_language(language);
    Result<Plan, AnyError> loaded = load();
    ASSERT_FALSE(loaded.ok());
    ASSERT_NE(loaded.error().io_error(), nullptr);
    EXPECT_EQ(loaded.error().io_error()->kind(), IoErrorKind::NotFound);
    EXPECT_EQ(loaded.error().display(),
              language == Language::English
                  ? "workspace.json is missing, but sync history exists. Restore workspace.json from a backup and "
                    "restart the app."
                  : "Файл workspace.json отсутствует, но история синхронизации найдена. Восстановите workspace.json "
                    "из резервной копии и запустите приложение снова.");
    EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("sync.json"));
  }
}

TEST_F(ProfileLoadingTest, ReadingDecodingAndValidationErrorsPassThrough) {
  write_file(dir.file("workspace.json"), "version=2");
  // "version=2" decodes well and fails only in validation, so its text arrives under InvalidData.
  // "garbage" fails earlier, and the codec's message arrives unwrapped.
  EXPECT_EQ(load().error(), AnyError(IoError(IoErrorKind::InvalidData, "Unsupported data version")));
  write_file(dir.file("workspace.json"), "garbage");
  EXPECT_EQ(load().error(), AnyError::message("expected value at line 1 column 1"));
  write_file(dir.file("workspace.json"), "version=1");
  EXPECT_TRUE(load().ok());

  // A workspace.json that cannot be read is an error, never a reason to write a new one.
  std::filesystem::remove(dir.file("workspace.json"));
  // A directory under the file's name cannot be read as a file by any user, whereas a file
  // stripped of its permissions would still open for root.
  std::filesystem::create_directory(dir.file("workspace.json"));
  Result<Plan, AnyError> unreadable = load();
  ASSERT_FALSE(unreadable.ok());
  ASSERT_NE(unreadable.error().io_error(), nullptr);
  EXPECT_EQ(unreadable.error().io_error()->kind(), IoErrorKind::IsADirectory);
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("workspace.json"));
}

// Only a regular file (or a link to one) is read as a plan, and nothing else is taken for a
// missing plan: a named pipe must not block the reader, and a link whose target is gone (a
// disk not mounted) must not be replaced by a new empty plan.
TEST_F(ProfileLoadingTest, OnlyARegularFileIsReadAndADanglingLinkIsNotAMissingPlan) {
  write_file(dir.file("real.json"), "version=1");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::vector<testing::NotAPlanFile> cases = testing::not_a_plan_file(dir.file("fifo"), "/nonexistent-disk/ws.json");
  // The target is missing but the link exists, so the load has to report the link and not treat
  // the name as free.
  cases.push_back({"missing.json", "workspace.json is a link to missing.json, which does not exist"});
  cases.push_back({"real.json", ""});  // a link to a regular file is read as that file
  for (const testing::NotAPlanFile& c : cases) {
    ASSERT_TRUE(testing::place_pipe_or_link(dir.file("workspace.json"), c.link_target));
    Result<Plan, AnyError> loaded = load();
    if (c.refusal.empty()) {
      EXPECT_TRUE(loaded.ok()) << c.link_target << ": " << loaded.error().display();
    } else {
      ASSERT_FALSE(loaded.ok()) << c.link_target;
      EXPECT_EQ(loaded.error().display(), c.refusal);
      ASSERT_NE(loaded.error().io_error(), nullptr);
      // NotFound is the kind that makes load_profile create a new profile, so these refusals must
      // carry another one.
      EXPECT_NE(loaded.error().io_error()->kind(), IoErrorKind::NotFound);
    }
    // The link is kept as it was, and nothing was written beside it.
    if (!c.link_target.empty()) {
      EXPECT_EQ(std::filesystem::read_symlink(dir.file("workspace.json")), c.link_target);
    }
    // The same three names must remain after each case; a new missing.json would mean that a write
    // had followed the link.
    EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("fifo", "real.json", "workspace.json"));
  }
  // A backup that is a pipe is refused at once too.
  Result<Plan, AnyError> backup = read_plan_file(dir.file("fifo"), codec);
  ASSERT_FALSE(backup.ok());
  EXPECT_EQ(backup.error().display(), dir.file("fifo") + " is not a regular file");
}

TEST_F(ProfileLoadingTest, PlanFilesAndTheOwnerlessDefault) {
  Result<Plan, AnyError> missing = read_plan_file(dir.file("backup.json"), codec);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().io_error()->kind(), IoErrorKind::NotFound);

  // Answers for the data directory alone and points it into the temporary directory, which keeps
  // the test away from the real profile of the user running it.
  Environment env = [this](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "XDG_DATA_HOME") return dir.file("data");
    return std::nullopt;
  };
  EXPECT_EQ(load_workspace_or_default(codec, env).value(), Plan{});
  // Not even the parent directories may appear, since this load only reads.
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));

  Plan plan;
  ASSERT_TRUE(write_via_tempfile(dir.file("backup.json"), plan, codec).ok());
  EXPECT_EQ(read_plan_file(dir.file("backup.json"), codec).value(), plan);
  // The backup from the first call now holds the name, so the same call must fail and leave it in
  // place.
  Status<AnyError> again = write_via_tempfile(dir.file("backup.json"), plan, codec);
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().io_error()->kind(), IoErrorKind::AlreadyExists);

  std::filesystem::create_directories(dir.file("data/Ferrowin"));
  // An unsupported version proves that the file is now read: the default plan returned earlier
  // would have passed.
  write_file(dir.file("data/Ferrowin/workspace.json"), "version=3");
  EXPECT_EQ(load_workspace_or_default(codec, env).error().display(), "Unsupported data version");
}

TEST_F(ProfileLoadingTest, ACopyIntoTheProfileDirectoryIsRefusedByEverySpelling) {
  std::filesystem::create_directories(dir.file("profile/inner"));
  std::filesystem::create_directories(dir.file("elsewhere"));
  std::filesystem::create_directory_symlink(dir.file("profile"), dir.file("link"));
  const ProfileIdentity profile = profile_directory_identity(dir.file("profile")).value().identity();
  const std::string saved = posix::current_directory().value();
  // From inside profile/inner, "../sync.json" lands in the profile directory itself and must be
  // refused, while "copy2.json" lands one level below and is allowed.
  ASSERT_EQ(::chdir(dir.file("profile/inner").c_str()), 0);
  struct Case {
    std::string path;
    bool refused;
  };
  // Only the directory itself is closed to copies. A folder beneath it has an identity of its own,
  // so profile/inner/copy.json is written.
  const Case cases[] = {
      {dir.file("profile/sync.json"), true},        {dir.file("elsewhere/../profile/sync.json"), true},
      {dir.file("link/sync.json"), true},           {"../sync.json", true},
      {dir.file("profile/inner/copy.json"), false}, {"copy2.json", false},
      {dir.file("elsewhere/copy.json"), false},
  };
  // Outcomes are collected while the relative paths still resolve from profile/inner, and compared
  // after the working directory is restored.
  std::vector<std::string> outcomes;
  for (const Case& c : cases) {
    Status<AnyError> written = write_plan_copy(c.path, Plan{}, profile, codec);
    outcomes.push_back(written.ok() ? "written" : written.error().display());
  }
  ASSERT_EQ(::chdir(saved.c_str()), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(outcomes[i], cases[i].refused ? "destination is inside the profile directory" : "written")
        << cases[i].path;
  // Finding "inner" alone means that the refused copies left neither sync.json nor a temporary
  // file.
  EXPECT_EQ(directory_entries(dir.file("profile")), (std::set<std::string>{"inner"}));
  EXPECT_EQ(directory_entries(dir.file("profile/inner")), (std::set<std::string>{"copy.json", "copy2.json"}));

  // Without an open profile nothing is refused.
  EXPECT_TRUE(write_plan_copy(dir.file("profile/sync.json"), Plan{}, std::nullopt, codec).ok());
}

class OpenProfileTest : public ProfileLoadingTest {
 protected:
  // The environment has no value for any name, so settings of the machine running the test do not
  // reach open_profile.
  Result<std::pair<ProfileLock, Plan>, AnyError> open(const std::string& path) {
    return open_profile(path, codec, [](const char*) { return std::optional<std::string>(); });
  }
};

TEST_F(OpenProfileTest, CreatesDirectoryAndPlanAndHoldsTheLock) {
  // Both "new" and "new/profile" are missing, so the open has to create more than one level.
  const std::string path = dir.file("new/profile/workspace.json");
  Result<std::pair<ProfileLock, Plan>, AnyError> opened = open(path);
  ASSERT_TRUE(opened.ok()) << opened.error().display();
  EXPECT_EQ(opened->second, Plan{});
  EXPECT_EQ(opened->first.path, path);
  EXPECT_EQ(read_file(path), "version=1");
  // `opened` is still alive and holds the lock, so a second open fails at once, even within one
  // process.
  EXPECT_TRUE(open(path).error().is_would_block_lock());
}

TEST_F(OpenProfileTest, BareNameOpensInTheCurrentDirectory) {
  const std::string saved = posix::current_directory().value();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  Result<std::pair<ProfileLock, Plan>, AnyError> opened = open("workspace.json");
  ASSERT_EQ(::chdir(saved.c_str()), 0);
  ASSERT_TRUE(opened.ok()) << opened.error().display();
  // The lock reports an absolute path although a bare name was given, so it stays meaningful after
  // the working directory changes back.
  EXPECT_EQ(opened->first.path, dir.file("workspace.json"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("workspace.json")));
}

// The refusals run one after another on the same workspace. If one of them kept the lock, the next
// open would fail with a lock error in place of the result expected here.
TEST_F(OpenProfileTest, RefusalsReleaseTheLock) {
  EXPECT_EQ(open(dir.path().string() + "/").error(), AnyError::message("missing workspace name"));

  write_file(dir.file("workspace.json"), "version=1 incoming_sync");
  Result<std::pair<ProfileLock, Plan>, AnyError> unfinished = open(dir.file("workspace.json"));
  ASSERT_FALSE(unfinished.ok());
  EXPECT_EQ(unfinished.error().display(),
            "unfinished sync transaction; open this profile with the local owner to recover it");

  std::filesystem::remove(dir.file("workspace.json"));
  write_file(dir.file("sync.json"), "{}");
  // `unfinished` is still in scope but holds only an error. Had the lock stayed taken, this error
  // would be a LockError and io_error() would return null.
  EXPECT_EQ(open(dir.file("workspace.json")).error().io_error()->kind(), IoErrorKind::NotFound);
  EXPECT_FALSE(std::filesystem::exists(dir.file("workspace.json")));

  std::filesystem::remove(dir.file("sync.json"));
  // With the history gone the same path opens as a new profile, which also shows that the refusal
  // before it let go of the lock.
  EXPECT_TRUE(open(dir.file("workspace.json")).ok());
}

}  // namespace
}  // namespace planner
