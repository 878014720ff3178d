/*
 * Checks how a path is made absolute as text, how a device and an inode number become the 24
 * identity bytes, and how opening a directory joins the two. The directory tests open one real
 * directory under several spellings and compare the identities with each other and with the
 * numbers stat reports. Relative spellings depend on the process's working directory, so one test
 * changes it for a few opens and restores it before judging the results.
 */
#include "profile/profile_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_identity.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using testing::TemporaryDirectory;

// Doubled slashes, "." parts and a trailing slash go, while ".." stays: when x is a symbolic link,
// "x/.." can lead somewhere other than the folder holding x.
TEST(AbsolutePathTest, LexicalOnly) {
  const std::string cwd = posix::current_directory().value();
  struct Case {
    const char* given;
    std::string expected;
  };
  const Case cases[] = {
      {"/a/b", "/a/b"},
      {"/a//b/./c/", "/a/b/c"},
      {"/a/../b", "/a/../b"},
      {"/", "/"},
      {"rel/dir", cwd + "/rel/dir"},
      {".", cwd},
      {"./x/../y", cwd + "/x/../y"},
  };
  for (const Case& c : cases) EXPECT_EQ(absolute_path(c.given).value(), c.expected) << c.given;
  // The empty path is an error and does not mean the current directory, which is spelled ".".
  EXPECT_EQ(absolute_path("").error().kind(), IoErrorKind::InvalidInput);
}

TEST(ProfileIdentityTest, DeviceAndInodeLittleEndianThenZeros) {
  // The bytes within each number all differ, so a wrong byte order shows up: the device number's
  // lowest byte, 08, must come first.
  ProfileIdentity identity = ProfileIdentity::from_device_and_inode(0x0102030405060708ull, 0xa1b2c3d4e5f60718ull);
  EXPECT_EQ(identity.hex(),
            "0807060504030201"
            "1807f6e5d4c3b2a1"
            "0000000000000000");
}

TEST(ProfileIdentityTest, EverySpellingOfOneDirectoryGivesOneIdentity) {
  TemporaryDirectory dir;
  std::filesystem::create_directories(dir.file("profile/sub"));
  std::filesystem::create_directories(dir.file("other"));
  std::filesystem::create_directory_symlink(dir.file("profile"), dir.file("link"));

  Result<ProfileDirectory, IoError> absolute = profile_directory_identity(dir.file("profile"));
  ASSERT_TRUE(absolute.ok());
  EXPECT_EQ(absolute->path(), dir.file("profile"));
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("profile").c_str(), &status), 0);
  EXPECT_EQ(absolute->identity(), ProfileIdentity::from_device_and_inode(status.st_dev, status.st_ino));

  const std::string saved = posix::current_directory().value();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  Result<ProfileDirectory, IoError> relative = profile_directory_identity("profile");
  Result<ProfileDirectory, IoError> dotted = profile_directory_identity("./other/../profile/sub/..");
  Result<ProfileDirectory, IoError> linked = profile_directory_identity("link/");
  Result<ProfileDirectory, IoError> other = profile_directory_identity("other");
  ASSERT_EQ(::chdir(saved.c_str()), 0);

  ASSERT_TRUE(relative.ok() && dotted.ok() && linked.ok() && other.ok());
  EXPECT_EQ(relative->path(), dir.file("profile"));
  // The path keeps its ".." parts although the identity equals that of the plain spelling, so
  // paths cannot be compared to find out whether two records mean one directory.
  EXPECT_EQ(dotted->path(), dir.path().string() + "/other/../profile/sub/..");
  EXPECT_EQ(relative->identity(), absolute->identity());
  EXPECT_EQ(dotted->identity(), absolute->identity());
  EXPECT_EQ(linked->identity(), absolute->identity());
  EXPECT_NE(other->identity(), absolute->identity());
}

TEST(ProfileIdentityTest, MissingOrNonDirectoryPathIsNotFound) {
  TemporaryDirectory dir;
  testing::write_file(dir.file("file"), "x");
  EXPECT_EQ(profile_directory_identity(dir.file("missing")).error().kind(), IoErrorKind::NotFound);
  // A regular file gives the same kind as a missing path, so the kind alone does not tell the two
  // apart.
  EXPECT_EQ(profile_directory_identity(dir.file("file")).error().kind(), IoErrorKind::NotFound);
}

}  // namespace
}  // namespace planner
