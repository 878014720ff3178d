#pragma once
// The colour theme in JSON: written under its own name, read also under the older names
// the program once wrote ("light" for catppuccin_latte, "dark" for dracula, ...).

#include "codecs/json/values.h"
#include "model/interface_settings.h"

namespace planner::json {

template <>
struct Codec<Appearance> {
  static void write(Writer& w, Appearance value);
  // A name or a one-member object holding null; an unknown name is "unknown variant", listing
  // all fourteen accepted names.
  static ReadStatus read(Reader& r, Appearance& out);
};

}  // namespace planner::json
