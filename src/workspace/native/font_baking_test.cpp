#include "workspace/native/font_baking.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/native/headless_frames.h"

namespace planner::workspace {
namespace {

// Every character the program's own texts use beyond ASCII letters.
constexpr const char* kNeeded[] = {"Ж", "ё", "…", "·", "—", "–", "‹", "•", "↑", "↓", "«", "»", "×", "№"};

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
      ASSERT_NE(font, nullptr);
      for (const char* text : kNeeded) EXPECT_NE(font->FindGlyphNoFallback(code_point(text)), nullptr) << text;
    });
  }
}

TEST(DefaultFonts, ZoomRebakesAtSizeTimesZoomAndDrawsInLogicalPoints) {
  HeadlessFrames frames(1000.0f, 600.0f);
  const FontChoice body{FontFamily::Proportional, 14.0f};
  frames.frame([&](GuiContext& context) {
    EXPECT_FLOAT_EQ(context.font(body)->FontSize, 14.0f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.x, 1000.0f);
    context.set_zoom_factor(1.3f);
  });
  frames.frame([&](GuiContext& context) {
    EXPECT_FLOAT_EQ(context.font(body)->FontSize, 14.0f * 1.3f) << "baked sharp for the zoom";
    EXPECT_NEAR(ImGui::GetFontSize(), 14.0f, 0.01f) << "but sized in logical points";
    EXPECT_NEAR(ImGui::GetIO().DisplaySize.x, 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplayFramebufferScale.x, 1.3f);
  });
}

}  // namespace
}  // namespace planner::workspace
