// quenmark-owner: the profile's owner as a program of its own. `quenmark --local-owner DIR`
// becomes this program, so that the command line itself never loads what only the owner
// uses (ICU's case mapping, OpenSSL's hashes).
//   quenmark-owner --local-owner DIR

#include <cstdio>
#include <string>
#include <vector>

#include "owner/owner_process.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  auto ran = planner::run_owner_if_requested(args);
  if (!ran.ok()) {
    const std::string text = ran.error().display() + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return 1;
  }
  if (!*ran) {
    std::fputs("usage: quenmark-owner --local-owner DIR\n", stderr);
    return 2;
  }
  return 0;
}
