#include "workspace/screenshot_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temporary_directory.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/image_files.h"

namespace planner::workspace {
namespace {

ColorImage small_image() {
  ColorImage image;
  image.width = 3;
  image.height = 2;
  image.premultiplied_rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                              10,  20, 30, 255, 64, 64,  64, 128, 200, 200, 200, 255};
  return image;
}

class Capture : public ::testing::Test {
 protected:
  ScreenshotCapture capture(Clock::time_point started_at) {
    return ScreenshotCapture{dir_.file("shots/out.png"), started_at,
                             std::make_shared<std::optional<Status<AppError>>>(), 0};
  }
  void frame_with(std::vector<InputEvent> events, Clock::time_point now) {
    context_.begin_frame(InputEvents(std::move(events)), now);
  }

  planner::testing::TemporaryDirectory dir_;
  GuiContext context_{RepaintHandle::detached()};
};

TEST_F(Capture, AsksForTheImageAtFrame120AndWritesItWhenItArrives) {
  const auto start = Clock::now();
  ScreenshotCapture shot = capture(start);
  for (int frame = 1; frame < 120; ++frame) {
    frame_with({}, start);
    ASSERT_TRUE(advance_screenshot_capture(shot, context_, start));
    ASSERT_FALSE(context_.take_commands().screenshot) << frame;
  }
  frame_with({}, start);
  ASSERT_TRUE(advance_screenshot_capture(shot, context_, start));
  EXPECT_TRUE(context_.take_commands().screenshot) << "frame 120";

  frame_with({ScreenshotEvent{std::make_shared<ColorImage>(small_image())}}, start);
  EXPECT_FALSE(advance_screenshot_capture(shot, context_, start)) << "the capture is over";
  const ViewportCommands commands = context_.take_commands();
  EXPECT_TRUE(commands.close);
  EXPECT_FALSE(commands.screenshot);
  ASSERT_TRUE(shot.result->has_value());
  EXPECT_TRUE((*shot.result)->ok());

  const auto header = testing::read_png_header(shot.path);
  ASSERT_TRUE(header.has_value()) << "missing directories were created";
  EXPECT_EQ(header->width, 3u);
  EXPECT_EQ(header->height, 2u);
  EXPECT_EQ(header->bit_depth, 8);
  EXPECT_EQ(header->colour_type, 6);
  EXPECT_EQ(header->interlace, 0);
  const auto pixels = testing::read_png_rgb(shot.path);
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->pixel(0, 0), 0xFF0000u) << "rows from the top";
  EXPECT_EQ(pixels->pixel(2, 0), 0x0000FFu);
  EXPECT_EQ(pixels->pixel(1, 1), 0x808080u) << "unmultiplied";
}

TEST_F(Capture, TheTimeLimitIsStrictlyMoreThan25SecondsAndAnArrivingImageStillWins) {
  const auto start = Clock::now();
  {
    ScreenshotCapture shot = capture(start);
    frame_with({}, start + std::chrono::seconds(25));
    EXPECT_TRUE(advance_screenshot_capture(shot, context_, start + std::chrono::seconds(25))) << "25 s is not late";
  }
  {
    LanguageScope english(Language::English);
    ScreenshotCapture shot = capture(start);
    const auto late = start + std::chrono::seconds(25) + std::chrono::nanoseconds(1);
    frame_with({}, late);
    EXPECT_FALSE(advance_screenshot_capture(shot, context_, late));
    ASSERT_TRUE(shot.result->has_value());
    ASSERT_FALSE((*shot.result)->ok());
    EXPECT_EQ((*shot.result)->error(), (AppError{AppError::Kind::TimedOut, "The window did not return a screenshot"}));
    EXPECT_TRUE(context_.take_commands().close);
    EXPECT_FALSE(std::filesystem::exists(shot.path)) << "no file without an image";
  }
  {
    ScreenshotCapture shot = capture(start);
    const auto late = start + std::chrono::seconds(30);
    frame_with({ScreenshotEvent{std::make_shared<ColorImage>(small_image())}}, late);
    EXPECT_FALSE(advance_screenshot_capture(shot, context_, late));
    ASSERT_TRUE(shot.result->has_value());
    EXPECT_TRUE((*shot.result)->ok()) << "the image is looked at first";
    EXPECT_TRUE(std::filesystem::exists(shot.path));
  }
}

TEST_F(Capture, WritingReplacesAFileAndABareNameLandsInTheWorkingDirectory) {
  const std::string existing = dir_.file("existing.png");
  planner::testing::write_file(existing, std::string(100000, 'x'));
  ASSERT_TRUE(write_screenshot(existing, small_image()).ok());
  EXPECT_TRUE(testing::read_png_header(existing).has_value());
  EXPECT_LT(std::filesystem::file_size(existing), 1000u) << "replaced, not appended to";

  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const auto written = write_screenshot("bare.png", small_image());
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written.ok());
  EXPECT_TRUE(std::filesystem::exists(dir_.file("bare.png")));
  EXPECT_EQ(planner::testing::directory_entries(dir_.path()), (std::set<std::string>{"bare.png", "existing.png"}));
}

TEST_F(Capture, FailuresAreValues) {
  planner::testing::write_file(dir_.file("file"), "");
  const auto under_a_file = write_screenshot(dir_.file("file/out.png"), small_image());
  ASSERT_FALSE(under_a_file.ok());
  EXPECT_EQ(under_a_file.error().kind, AppError::Kind::Io);

  std::filesystem::create_directories(dir_.file("dir.png"));
  const auto onto_a_directory = write_screenshot(dir_.file("dir.png"), small_image());
  ASSERT_FALSE(onto_a_directory.ok());
  EXPECT_EQ(onto_a_directory.error().kind, AppError::Kind::Io);

  LanguageScope russian(Language::Russian);
  const auto closed = take_screenshot_outcome(std::make_shared<std::optional<Status<AppError>>>());
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), (AppError{AppError::Kind::Other, "Окно закрылось до сохранения снимка"}));
  LanguageScope english(Language::English);
  EXPECT_EQ(take_screenshot_outcome(std::make_shared<std::optional<Status<AppError>>>()).error().message,
            "The window closed before the screenshot was saved");
}

}  // namespace
}  // namespace planner::workspace
