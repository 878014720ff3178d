/*
 * Tests the choice of the default directory, the older-location check, directory creation and both
 * profile locks. Environments are built from maps and files live in temporary directories, so the
 * results do not depend on the variables or profile of whoever runs them. The lock tests need a
 * second process: LockHolder forks a child that takes a lock, reports through a pipe and then
 * sleeps until it is killed, which lets a test control when the lock becomes free.
 */
#include "profile/profile_directory.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "model/language.h"
#include "tests/support/temporary_directory.h"

extern char** environ;

namespace planner {
namespace {

using testing::read_file;
using testing::TemporaryDirectory;
using testing::write_file;
using Variables = std::map<std::string, std::string>;

// The closure owns its copy of the map, so the Environment outlives the argument. A missing name
// reads as unset, while a name mapped to "" reads as set but empty; the cases below need both.
Environment environment_of(Variables variables) {
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(LocalDataFolderTest, FirstAbsoluteBaseWins) {
  struct Case {
    Variables variables;
    std::optional<std::string> expected;
  };
  // A rejected variable falls through to the next one instead of ending the search: the Windows
  // path has no leading slash, so HOME decides. "/xdg/" shows that a trailing slash is not doubled
  // in the joined path.
  const Case cases[] = {
      {{{"LOCALAPPDATA", "/appdata"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/appdata/Ferrowin"},
      {{{"LOCALAPPDATA", "relative/dir"}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/Ferrowin"},
      {{{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Ferrowin"},
      {{{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Ferrowin"},
      {{{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/Ferrowin"},
      {{{"LOCALAPPDATA", "dir"}, {"XDG_DATA_HOME", "dir"}}, std::nullopt},
      // An empty or relative HOME names no data directory (it would be the current one).
      {{{"HOME", ""}}, std::nullopt},
      {{{"HOME", "home/u"}, {"XDG_DATA_HOME", "xdg"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(local_data_folder(environment_of(c.variables)), c.expected);
}

TEST(DataDirectoryTest, NoBaseIsDataDirectoryNotFoundInTheProcessLanguage) {
  for (Language language : {Language::English, Language::Russian}) {
    apply_language(language);
    // The relative LOCALAPPDATA is ignored and nothing else is set, so no base remains.
    Result<std::string, IoError> found = data_directory(environment_of({{"LOCALAPPDATA", "relative"}}));
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().kind(), IoErrorKind::NotFound);
    EXPECT_EQ(found.error().text(),
              language == Language::English ? "Data directory not found" : "Не найден каталог данных");
  }
}

// A base directory for the older location and a new profile directory beside it.
class LegacyProfileTest : public ::testing::Test {
 protected:
  std::string older() const { return dir.file("xdg/ferrowin"); }
  std::string fresh() const { return dir.file("appdata/Ferrowin"); }
  // An empty list still creates the folder, which is how the tests tell an empty directory from a
  // missing one.
  void put(const std::string& folder, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(folder);
    for (const char* name : names) write_file(folder + "/" + name, "{}");
  }
  Status<IoError> check(Variables variables) const { return check_legacy_profile(fresh(), environment_of(variables)); }
  Variables xdg() const { return {{"XDG_DATA_HOME", dir.file("xdg")}}; }

  TemporaryDirectory dir;
};

TEST_F(LegacyProfileTest, MatrixOfOlderAndNewFiles) {
  struct Case {
    std::vector<const char*> older_files;
    std::optional<std::vector<const char*>> new_files;  // nullopt: the new directory does not exist
    bool refused;
  };
  // Refusal needs a known file that is in the older folder and absent from the new one. In the
  // third row workspace.json is in both but sync.json is not, so it is refused; in the last row
  // other.json is not a profile file and is ignored.
  const Case cases[] = {
      {{}, std::nullopt, false},
      {{"workspace.json"}, std::nullopt, true},
      {{"workspace.json", "sync.json"}, std::vector<const char*>{"workspace.json"}, true},
      {{"workspace.json", "sync.json"}, std::vector<const char*>{"workspace.json", "sync.json"}, false},
      {{"sync.json"}, std::vector<const char*>{"workspace.json"}, true},
      {{"workspace.json"}, std::vector<const char*>{"workspace.json"}, false},
      {{"other.json"}, std::vector<const char*>{}, false},
  };
  for (const Case& c : cases) {
    // Both trees are removed for each row, so files left by an earlier row cannot change the
    // outcome.
    std::filesystem::remove_all(dir.file("xdg"));
    std::filesystem::remove_all(dir.file("appdata"));
    put(older(), {});
    for (const char* name : c.older_files) put(older(), {name});
    // nullopt leaves the new directory missing, so the check must report a file under a missing
    // folder as absent, not as an error.
    if (c.new_files) {
      put(fresh(), {});
      for (const char* name : *c.new_files) put(fresh(), {name});
    }
    Status<IoError> checked = check(xdg());
    EXPECT_EQ(!checked.ok(), c.refused) << c.older_files.size() << " older files";
    if (!checked.ok()) {
      EXPECT_EQ(checked.error().kind(), IoErrorKind::Other);
      EXPECT_EQ(checked.error().text(), "Existing profile at " + older() + ". Close Quenmark and copy the profile to " +
                                            fresh() + " before continuing.");
    }
  }
}

TEST_F(LegacyProfileTest, BaseComesFromAbsoluteXdgElseHome) {
  put(dir.file("home/.local/share/ferrowin"), {"workspace.json"});
  // The older profile under HOME is found when XDG_DATA_HOME is unset or relative.
  EXPECT_FALSE(check({{"HOME", dir.file("home")}}).ok());
  EXPECT_FALSE(check({{"HOME", dir.file("home")}, {"XDG_DATA_HOME", "xdg"}}).ok());
  // An absolute XDG_DATA_HOME without an older profile hides the one under HOME.
  EXPECT_TRUE(check({{"HOME", dir.file("home")}, {"XDG_DATA_HOME", dir.file("empty")}}).ok());
  // Neither variable: no older location at all.
  EXPECT_TRUE(check({}).ok());
}

TEST_F(LegacyProfileTest, DataDirectoryAppliesTheCheckToTheLinuxDefault) {
  // The Linux default lives under the same base as the older folder, in another case.
  put(older(), {"workspace.json"});
  // The two folders differ only in case, so this refusal relies on a case-sensitive file system;
  // otherwise the older file would also be found under the new name.
  Result<std::string, IoError> refused = data_directory(environment_of(xdg()));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().text(), "Existing profile at " + older() + ". Close Quenmark and copy the profile to " +
                                        dir.file("xdg/Ferrowin") + " before continuing.");
  // Copying is enough to lift the refusal: the older file stays where it is.
  put(dir.file("xdg/Ferrowin"), {"workspace.json"});
  EXPECT_EQ(data_directory(environment_of(xdg())).value(), dir.file("xdg/Ferrowin"));
  EXPECT_EQ(workspace_file_path(environment_of(xdg())).value(), dir.file("xdg/Ferrowin/workspace.json"));
  // data_directory creates nothing.
  EXPECT_EQ(data_directory(environment_of({{"HOME", dir.file("nohome")}})).value(),
            dir.file("nohome/.local/share/Ferrowin"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("nohome")));
}

TEST(CreateProfileDirectoryTest, CreatesMissingParentsPrivately) {
  TemporaryDirectory dir;
  ASSERT_TRUE(create_profile_directory(dir.file("a/b/profile")).ok());
  // Repeating the call on an existing directory, here with a trailing slash, succeeds.
  ASSERT_TRUE(create_profile_directory(dir.file("a/b/profile/")).ok());
  for (const char* path : {"a", "a/b", "a/b/profile"}) {
    auto permissions = std::filesystem::status(dir.file(path)).permissions();
    EXPECT_EQ(permissions, std::filesystem::perms::owner_all) << path;
  }
  // Something on the way that is not a directory is named.
  testing::write_file(dir.file("plain"), "");
  // The error names the component that blocks the way, not the requested path: for
  // plain/deeper/profile it is still plain.
  for (const std::string path : {"plain/profile", "plain/deeper/profile", "plain"}) {
    auto blocked = create_profile_directory(dir.file(path));
    ASSERT_FALSE(blocked.ok()) << path;
    EXPECT_EQ(blocked.error().kind(), IoErrorKind::NotADirectory) << path;
    EXPECT_EQ(blocked.error().text(), dir.file("plain") + " is not a directory") << path;
  }
  // A link to nothing must be refused rather than followed, or the directory would be created at
  // the link's target.
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  auto dangling = create_profile_directory(dir.file("dangling/profile"));
  ASSERT_FALSE(dangling.ok());
  EXPECT_EQ(dangling.error().text(), dir.file("dangling") + " is not a directory");
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

// A child process that holds the profile lock (or the start lock) until it is killed.
class LockHolder {
 public:
  enum class Which { Profile, Start };
  // Returns only after the child has reported, so a test that sees held() knows the lock is
  // already taken.
  LockHolder(std::shared_ptr<const ProfileDirectory> profile, Which which) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // The lock lives as long as these results, until the process is killed.
      Result<ProfileLock, AnyError> profile_lock = err(AnyError::message("not taken"));
      Result<StartLock, IoError> start_lock = err(IoError::from_kind(IoErrorKind::Other));
      if (which == Which::Profile)
        profile_lock = lock_profile(profile, kWorkspaceFileName, environment_of({}));
      else
        start_lock = lock_start(*profile);
      bool held = profile_lock.ok() || start_lock.ok();
      char byte = held ? 'y' : 'n';
      // _exit ends the child without running exit handlers copied from the test process.
      if (::write(ready[1], &byte, 1) != 1 || !held) ::_exit(1);
      // pause returns after a handled signal, hence the loop.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that dies before reporting gives end of
    // file and held_ stays false instead of the read hanging.
    held_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
  }
  ~LockHolder() { kill(); }
  bool held() const { return held_; }
  // Waits for the child after killing it, so its descriptors are closed and the lock is free when
  // this returns.
  void kill() {
    // After a failed fork pid_ is -1, and signalling -1 would reach every process this user may
    // signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // The destructor calls kill again, and by then the system may have given the number to another
    // process.
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

class ProfileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<ProfileDirectory, IoError> opened = profile_directory_identity(dir.path().string());
    ASSERT_TRUE(opened.ok());
    profile = std::make_shared<const ProfileDirectory>(std::move(opened).value());
  }
  // With no variables set there is no default directory, so the guard returns at once and only the
  // locking itself is tested.
  Result<ProfileLock, AnyError> lock() const { return lock_profile(profile, kWorkspaceFileName, environment_of({})); }

  TemporaryDirectory dir;
  std::shared_ptr<const ProfileDirectory> profile;
};

TEST_F(ProfileLockTest, LocksWorkspaceLockAndKeepsItsContent) {
  // A lock file left on disk does not mean the lock is held, and taking the lock must not truncate
  // it.
  write_file(dir.file("workspace.lock"), "left by an older version");
  Result<ProfileLock, AnyError> held = lock();
  ASSERT_TRUE(held.ok()) << held.error().display();
  EXPECT_EQ(held->path, dir.file("workspace.json"));
  EXPECT_EQ(held->profile, profile);
  EXPECT_EQ(read_file(dir.file("workspace.lock")), "left by an older version");
  // Locking creates no workspace.json; only the lock file is there.
  EXPECT_EQ(testing::directory_entries(dir.path()), std::set<std::string>{"workspace.lock"});

  // Another file name means another lock file, so this succeeds while the first lock is still
  // held.
  Result<ProfileLock, AnyError> other = lock_profile(profile, "notes", environment_of({}));
  ASSERT_TRUE(other.ok());
  EXPECT_TRUE(std::filesystem::exists(dir.file("notes.lock")));
}

TEST_F(ProfileLockTest, SecondHandleInTheSameProcessWouldBlock) {
  Result<ProfileLock, AnyError> first = lock();
  ASSERT_TRUE(first.ok());
  // The lock belongs to the open file and not to the process, so a second open in the same process
  // is refused too.
  Result<ProfileLock, AnyError> second = lock();
  ASSERT_FALSE(second.ok());
  EXPECT_TRUE(second.error().is_would_block_lock());
  EXPECT_EQ(local_error_from_any(second.error()), LocalError::profile_locked());
  { ProfileLock released = std::move(first).value(); }
  // The descriptor was moved into the inner scope's object, whose end released the lock although
  // first still exists.
  EXPECT_TRUE(lock().ok());
}

TEST_F(ProfileLockTest, HeldByAnotherProcessFailsAtOnceUntilThatProcessDies) {
  LockHolder holder(profile, LockHolder::Which::Profile);
  ASSERT_TRUE(holder.held());
  auto started = std::chrono::steady_clock::now();
  Result<ProfileLock, AnyError> refused = lock();
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().is_would_block_lock());
  // A waiting lock would hang here, since the holder is killed only afterwards; two seconds leaves
  // room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  holder.kill();
  EXPECT_TRUE(lock().ok());
}

TEST_F(ProfileLockTest, ProgramStartedWhileLockedDoesNotKeepTheLock) {
  pid_t child = -1;
  {
    Result<ProfileLock, AnyError> held = lock();
    ASSERT_TRUE(held.ok());
    // argv takes pointers to mutable char, so the strings are arrays and not literals.
    char sleep_path[] = "/bin/sleep";
    char seconds[] = "30";
    char* argv[] = {sleep_path, seconds, nullptr};
    ASSERT_EQ(::posix_spawn(&child, sleep_path, nullptr, nullptr, argv, environ), 0);
  }
  // The kernel lets the parent go on during exec a moment before it closes the child's
  // close-on-exec descriptors, so give the child that moment; an inherited descriptor
  // would keep the lock for the child's whole 30 seconds.
  Result<ProfileLock, AnyError> again = lock();
  // At most 500 waits of 20 ms, about 10 seconds. That stays well below the child's 30, so a lock
  // kept by the child fails the test instead of being freed when sleep ends.
  for (int attempt = 0; attempt < 500 && !again.ok(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    again = lock();
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(again.ok()) << again.error().display();
}

TEST_F(ProfileLockTest, StartLockWaitsForItsHolder) {
  LockHolder holder(profile, LockHolder::Which::Start);
  ASSERT_TRUE(holder.held());
  // The kill has to come from another thread because lock_start blocks this one.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder.kill();
  });
  auto started = std::chrono::steady_clock::now();
  Result<StartLock, IoError> taken = lock_start(*profile);
  auto waited = std::chrono::steady_clock::now() - started;
  // Joined before the assertions: a failing ASSERT returns from the test, and destroying a
  // joinable thread terminates the program.
  release.join();
  ASSERT_TRUE(taken.ok());
  // The release thread may start its 200 ms before the clock is read, so the bound allows 50 ms
  // less.
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_TRUE(std::filesystem::exists(dir.file("local-start.lock")));
}

TEST(DefaultDirectoryGuardTest, OwnerOnTheDefaultDirectoryIsHeldToTheOlderLocationCheck) {
  TemporaryDirectory dir;
  std::filesystem::create_directories(dir.file("xdg/ferrowin"));
  std::filesystem::create_directories(dir.file("xdg/Ferrowin"));
  std::filesystem::create_directories(dir.file("elsewhere"));
  write_file(dir.file("xdg/ferrowin/workspace.json"), "{}");
  Environment env = environment_of({{"XDG_DATA_HOME", dir.file("xdg")}});

  // The default directory, spelled another way.
  auto spelled =
      std::make_shared<const ProfileDirectory>(profile_directory_identity(dir.file("xdg/../xdg/./Ferrowin")).value());
  Result<ProfileLock, AnyError> refused = lock_profile(spelled, kWorkspaceFileName, env);
  ASSERT_FALSE(refused.ok());
  ASSERT_NE(refused.error().io_error(), nullptr);
  EXPECT_EQ(refused.error().io_error()->kind(), IoErrorKind::Other);
  // The refusal came before the lock file was opened, so none was created.
  EXPECT_FALSE(std::filesystem::exists(dir.file("xdg/Ferrowin/workspace.lock")));

  // Under the same environment, a profile that is not the default directory is not held to the
  // check.
  auto elsewhere = std::make_shared<const ProfileDirectory>(profile_directory_identity(dir.file("elsewhere")).value());
  EXPECT_TRUE(lock_profile(elsewhere, kWorkspaceFileName, env).ok());

  write_file(dir.file("xdg/Ferrowin/workspace.json"), "{}");
  // The same ProfileDirectory object now passes, because the check looks at the disk on every
  // lock.
  EXPECT_TRUE(lock_profile(spelled, kWorkspaceFileName, env).ok());
}

}  // namespace
}  // namespace planner
