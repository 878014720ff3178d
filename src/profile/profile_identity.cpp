/*
 * Opens a profile directory and gives it a 16-byte identity made from its device and inode, so
 * different spellings of one directory compare equal. The path is made absolute first, and the
 * result keeps the descriptor the numbers were read with.
 */
#include "profile/profile_identity.h"

#include <vector>

#include "base/file_name.h"
#include "platform/file_identity.h"

namespace planner {

ProfileIdentity ProfileIdentity::from_device_and_inode(std::uint64_t device, std::uint64_t inode) {
  ProfileIdentity identity;
  // Low byte first, whatever the machine's byte order: device 0x0102 gives 02 01 and six zeros,
  // and the inode starts at byte 8.
  for (std::size_t i = 0; i < 8; ++i) {
    identity.bytes[i] = static_cast<std::uint8_t>(device >> (8 * i));
    identity.bytes[8 + i] = static_cast<std::uint8_t>(inode >> (8 * i));
  }
  return identity;
}

std::string ProfileIdentity::hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
  }
  return out;
}

std::string ProfileDirectory::file_path(std::string_view name) const { return join_path(path_, name); }

Result<ProfileDirectory, IoError> profile_directory_identity(std::string_view path) {
  Result<std::string, IoError> absolute = absolute_path(path);
  PLANNER_TRY(absolute);
  Result<posix::OpenedDirectory, IoError> opened = posix::open_directory(absolute.value());
  PLANNER_TRY(opened);
  // With inode 0, different directories on one device would share an identity.
  if (opened->inode == 0) return err(IoError(IoErrorKind::Unsupported, "filesystem returned an empty directory ID"));
  ProfileIdentity identity = ProfileIdentity::from_device_and_inode(opened->device, opened->inode);
  return ProfileDirectory(std::move(absolute).value(), std::move(opened->fd), identity);
}

}  // namespace planner
