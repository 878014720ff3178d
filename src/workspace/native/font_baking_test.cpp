/*
 * Runs headless frames to check which glyphs are baked, when, and at what size. A character drawn
 * unbaked or a new zoom shows its effect only in a later frame, since the atlas is rebuilt between
 * frames. The tests therefore cause a change in one frame and look at it in the next. Values
 * needed after a frame are kept in locals that the frame's lambda fills.
 */
#include "workspace/native/font_baking.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/native/headless_frames.h"

namespace planner::workspace {
namespace {

// Every character the program's own texts use beyond ASCII letters.
constexpr const char* kNeeded[] = {"Ж", "ё", "…", "·", "—", "–", "‹", "•", "↑", "↓", "«", "»", "×", "№"};

// Decodes the first character only; the null end means the text is zero-terminated.
ImWchar code_point(const char* utf8) {
  unsigned int c = 0;
  ImTextCharFromUtf8(&c, utf8, nullptr);
  return static_cast<ImWchar>(c);
}

TEST(DefaultFonts, EachBuiltInFaceDrawsEveryCharacterOfTheTexts) {
  HeadlessFrames frames;
  const FontDefinitions all = default_font_definitions();
  for (const FontFace& face : all.faces) {
    SCOPED_TRACE(face.name);
    ASSERT_FALSE(face.ttf.empty());
    // A definition of this face alone, so no other face fills a gap.
    FontDefinitions alone{{face}, {face.name}, {face.name}, {}};
    frames.context().install_fonts(alone, {FontChoice{FontFamily::Proportional, 14.0f}});
    frames.frame([&](GuiContext& context) {
      ImFont* font = context.font(FontChoice{FontFamily::Proportional, 14.0f});
      // A failed ASSERT leaves only this lambda, so the loop goes on to the next face.
      ASSERT_NE(font, nullptr);
      // Nothing has been drawn yet, so these characters must come from the ranges baked up front,
      // not from baking on demand.
      for (const char* text : kNeeded) EXPECT_TRUE(glyph_baked(*font, code_point(text))) << text;
    });
  }
}

// A text of the scripts plans are written in, and characters above U+FFFF: U+1D538 (𝔸)
// DejaVu Sans has, U+1F389 (🎉) no built-in face has.
constexpr const char* kScripts =
    "Оплата 1500 ₽ и 20 € ✓ α≤β ™ Łódź שלום مرحبا 🎉 \U0001D538";
constexpr char32_t kNoFaceHas = U'\U0001F389';

// The decoder returns the bytes it used, one for an ASCII letter and four for the emoji, and that
// moves the reading on. Spaces are left out.
std::vector<char32_t> code_points(const char* utf8) {
  std::vector<char32_t> points;
  for (const char* at = utf8; *at != 0;) {
    unsigned int c = 0;
    at += ImTextCharFromUtf8(&c, at, nullptr);
    if (c != ' ') points.push_back(c);
  }
  return points;
}

// Takes three frames: the first draws with unbaked glyphs, the second has them baked, and the
// third checks each glyph and that no more baking is asked for.
TEST(DefaultFonts, EveryCharacterAFaceHasIsBakedOnceDrawnAndKeepsItsWidth) {
  HeadlessFrames frames;
  const std::vector<FontChoice> choices = {{FontFamily::Proportional, 14.0f}, {FontFamily::Monospace, 13.0f}};
  frames.context().install_fonts(default_font_definitions(), choices);
  std::vector<float> widths;
  const auto draw = [&](GuiContext& context) {
    // Cleared on each call, so the list holds the widths of the latest frame only.
    widths.clear();
    for (const FontChoice& choice : choices) {
      ImGui::PushFont(context.font(choice));
      ImGui::TextUnformatted(kScripts);
      widths.push_back(ImGui::CalcTextSize(kScripts).x);
      ImGui::PopFont();
    }
  };
  frames.frame([&](GuiContext& context) {
    ImFont* body = context.font(choices[0]);
    EXPECT_FALSE(glyph_baked(*body, U'α')) << "not baked before a text needs it";
    EXPECT_TRUE(glyph_baked(*body, U'₽'));
    draw(context);
  });
  // A copy, because the next draw overwrites the widths.
  const std::vector<float> unbaked_widths = widths;
  const int repaints = frames.repaint_requests();
  ASSERT_GT(repaints, 0) << "the frame that lacked glyphs asks for the next";
  frames.frame(draw);
  // Exact equality holds because unbaked glyphs get their advances by the same scale as the
  // toolkit's baking.
  EXPECT_EQ(widths, unbaked_widths) << "the text is as wide as it was before its glyphs were baked";
  frames.frame([&](GuiContext& context) {
    for (const FontChoice& choice : choices) {
      SCOPED_TRACE(font_family_name(choice.family));
      const ImFont& font = *context.font(choice);
      for (const char32_t c : code_points(kScripts)) {
        if (c == kNoFaceHas) continue;
        EXPECT_TRUE(glyph_baked(font, c)) << "U+" << std::hex << static_cast<unsigned>(c);
      }
      // One visible mark, never a question mark that reads as text.
      EXPECT_FALSE(glyph_baked(font, kNoFaceHas));
      // add_unbaked_glyphs sets this character and rebuilds the lookup table, which is what makes
      // FindGlyph below return the mark.
      EXPECT_EQ(font.FallbackChar, static_cast<ImWchar>(kMissingGlyphMark));
      EXPECT_TRUE(glyph_baked(font, kMissingGlyphMark));
      EXPECT_EQ(font.FindGlyph(static_cast<ImWchar>(kNoFaceHas)), font.FallbackGlyph);
      EXPECT_TRUE(font.FallbackGlyph->Visible);
    }
    draw(context);
  });
  // The missing-glyph mark is itself baked, so note_drawn doesn't take it for an unbaked glyph.
  // Otherwise the emoji would ask for another frame after every frame.
  EXPECT_EQ(frames.repaint_requests(), repaints) << "nothing is left to bake";
  const std::vector<char32_t> baked = frames.context().font_baker().baked_on_demand();
  EXPECT_TRUE(std::find(baked.begin(), baked.end(), U'\U0001D538') != baked.end());
  EXPECT_TRUE(std::find(baked.begin(), baked.end(), kNoFaceHas) == baked.end());
}

TEST(DefaultFonts, ZoomRebakesAtSizeTimesZoomAndDrawsInLogicalPoints) {
  HeadlessFrames frames(1000.0f, 600.0f);
  const FontChoice body{FontFamily::Proportional, 14.0f};
  frames.frame([&](GuiContext& context) {
    EXPECT_FLOAT_EQ(context.font(body)->FontSize, 14.0f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.x, 1000.0f);
    // Set in the middle of a frame, the zoom is checked only in the next one.
    context.set_zoom_factor(1.3f);
  });
  frames.frame([&](GuiContext& context) {
    // The font is baked at 14 × 1.3 = 18.2, and the global scale of 1 / 1.3 brings it back to 14
    // below.
    EXPECT_FLOAT_EQ(context.font(body)->FontSize, 14.0f * 1.3f) << "baked sharp for the zoom";
    EXPECT_NEAR(ImGui::GetFontSize(), 14.0f, 0.01f) << "but sized in logical points";
    EXPECT_NEAR(ImGui::GetIO().DisplaySize.x, 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplayFramebufferScale.x, 1.3f);
  });
}

}  // namespace
}  // namespace planner::workspace
