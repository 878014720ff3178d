#include "workspace/native/font_baking.h"

#include <imgui.h>

#include <algorithm>

namespace planner::workspace {

// Every code point, those above U+FFFF too, is one ImWchar (the toolkit is built so).
static_assert(sizeof(ImWchar) == sizeof(std::uint32_t));

namespace {

const FontFace* find_face(const FontDefinitions& definitions, const std::string& name) {
  for (const FontFace& face : definitions.faces) {
    if (face.name == name && !face.ttf.empty()) return &face;
  }
  return nullptr;
}

// Adds one family at one pixel size: its first face, the later ones merged in.
ImFont* add_family(ImFontAtlas& atlas, const FontDefinitions& definitions, FontFamily family, float pixels) {
  ImFont* font = nullptr;
  for (const std::string& name : definitions.family(family)) {
    const FontFace* face = find_face(definitions, name);
    if (face == nullptr) continue;
    ImFontConfig config;
    // The bytes are built-in data that outlive the atlas: never copied, never freed.
    config.FontDataOwnedByAtlas = false;
    config.MergeMode = font != nullptr;
    // The toolkit only reads the data, but takes it through a non-const pointer.
    void* data = const_cast<unsigned char*>(face->ttf.data());
    ImFont* added = atlas.AddFontFromMemoryTTF(data, static_cast<int>(face->ttf.size()), pixels, &config,
                                               reinterpret_cast<const ImWchar*>(baked_glyph_ranges().data()));
    if (font == nullptr) font = added;
  }
  return font;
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

bool FontBaker::rebuild_if_needed(float zoom) {
  if (!dirty_ && requested_.empty() && zoom == built_zoom_) return false;
  font_choices_ = font_choices();
  requested_.clear();
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas& atlas = *io.Fonts;
  atlas.Clear();
  fonts_.clear();
  for (const FontChoice& font_choice : font_choices_) {
    ImFont* font = add_family(atlas, definitions_, font_choice.family, font_choice.size * zoom);
    fonts_.push_back(font);
  }
  if (std::all_of(fonts_.begin(), fonts_.end(), [](ImFont* font) { return font == nullptr; })) {
    fonts_.assign(font_choices_.size(), atlas.AddFontDefault());
  }
  for (ImFont*& font : fonts_) {
    if (font == nullptr) font = fonts_.front() != nullptr ? fonts_.front() : atlas.Fonts[0];
  }
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  // Fonts are baked at size × zoom; drawing scales them back to logical points.
  io.FontGlobalScale = 1.0f / zoom;
  io.FontDefault = fonts_.front();
  built_zoom_ = zoom;
  dirty_ = false;
  return true;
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
