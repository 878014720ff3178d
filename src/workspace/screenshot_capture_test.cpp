/*
 * Checks the capture's frame-by-frame steps and the PNG writing behind them, using real files in a
 * temporary directory. The stepping tests drive a detached GUI context by hand: they begin a frame
 * with chosen events and a chosen time, advance the capture, then take the context's commands to
 * see whether it asked for an image or a close. The writing tests call write_screenshot directly
 * and inspect the file, its neighbours in the directory and the error. Time is passed in as a
 * value, so no test waits for the deadline.
 */
#include "workspace/screenshot_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_directory.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/image_files.h"

namespace planner::workspace {
namespace {

ColorImage small_image() {
  ColorImage image;
  image.width = 3;
  image.height = 2;
  // Six RGBA pixels in two rows of three, colours already multiplied by alpha. The fifth, at x 1,
  // y 1, is the half-transparent one: 64 * 255 / 128 = 127.5, which rounds to the 0x80 expected
  // after unmultiplying.
  image.premultiplied_rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                              10,  20, 30, 255, 64, 64,  64, 128, 200, 200, 200, 255};
  return image;
}

// An image of noise, whose PNG file is about as large as its pixels.
ColorImage noise_image(std::size_t side) {
  ColorImage image;
  image.width = side;
  image.height = side;
  image.premultiplied_rgba.resize(side * side * 4);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : image.premultiplied_rgba) {
    // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same bytes on
    // every run; the top eight bits become the byte.
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  // Opaque pixels keep the noise intact, since unmultiplying with alpha 255 changes nothing.
  for (std::size_t i = 3; i < image.premultiplied_rgba.size(); i += 4) image.premultiplied_rgba[i] = 255;
  return image;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Capture : public ::testing::Test {
 protected:
  // Gives the capture a cell of its own, allocated but empty, and a path whose shots directory
  // does not exist until something is written there.
  ScreenshotCapture capture(Clock::time_point started_at) {
    return ScreenshotCapture{dir_.file("shots/out.png"), started_at,
                             std::make_shared<std::optional<Status<AppError>>>(), 0};
  }
  // Supplies the input that the next advance_screenshot_capture call searches for an image.
  void frame_with(std::vector<InputEvent> events, Clock::time_point now) {
    context_.begin_frame(InputEvents(std::move(events)), now);
  }

  planner::testing::TemporaryDirectory dir_;
  GuiContext context_{RepaintHandle::detached()};
};

TEST_F(Capture, AsksForTheImageAtFrame120AndWritesItWhenItArrives) {
  const auto start = Clock::now();
  ScreenshotCapture shot = capture(start);
  // Frames 1 to 119 must ask for nothing. The time stays at start, so the limit cannot end the
  // capture, and taking the commands after each frame ties a request to the frame that made it.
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
  // The image ends the capture before the frame counter is reached, so the last frame asks for
  // nothing more.
  EXPECT_FALSE(commands.screenshot);
  ASSERT_TRUE(shot.result->has_value());
  EXPECT_TRUE((*shot.result)->ok());

  const auto header = testing::read_png_header(shot.path);
  ASSERT_TRUE(header.has_value()) << "missing directories were created";
  EXPECT_EQ(header->width, 3u);
  EXPECT_EQ(header->height, 2u);
  EXPECT_EQ(header->bit_depth, 8);
  // In PNG, colour type 6 is RGB with alpha.
  EXPECT_EQ(header->colour_type, 6);
  EXPECT_EQ(header->interlace, 0);
  const auto pixels = testing::read_png_rgb(shot.path);
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->pixel(0, 0), 0xFF0000u) << "rows from the top";
  EXPECT_EQ(pixels->pixel(2, 0), 0x0000FFu);
  EXPECT_EQ(pixels->pixel(1, 1), 0x808080u) << "unmultiplied";
}

// The three scopes share one path but use separate captures and cells. The one that writes a file
// comes last, because the scope before it checks that no file exists.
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
    // A single nanosecond beyond 25 s already ends the capture, while exactly 25 s in the scope
    // above does not.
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
  // The old content is far larger than a six-pixel PNG, so a size below 1000 bytes rules out both
  // appending and old bytes left at the end.
  planner::testing::write_file(existing, std::string(100000, 'x'));
  ASSERT_TRUE(write_screenshot(existing, small_image()).ok());
  EXPECT_TRUE(testing::read_png_header(existing).has_value());
  EXPECT_LT(std::filesystem::file_size(existing), 1000u) << "replaced, not appended to";

  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const auto written = write_screenshot("bare.png", small_image());
  // The working directory belongs to the whole process, so it is restored before the assertion,
  // whose failure would leave the test early with the change still in place.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written.ok());
  EXPECT_TRUE(std::filesystem::exists(dir_.file("bare.png")));
  EXPECT_EQ(planner::testing::directory_entries(dir_.path()), (std::set<std::string>{"bare.png", "existing.png"}));
}

TEST_F(Capture, AFullDiskLeavesTheFileItWouldReplaceAsItWasAndSaysWhereAndWhy) {
  const std::string existing = dir_.file("existing.png");
  ASSERT_TRUE(write_screenshot(existing, small_image()).ok());
  const std::string before = planner::testing::read_file(existing);
  // Files may grow to 16 KiB; the new PNG is about 256 KiB.
  const int status = planner::testing::exit_status_under_file_size_limit(16 * 1024, [&] {
    const auto written = write_screenshot(existing, noise_image(256));
    if (written.ok()) return 1;
    const std::string& message = written.error().message;
    return written.error().kind == AppError::Kind::Io && contains(message, existing) &&
                   contains(message, "File too large")
               ? 0
               : 2;
  });
  EXPECT_EQ(status, 0) << "1: written anyway, 2: another error";
  EXPECT_TRUE(planner::testing::read_file(existing) == before) << "the old screenshot is untouched";
  EXPECT_EQ(planner::testing::directory_entries(dir_.path()), (std::set<std::string>{"existing.png"}))
      << "no temporary file is left";
}

TEST_F(Capture, AReplacedFileKeepsItsModeALinkLeadsToItsFileAndADeviceIsWrittenAsItStands) {
  const std::string real = dir_.file("real.png");
  planner::testing::write_file(real, "old");
  // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a
  // replacement that did not carry the mode over would show.
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  const std::string link = dir_.file("link.png");
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(write_screenshot(link, small_image()).ok());
  // The link itself must survive while its target changes; replacing the link would leave "old" in
  // real.png.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(testing::read_png_header(real).has_value());
  EXPECT_EQ(
      std::filesystem::status(real).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
  EXPECT_EQ(planner::testing::directory_entries(dir_.path()), (std::set<std::string>{"link.png", "real.png"}));

  // A device cannot be renamed over: it is written, and its failure says why.
  const auto full = write_screenshot("/dev/full", small_image());
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.error().kind, AppError::Kind::Io);
  EXPECT_TRUE(contains(full.error().message, "cannot write /dev/full: No space left on device"))
      << full.error().message;
  // Still being a character device means that the PNG went into the node and no regular file took
  // its place. Unlike /dev/full, where writes fail for lack of space, /dev/null accepts and
  // discards them.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_TRUE(write_screenshot("/dev/null", small_image()).ok());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(Capture, FailuresAreValues) {
  planner::testing::write_file(dir_.file("file"), "");
  // The parent of this path is a regular file, so creating directories fails before any PNG is
  // written.
  const auto under_a_file = write_screenshot(dir_.file("file/out.png"), small_image());
  ASSERT_FALSE(under_a_file.ok());
  EXPECT_EQ(under_a_file.error().kind, AppError::Kind::Io);

  std::filesystem::create_directories(dir_.file("dir.png"));
  // Here the parent exists and the failure comes from the writing step, because a directory
  // already holds the name.
  const auto onto_a_directory = write_screenshot(dir_.file("dir.png"), small_image());
  ASSERT_FALSE(onto_a_directory.ok());
  EXPECT_EQ(onto_a_directory.error().kind, AppError::Kind::Io);

  LanguageScope russian(Language::Russian);
  // An allocated cell without a value is what main finds when the window closed first.
  const auto closed = take_screenshot_outcome(std::make_shared<std::optional<Status<AppError>>>());
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), (AppError{AppError::Kind::Other, "Окно закрылось до сохранения снимка"}));
  LanguageScope english(Language::English);
  // The text is chosen when the outcome is taken, so the scope opened last turns the same
  // empty-cell case into English.
  EXPECT_EQ(take_screenshot_outcome(std::make_shared<std::optional<Status<AppError>>>()).error().message,
            "The window closed before the screenshot was saved");
}

}  // namespace
}  // namespace planner::workspace
