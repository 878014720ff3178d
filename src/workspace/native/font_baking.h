#pragma once
// Bakes the installed font definitions into the toolkit's font atlas, at the sizes asked
// for times the zoom factor, so text stays sharp at any zoom.

#include <vector>

#include "workspace/native/font_definitions.h"

struct ImFont;

namespace planner::workspace {

class FontBaker {
 public:
  FontBaker();

  // Replaces the definitions and the sizes to bake (the first size is the default font;
  // an empty list bakes default_font_choices()). The atlas is rebuilt before the next frame.
  void install(FontDefinitions definitions, std::vector<FontChoice> font_choices);

  // Rebuilds the toolkit's atlas when the definitions or the zoom changed since the last
  // build; a family without a usable face falls back on the toolkit's own font. Returns
  // whether it rebuilt (the renderer must then upload the atlas again). Needs a current
  // toolkit context; call it between frames only.
  bool rebuild_if_needed(float zoom);

  // The baked font for a font_choice. A font_choice not baked yet is baked at the next rebuild; until then
  // the family's first baked size (or the default font) stands in.
  ImFont* font(FontChoice font_choice) const;

  // The sizes baked now, and those asked for since.
  std::vector<FontChoice> font_choices() const;
  const FontDefinitions& definitions() const { return definitions_; }

 private:
  FontDefinitions definitions_;
  std::vector<FontChoice> font_choices_;
  std::vector<ImFont*> fonts_;
  float built_zoom_ = 0.0f;
  bool dirty_ = true;
  // Font choices asked for by font() that are not baked yet.
  mutable std::vector<FontChoice> requested_;
};

}  // namespace planner::workspace
