#pragma once
// The profile directory as an open object with the 24 bytes that name it: processes of one
// user find the same owner for one directory whatever path spelling they were given.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner {

struct ProfileIdentity {
  // Bytes 0-7 the device number, 8-15 the inode number, each unsigned 64-bit
  // little-endian; 16-23 zero.
  std::array<std::uint8_t, 24> bytes{};

  static ProfileIdentity from_device_and_inode(std::uint64_t device, std::uint64_t inode);
  // The 48 lowercase hexadecimal digits of the bytes in order.
  std::string hex() const;

  bool operator==(const ProfileIdentity&) const = default;
};

// An opened profile directory. The descriptor stays open as long as the record lives, and
// every profile file is created, replaced and locked relative to it, so writes go to the
// directory whose identity is held even if its path is renamed meanwhile.
class ProfileDirectory {
 public:
  ProfileDirectory(std::string path, posix::UniqueFd directory, ProfileIdentity identity)
      : path_(std::move(path)), directory_(std::move(directory)), identity_(identity) {}

  // The absolute path, made absolute lexically.
  const std::string& path() const { return path_; }
  int fd() const { return directory_.get(); }
  const ProfileIdentity& identity() const { return identity_; }
  // The path of a file in the directory.
  std::string file_path(std::string_view name) const;

 private:
  std::string path_;
  posix::UniqueFd directory_;
  ProfileIdentity identity_;
};

// Opens the existing directory at `path` and reads its identity. Errors: the system's
// (NotFound for a missing path); Unsupported "filesystem returned an empty directory ID"
// when the file system reports inode 0.
Result<ProfileDirectory, IoError> profile_directory_identity(std::string_view path);

}  // namespace planner
