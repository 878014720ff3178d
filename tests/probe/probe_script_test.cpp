/*
 * Checks the script parser, the command line parser and the page lookup as plain functions,
 * without opening a window. The script tests compare frame counts and the input at chosen frame
 * indexes, so they depend on how many frames each step adds. The error tests compare whole
 * ScriptError values, which fixes both the wording and the line number.
 */
#include "tests/probe/probe_script.h"

#include <gtest/gtest.h>

#include "tests/probe/probe_options.h"
#include "tests/probe/probe_pages.h"

namespace planner::workspace::probe {
namespace {

TEST(ProbeScriptTest, StepsBecomeFrames) {
  const auto frames = parse_probe_script(
      "# hover, then click elsewhere\n"
      "move 10 20\n"
      "\n"
      "click 30 40\n"
      "right-click\n"
      "wait 2\n"
      "key Ctrl+Shift+N\n"
      "type Купить 2\n");
  ASSERT_TRUE(frames.ok()) << frames.error().display();
  // One term for each step: move is frame 0, click 1 and 2, right-click 3 and 4, wait 5 and 6, key
  // 7 and 8, type 9 and 10. The comment and the blank line add none.
  ASSERT_EQ(frames->size(), 1u + 2 + 2 + 2 + 2 + 2);
  const auto& f = *frames;
  EXPECT_EQ(f[0].pointer, (Vec2{10, 20}));
  EXPECT_FALSE(f[0].primary_down);
  EXPECT_TRUE(f[1].primary_down);
  EXPECT_EQ(f[1].pointer, (Vec2{30, 40}));
  EXPECT_FALSE(f[2].primary_down);
  EXPECT_TRUE(f[3].secondary_down);
  // right-click was given no point, so it must reuse the one from the click before it.
  EXPECT_EQ(f[3].pointer, (Vec2{30, 40}));
  EXPECT_FALSE(f[4].secondary_down);
  ASSERT_EQ(f[7].keys.size(), 1u);
  EXPECT_EQ(f[7].keys[0].key, Key::N);
  EXPECT_EQ(f[7].keys[0].modifiers, (Modifiers{.ctrl = true, .shift = true}));
  // The frame after a key or text must be empty of it, or the input would be replayed twice.
  EXPECT_TRUE(f[8].keys.empty());
  EXPECT_EQ(f[9].text, U"Купить 2");
  EXPECT_TRUE(f[10].text.empty());
}

TEST(ProbeScriptTest, DragMovesWhileHeld) {
  const auto frames = parse_probe_script("drag 0 0 80 40\n");
  ASSERT_TRUE(frames.ok());
  // One press, eight moves and one release.
  ASSERT_EQ(frames->size(), 10u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE((*frames)[i].primary_down) << i;
  // Frame 0 is the press, so index 4 is the fourth of eight moves: half of the way to (80, 40).
  EXPECT_EQ((*frames)[4].pointer, (Vec2{40, 20}));
  EXPECT_EQ(frames->back().pointer, (Vec2{80, 40}));
  EXPECT_FALSE(frames->back().primary_down);
  const auto held = parse_probe_script("hold 0 0 80 40\n");
  ASSERT_TRUE(held.ok());
  // One frame fewer than the drag, as the release is missing.
  ASSERT_EQ(held->size(), 9u);
  EXPECT_TRUE(held->back().primary_down);
  EXPECT_EQ(held->back().pointer, (Vec2{80, 40}));
  const auto twice = parse_probe_script("double-click 5 5");
  ASSERT_TRUE(twice.ok());
  EXPECT_EQ(twice->size(), 4u);
}

TEST(ProbeScriptTest, MistakesNameTheirLine) {
  struct Case {
    const char* script;
    ScriptError error;
  };
  const Case cases[] = {
      {"move 1\n", {1, "move needs X Y"}},
      {"wait 1\njump\n", {2, "unknown step `jump`"}},
      {"\n\nkey Hyper+A", {3, "unknown modifier `Hyper`"}},
      {"key Escapee", {1, "unknown key `Escapee`"}},
      {"wait 1.5", {1, "wait needs a whole number of frames"}},
      {"click 1 x", {1, "click takes X Y or nothing"}},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_probe_script(c.script);
    ASSERT_FALSE(parsed.ok()) << c.script;
    EXPECT_EQ(parsed.error(), c.error);
  }
}

TEST(ProbeOptionsTest, CommandLine) {
  // The options are deliberately not in the order of the fields, and the size uses the two-byte
  // "×".
  const std::vector<std::string> full = {"--page", "icons",   "--screenshot", "out.png",
                                         "--size", "800×600", "--script",     "s.txt"};
  const auto options = parse_probe_options(full);
  ASSERT_TRUE(options.ok()) << options.error();
  EXPECT_EQ(*options, (ProbeOptions{"out.png", std::pair{800, 600}, "icons", "s.txt", std::nullopt}));
  const std::vector<std::string> based = {"--screenshot", "out.png", "--editor-base", "7"};
  EXPECT_EQ(parse_probe_options(based)->editor_base, 7u);
  EXPECT_EQ(parse_window_size("510x500"), (std::pair{510, 500}));
  // In turn: a zero width, an empty height, an empty width, a negative height, no separator, and
  // spaces around it.
  for (const char* bad : {"0x5", "5x", "x5", "5×-1", "55", "5 x 5"}) EXPECT_FALSE(parse_window_size(bad)) << bad;
  // In turn: nothing at all, the required option missing, a missing value, an option given twice,
  // an unknown name, and a negative sequence.
  const std::vector<std::vector<std::string>> wrong = {{},
                                                       {"--page", "icons"},
                                                       {"--screenshot"},
                                                       {"--screenshot", "a", "--screenshot", "b"},
                                                       {"--bogus", "x"},
                                                       {"--screenshot", "a", "--editor-base", "-1"}};
  for (const auto& arguments : wrong) EXPECT_FALSE(parse_probe_options(arguments).ok());
}

TEST(ProbePagesTest, PagesAreFoundByName) {
  ASSERT_NE(find_probe_page("icons"), nullptr);
  ASSERT_NE(find_probe_page("swatches"), nullptr);
  // The lookup does not fold case.
  EXPECT_EQ(find_probe_page("Icons"), nullptr);
}

}  // namespace
}  // namespace planner::workspace::probe
