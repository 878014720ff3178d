/*
 * Checks the Marker codec by reading JSON text and writing it back compactly. One string carries
 * either the rewritten marker or the error, so good and bad input are compared in the same way.
 */
#include "codecs/owner/marker_json.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"

namespace planner::json {
namespace {

std::string marker_round_trip(const std::string& input) {
  auto value = from_json<Marker>(input);
  if (!value.ok()) return "error: " + value.error().message;
  return to_json(*value, Layout::compact);
}

TEST(MarkerJson, ReadsAndWritesBothForms) {
  // Holds the largest byte, 255, and the largest 64-bit sequence, 2^64 - 1, so a narrower or
  // signed type on either side would show.
  const std::string golden =
      R"({"incarnation":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255],"sequence":18446744073709551615})";
  EXPECT_EQ(marker_round_trip(golden), golden);
  EXPECT_EQ(marker_round_trip(R"([[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255],18446744073709551615])"), golden);
  EXPECT_EQ(marker_round_trip(R"({"incarnation":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14],"sequence":1})"),
            "error: invalid length 15, expected an array of length 16");
  // The seventeenth number is reported as trailing characters, not as a wrong length: the array is
  // read up to its sixteenth element and must then close.
  EXPECT_EQ(marker_round_trip(R"({"incarnation":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16],"sequence":1})"),
            "error: trailing characters");
  // rfind with position 0 can match only at the start, so this compares the beginning of the
  // message and leaves its remainder open.
  EXPECT_EQ(marker_round_trip(R"({"incarnation":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,256],"sequence":1})")
                .rfind("error: invalid value: integer `256`", 0),
            0u);
  EXPECT_EQ(marker_round_trip(R"([[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]])"),
            "error: invalid length 1, expected struct Marker with 2 elements");
  EXPECT_EQ(marker_round_trip(R"(1)"), "error: invalid type: integer `1`, expected struct Marker");
}

}  // namespace
}  // namespace planner::json
