#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace planner {
namespace {

// ASCII text takes a short path; it must lower exactly as the full Unicode mapping does,
// which a trailing non-ASCII letter forces.
TEST(TextLoweringTest, AsciiAgreesWithTheFullMapping) {
  for (int byte = 0; byte < 0x80; ++byte) {
    const std::string ascii(1, static_cast<char>(byte));
    EXPECT_EQ(to_unicode_lower(ascii + "É"), to_unicode_lower(ascii) + "é") << byte;
  }
  EXPECT_EQ(to_unicode_lower("Hello, WORLD 42!"), "hello, world 42!");
  EXPECT_EQ(to_unicode_lower(std::string("A\0B", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace planner
