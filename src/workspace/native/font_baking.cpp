#include "workspace/native/font_baking.h"

#include <imgui.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace planner::workspace {

// Every code point, those above U+FFFF too, is one ImWchar (the toolkit is built so).
static_assert(sizeof(ImWchar) == sizeof(std::uint32_t));

namespace {

// An unbaked glyph's texture coordinate: kUnbakedMark + its code point, far outside the
// atlas (whose coordinates lie in 0..1) and exact in a float for every code point.
constexpr float kUnbakedMark = 2.0f;
constexpr float kLastCodePoint = 0x10FFFF;

const FontFace* find_face(const FontDefinitions& definitions, const std::string& name) {
  for (const FontFace& face : definitions.faces) {
    if (face.name == name && !face.ttf.empty()) return &face;
  }
  return nullptr;
}

// The family's faces in order (earlier ones win).
std::vector<const FontFace*> family_faces(const FontDefinitions& definitions, FontFamily family) {
  std::vector<const FontFace*> faces;
  for (const std::string& name : definitions.family(family))
    if (const FontFace* face = find_face(definitions, name)) faces.push_back(face);
  return faces;
}

// Adds one family at one pixel size: its first face, the later ones merged in.
ImFont* add_family(ImFontAtlas& atlas, const std::vector<const FontFace*>& faces, float pixels, const ImWchar* ranges) {
  ImFont* font = nullptr;
  for (const FontFace* face : faces) {
    ImFontConfig config;
    // The bytes are built-in data that outlive the atlas: never copied, never freed.
    config.FontDataOwnedByAtlas = false;
    config.MergeMode = font != nullptr;
    // The toolkit only reads the data, but takes it through a non-const pointer.
    void* data = const_cast<unsigned char*>(face->ttf.data());
    ImFont* added = atlas.AddFontFromMemoryTTF(data, static_cast<int>(face->ttf.size()), pixels, &config, ranges);
    if (font == nullptr) font = added;
  }
  return font;
}

// The up-front ranges with the characters baked on demand added, zero-terminated.
std::vector<unsigned int> glyph_ranges(const std::vector<char32_t>& on_demand) {
  const std::span<const std::uint32_t> base = baked_glyph_ranges();
  std::vector<unsigned int> ranges(base.begin(), base.end() - 1);
  for (auto at = on_demand.begin(); at != on_demand.end();) {
    auto last = at;
    while (std::next(last) != on_demand.end() && *std::next(last) == *last + 1) ++last;
    ranges.insert(ranges.end(), {*at, *last});
    at = std::next(last);
  }
  ranges.push_back(0);
  return ranges;
}

}  // namespace

FontBaker::FontBaker() { install(default_font_definitions(), {}); }

void FontBaker::install(FontDefinitions definitions, std::vector<FontChoice> font_choices) {
  definitions_ = std::move(definitions);
  font_choices_ = font_choices.empty() ? default_font_choices() : std::move(font_choices);
  dirty_ = true;
}

std::vector<FontChoice> FontBaker::font_choices() const {
  std::vector<FontChoice> all = font_choices_;
  for (const FontChoice& font_choice : requested_)
    if (std::find(all.begin(), all.end(), font_choice) == all.end()) all.push_back(font_choice);
  return all;
}

const std::vector<CodeRange>& FontBaker::coverage(const FontFace& face) {
  auto found = coverage_.find(face.ttf.data());
  if (found == coverage_.end()) found = coverage_.emplace(face.ttf.data(), font_coverage(face.ttf)).first;
  return found->second;
}

void FontBaker::add_unbaked_glyphs(ImFont& font, const std::vector<const FontFace*>& faces) {
  std::vector<bool> seen;
  for (const FontFace* face : faces) {
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, face->ttf.data(), stbtt_GetFontOffsetForIndex(face->ttf.data(), 0)) == 0) continue;
    // The scale and advances the toolkit's own baking uses, so a glyph keeps its width once baked.
    const float scale = stbtt_ScaleForPixelHeight(&info, font.FontSize);
    for (const CodeRange range : coverage(*face)) {
      if (seen.size() <= range.last) seen.resize(range.last + 1);
      for (char32_t c = range.first; c <= range.last; ++c) {
        if (seen[c]) continue;
        seen[c] = true;
        if (font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr) continue;
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        const float mark = kUnbakedMark + static_cast<float>(c);
        // Zero wide, so drawing it paints nothing.
        font.AddGlyph(nullptr, static_cast<ImWchar>(c), 0, 0, 0, font.FontSize, mark, 0, mark, 0,
                      scale * static_cast<float>(advance));
        font.Glyphs.back().Visible = 1;
      }
    }
  }
  font.FallbackChar = static_cast<ImWchar>(kMissingGlyphMark);
  font.BuildLookupTable();
}

bool FontBaker::rebuild_if_needed(float zoom) {
  if (!dirty_ && requested_.empty() && zoom == built_zoom_) return false;
  font_choices_ = font_choices();
  requested_.clear();
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas& atlas = *io.Fonts;
  atlas.Clear();
  fonts_.clear();
  glyph_ranges_ = glyph_ranges(on_demand_);
  std::vector<std::vector<const FontFace*>> faces;
  for (const FontChoice& font_choice : font_choices_) {
    faces.push_back(family_faces(definitions_, font_choice.family));
    fonts_.push_back(add_family(atlas, faces.back(), font_choice.size * zoom, glyph_ranges_.data()));
  }
  const bool none = std::all_of(fonts_.begin(), fonts_.end(), [](ImFont* font) { return font == nullptr; });
  if (none) fonts_.assign(font_choices_.size(), atlas.AddFontDefault());
  for (ImFont*& font : fonts_) {
    if (font == nullptr) font = fonts_.front() != nullptr ? fonts_.front() : atlas.Fonts[0];
  }
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  if (!none) {
    std::vector<ImFont*> done;
    for (std::size_t at = 0; at < fonts_.size(); ++at) {
      if (faces[at].empty() || std::find(done.begin(), done.end(), fonts_[at]) != done.end()) continue;
      done.push_back(fonts_[at]);
      add_unbaked_glyphs(*fonts_[at], faces[at]);
    }
  }
  // Fonts are baked at size × zoom; drawing scales them back to logical points.
  io.FontGlobalScale = 1.0f / zoom;
  io.FontDefault = fonts_.front();
  built_zoom_ = zoom;
  dirty_ = false;
  return true;
}

bool FontBaker::note_drawn(const ImDrawData& draw) {
  std::vector<char32_t> drawn;
  for (int at = 0; at < draw.CmdListsCount; ++at) {
    for (const ImDrawVert& vertex : draw.CmdLists[at]->VtxBuffer) {
      if (vertex.uv.x >= kUnbakedMark && vertex.uv.x <= kUnbakedMark + kLastCodePoint)
        drawn.push_back(static_cast<char32_t>(vertex.uv.x - kUnbakedMark));
    }
  }
  if (drawn.empty()) return false;
  std::sort(drawn.begin(), drawn.end());
  std::vector<char32_t> all;
  std::set_union(on_demand_.begin(), on_demand_.end(), drawn.begin(), drawn.end(), std::back_inserter(all));
  if (all.size() == on_demand_.size()) return false;
  on_demand_ = std::move(all);
  dirty_ = true;
  return true;
}

bool glyph_baked(const ImFont& font, char32_t c) {
  const ImFontGlyph* glyph = font.FindGlyphNoFallback(static_cast<ImWchar>(c));
  return glyph != nullptr && glyph->U0 < kUnbakedMark;
}

ImFont* FontBaker::font(FontChoice font_choice) const {
  ImFont* same_family = nullptr;
  for (std::size_t at = 0; at < font_choices_.size() && at < fonts_.size(); ++at) {
    if (font_choices_[at] == font_choice) return fonts_[at];
    if (same_family == nullptr && font_choices_[at].family == font_choice.family) same_family = fonts_[at];
  }
  if (std::find(requested_.begin(), requested_.end(), font_choice) == requested_.end())
    requested_.push_back(font_choice);
  if (same_family != nullptr) return same_family;
  return fonts_.empty() ? nullptr : fonts_.front();
}

}  // namespace planner::workspace
