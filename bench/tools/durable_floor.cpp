// The floor of one durable save: a file of SIZE bytes written into DIR as the owner replaces
// its documents (write a temporary file, fsync it, rename it over the old one, fsync the
// directory), by a process that does nothing else: the bytes go out in pieces of 1 MiB from
// one buffer, as the owner's file writer passes them on.
//   bench_durable_floor SIZE DIR

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kPiece = 1024 * 1024;

bool write_all(int fd, const std::string& piece, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, piece.data(), std::min(size, piece.size()));
    if (n <= 0) return false;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_durable_floor SIZE DIR\n", stderr);
    return 2;
  }
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  const std::string piece(kPiece, 'x');
  const int dir = ::open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 1;
  const int fd = ::openat(dir, "floor.json.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || !write_all(fd, piece, size) || ::fsync(fd) != 0 || ::close(fd) != 0) return 1;
  if (::renameat(dir, "floor.json.tmp", dir, "floor.json") != 0 || ::fsync(dir) != 0) return 1;
  return ::close(dir) == 0 ? 0 : 1;
}
