#include "workspace/widgets/section_motion.h"

#include <gtest/gtest.h>

namespace planner::workspace {
namespace {

constexpr double kFull = kSectionMotionSeconds;

TEST(SectionMotion, GrowsAndShrinksFromTheLastWholeHeightAtASteadySpeed) {
  struct Case {
    const char* name;
    double at;  // seconds after the flip
    float room;
  };
  // Opened at 10 s with a body last shown 100 high and a gap of 4 after it.
  SectionMotion opening;
  opening.full_height = 100;
  follow_section(opening, true, 10);
  for (const Case& c : {Case{"at the click", 0, 0}, Case{"a quarter", kFull / 4, 26}, Case{"half", kFull / 2, 52},
                        Case{"done", kFull, 104}, Case{"long after", 5, 104}}) {
    EXPECT_NEAR(section_room(opening, 10 + c.at, 4), c.room, 1e-3) << c.name;
    EXPECT_EQ(section_moving(opening, 10 + c.at), c.at < kFull) << c.name;
  }

  // Closed again once open: it shrinks from the whole height to nothing.
  SectionMotion closing = opening;
  follow_section(closing, false, 20);
  for (const Case& c :
       {Case{"at the click", 0, 100}, Case{"half", kFull / 2, 50}, Case{"done", kFull, 0}, Case{"long after", 5, 0}}) {
    EXPECT_NEAR(section_room(closing, 20 + c.at, 0), c.room, 1e-3) << c.name;
    EXPECT_EQ(section_moving(closing, 20 + c.at), c.at < kFull) << c.name;
  }
}

TEST(SectionMotion, AFlipWhileMovingTurnsBackFromWhereItStands) {
  SectionMotion motion;
  motion.full_height = 80;
  follow_section(motion, true, 1);
  follow_section(motion, false, 1 + kFull / 4);  // a quarter open
  EXPECT_NEAR(section_openness(motion, 1 + kFull / 4), 0.25f, 1e-5);
  EXPECT_NEAR(section_room(motion, 1 + kFull / 4 + kFull / 8, 0), 10, 1e-3);
  EXPECT_FALSE(section_moving(motion, 1 + kFull / 2));
  EXPECT_FLOAT_EQ(section_room(motion, 1 + kFull / 2, 0), 0);
  // The same state again changes nothing.
  const SectionMotion before = motion;
  follow_section(motion, false, 7);
  EXPECT_EQ(motion.flipped_at, before.flipped_at);
}

TEST(SectionMotion, NothingShowsBeforeTheWholeHeightIsKnownOrWhileClosed) {
  SectionMotion motion;
  EXPECT_FLOAT_EQ(section_openness(motion, 3), 0);
  EXPECT_FALSE(section_moving(motion, 3));
  follow_section(motion, true, 3);
  EXPECT_TRUE(section_moving(motion, 3 + kFull / 2));
  EXPECT_FLOAT_EQ(section_room(motion, 3 + kFull / 2, 4), 0) << "no height known yet";
}

}  // namespace
}  // namespace planner::workspace
