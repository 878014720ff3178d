#include "platform/huge_pages.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/environment.h"
#include "platform/process_spawn.h"

namespace planner::posix {

namespace {

constexpr std::string_view kHugePagesSetting = "glibc.malloc.hugetlb=1";

}  // namespace

std::optional<std::string> settings_asking_for_huge_pages(const std::optional<std::string>& settings,
                                                          std::string_view system_mode) {
  if (system_mode.find("[madvise]") == std::string_view::npos) return std::nullopt;
  if (!settings || settings->empty()) return std::string(kHugePagesSetting);
  if (settings->find("glibc.malloc.hugetlb=") != std::string::npos) return std::nullopt;
  return *settings + ":" + std::string(kHugePagesSetting);
}

void restart_asking_for_huge_pages(char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's heap is not the C library's.
  (void)argv;
#else
  // A program run with raised rights has the settings dropped by the loader: asking again
  // would never end.
  if (::getauxval(AT_SECURE) != 0) return;
  std::ifstream mode_file("/sys/kernel/mm/transparent_hugepage/enabled");
  const std::string mode((std::istreambuf_iterator<char>(mode_file)), std::istreambuf_iterator<char>());
  const auto before = process_environment("GLIBC_TUNABLES");
  const auto settings = settings_asking_for_huge_pages(before, mode);
  if (!settings) return;
  // The program's own path, not /proc/self/exe, so that the process keeps its name.
  const auto executable = current_executable_path();
  if (!executable.ok() || ::setenv("GLIBC_TUNABLES", settings->c_str(), 1) != 0) return;
  ::execv(executable.value().c_str(), argv);
  // Not started again: the programs this one starts get the settings it has.
  if (before) {
    (void)::setenv("GLIBC_TUNABLES", before->c_str(), 1);
  } else {
    (void)::unsetenv("GLIBC_TUNABLES");
  }
#endif
}

}  // namespace planner::posix
