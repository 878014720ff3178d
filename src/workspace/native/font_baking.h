#pragma once
// Bakes the installed font definitions into the toolkit's font atlas, at the sizes asked
// for times the zoom factor, so text stays sharp at any zoom.
//
// Every character a face has can be drawn, but only the common ones are baked up front:
// baking each face's whole coverage at every size would take tens of megabytes and a
// noticeable part of a second. Every other character the faces have gets an unbaked glyph
// with its true advance, so text measures and lays out as it will be drawn; a frame that
// draws one leaves a zero-width mark that names it in the frame's draw data (note_drawn),
// and the next rebuild bakes it. A character no face has is drawn as one missing-glyph
// mark, a white square.

#include <map>
#include <vector>

#include "workspace/native/font_coverage.h"
#include "workspace/native/font_definitions.h"

struct ImFont;
struct ImDrawData;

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

  // After a frame's Render: notes the characters the frame drew that are not baked yet, so
  // that the next rebuild bakes them. Returns whether there were any (the frame then lacks
  // them, and the next one should follow soon).
  bool note_drawn(const ImDrawData& draw);

  // The characters baked beyond baked_glyph_ranges(), in order.
  const std::vector<char32_t>& baked_on_demand() const { return on_demand_; }

  // The sizes baked now, and those asked for since.
  std::vector<FontChoice> font_choices() const;
  const FontDefinitions& definitions() const { return definitions_; }

 private:
  FontDefinitions definitions_;
  std::vector<FontChoice> font_choices_;
  std::vector<ImFont*> fonts_;
  const std::vector<CodeRange>& coverage(const FontFace& face);
  // Gives the font an unbaked glyph for every character of its faces it lacks, and the
  // missing-glyph mark for the rest.
  void add_unbaked_glyphs(ImFont& font, const std::vector<const FontFace*>& faces);

  float built_zoom_ = 0.0f;
  bool dirty_ = true;
  // Font choices asked for by font() that are not baked yet.
  mutable std::vector<FontChoice> requested_;
  // Characters drawn unbaked (note_drawn); those baked and the range list they make, which
  // the atlas reads as long as its fonts live.
  std::vector<char32_t> on_demand_;
  std::vector<unsigned int> glyph_ranges_;
  // Each face's coverage, read once (the faces' bytes live for the whole run).
  std::map<const unsigned char*, std::vector<CodeRange>> coverage_;
};

// Whether the font has the character's glyph baked into the atlas (not only its advance,
// waiting to be baked, nor the missing-glyph mark in its place).
bool glyph_baked(const ImFont& font, char32_t c);

}  // namespace planner::workspace
