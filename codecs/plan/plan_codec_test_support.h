#pragma once
// Helpers shared by the plan codec tests (compiled into the test binary only).

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "codecs/plan/plan_json.h"
#include "model/plan.h"

namespace planner::plan_json::testing {

// One reading case: the input and either the compact text written back, or "error: " and the
// error's display text.
struct Case {
  std::string input;
  std::string expected;
};

// Reads `input` as the named type from memory and writes it back in `layout`; gives the text
// or "error: " followed by the reading error's display text.
std::string round_trip(std::string_view type, std::string_view input, json::Layout layout);
// The same from any source.
std::string round_trip(std::string_view type, json::ByteSource& source, json::Layout layout);

// Runs every case through round_trip (compact) from memory and again from a stream that
// hands the text over in small pieces, so both sources are seen to agree.
void check_cases(std::string_view type, std::initializer_list<Case> cases);

// The contents of a file under codecs/plan/testdata.
std::string read_testdata(std::string_view name);

// The text with every space, tab, line feed and carriage return outside strings removed.
std::string remove_whitespace_outside_strings(std::string_view text);

Plan generated_plan(std::mt19937_64& random);

}  // namespace planner::plan_json::testing
