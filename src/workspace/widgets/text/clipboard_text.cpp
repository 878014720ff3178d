/*
 * Cuts at the first NUL, or keeps everything when find returns npos, before replacing malformed
 * sequences.
 */
#include "workspace/widgets/text/clipboard_text.h"

#include "base/text.h"

namespace planner::workspace {

std::string clipboard_text(std::string_view copied) {
  return utf8_with_replacements(copied.substr(0, copied.find('\0')));
}

}  // namespace planner::workspace
