// Reading and writing whole plans: the key order and omissions, the defaults of absent keys,
// the settings enums and their aliases, and round trips of fixtures and generated plans.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codecs/plan/plan_codec_test_support.h"
#include "codecs/plan/plan_json.h"

namespace planner::plan_json {
namespace {

using testing::check_cases;
using testing::read_testdata;
using testing::remove_whitespace_outside_strings;
using testing::round_trip;

// Of the 25 keys, one is written only when present, six only when not empty and one unless
// default, which leaves 17 for an empty plan.
TEST(PlanJson, EmptyObjectGivesTheSeventeenKeyDocument) {
  const std::string expected = read_testdata("empty_plan.json");
  EXPECT_EQ(round_trip("Plan", "{}", json::Layout::pretty), expected);
  // A record may also be an array of values in key order; with no elements every key is absent,
  // just as in `{}`.
  EXPECT_EQ(round_trip("Plan", "[]", json::Layout::pretty), expected);
  EXPECT_EQ(round_trip("Plan", "{}", json::Layout::compact), remove_whitespace_outside_strings(expected));
}

// The fixture must be exactly what the pretty writer produces, including no line feed after the
// last brace, because the output is compared with it as a whole.
TEST(PlanJson, FullPlanRoundTripsByteForByte) {
  const std::string full = read_testdata("full_plan.json");
  EXPECT_EQ(round_trip("Plan", full, json::Layout::pretty), full);
  const std::string compact = remove_whitespace_outside_strings(full);
  EXPECT_EQ(round_trip("Plan", full, json::Layout::compact), compact);
  EXPECT_EQ(round_trip("Plan", compact, json::Layout::pretty), full);
}

// A value skipped under an unknown key counts against the nesting limit in a file only.
// The text with the first `from` replaced by `to` (which must be there).
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // Only the first match is replaced, so `from` has to be specific enough to hit the intended
  // place. If it is missing, the test is marked failed and the text is returned unchanged.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The reader takes strings, keys, numbers and names straight from a chunk when they lie whole
// in it, and byte by byte when a chunk ends inside them: split in two at every byte, a
// document gives the value or the error (with its position) that it gives from one chunk.
TEST(PlanJson, DocumentsReadTheSameWhereverTheInputIsSplit) {
  const std::string task = remove_whitespace_outside_strings(read_testdata("task.json"));
  // Longer than eight bytes between its escapes and raw characters of two and three bytes.
  std::string long_title;
  // The three pieces take 12, 7 and 5 bytes in UTF-8, 24 a round, so the title reaches 600 bytes
  // after 25 rounds. Splits then fall inside plain runs, escapes and multi-byte characters alike.
  for (int i = 0; long_title.size() < 600; ++i)
    long_title += i % 3 == 0 ? "abcdefghij\u00e9" : i % 3 == 1 ? "\\u00e9b" : "\\n\u20ac";
  struct Document {
    std::string_view type;
    std::string text;
    bool accepted;
  };
  // Each row changes one detail of a valid document. The accepted ones include a key spelt with an
  // escape, which must still match `title`, and a date with spaces and a one-digit month. The
  // refused ones include UTF-8 sequences cut short (also inside a skipped value), a raw line feed
  // in a string, a leading zero, and numbers just past the range: 4294967296 is 2^32 and
  // 18446744073709551616 is 2^64.
  const Document documents[] = {
      {"Plan", remove_whitespace_outside_strings(read_testdata("full_plan.json")), true},
      {"Task", read_testdata("task.json"), true},
      {"Task", task, true},
      {"Task", replaced(task, "\"outline\"", "\"" + long_title + "\""), true},
      {"Task", replaced(task, "\"outline\"", "\"кон\\tспект — ok\""), true},
      {"Task", replaced(task, "\"title\"", "\"ti\\u0074le\""), true},
      {"Task", replaced(task, "\"due\":\"2025-03-31\"", "\"due\":\" 2025-3-31 \""), true},
      {"Task", replaced(task, "\"id\":7,", "\"note\":{\"é\":[\"\\u00e9ü\",1.5e3,-2,true,null]},\"id\":7,"), true},
      {"Task", replaced(task, "\"outline\"", "\"out\xC3line\""), false},
      {"Task", replaced(task, "\"outline\"", "\"outline\xE2\x82\""), false},
      {"Task", replaced(task, "\"outline\"", "\"out\\xline\""), false},
      {"Task", replaced(task, "\"outline\"", "\"out\nline\""), false},
      {"Task", replaced(task, "\"id\":7,", "\"note\":\"\xF0\x9F\x98\",\"id\":7,"), false},
      {"Task", replaced(task, "\"due\":\"2025-03-31\"", "\"due\":\"2025-13-31\""), false},
      {"Task", replaced(task, "\"due\":\"2025-03-31\"", "\"due\":\"2025-03-31x\""), false},
      {"Task", replaced(task, "\"priority\":\"High\"", "\"priority\":\"Highest\""), false},
      {"Task", replaced(task, "\"estimate_minutes\":0", "\"estimate_minutes\":4294967296"), false},
      {"Task", replaced(task, "\"id\":7", "\"id\":18446744073709551616"), false},
      {"Task", replaced(task, "\"id\":7", "\"id\":07"), false},
      {"Task", replaced(task, "\"reminder\":true", "\"reminder\":trux"), false},
      {"Task", replaced(task, "\"series_id\":null", "\"series_id\":nul"), false},
      {"Task", replaced(task, "\"start\":", "\"due\":\"2025-03-05\",\"start\":"), false},
      {"Task", task.substr(0, task.size() / 2), false},
  };
  for (const Document& d : documents) {
    // The result from one piece of memory is the reference for every split, error text and
    // position included.
    const std::string whole = round_trip(d.type, d.text, json::Layout::compact);
    // Checks the reference itself first; otherwise a document that failed in the same way
    // everywhere would pass unnoticed.
    EXPECT_EQ(whole.starts_with("error: "), !d.accepted) << whole;
    // Runs from 1 to size - 1, so neither part is empty. The cost grows with the square of the
    // document's length, which matters when adding long rows.
    for (std::size_t split = 1; split < d.text.size(); ++split) {
      json::FrameSource source(json::read_from_memory_split_at(d.text, split), d.text.size());
      // ASSERT stops at the first split that differs; carrying on could print the whole document
      // once for every later byte.
      ASSERT_EQ(round_trip(d.type, source, json::Layout::compact), whole) << "split at " << split << " of " << d.text;
    }
  }
}

TEST(PlanJson, DeepSkippedValuesAreSkippedFromFilesAndMemoryAlike) {
  // 300 nested arrays under a key the plan does not know: they must be skipped without an error
  // from both kinds of source.
  const std::string deep = R"({"unknown": )" + std::string(300, '[') + std::string(300, ']') + "}";
  json::MemorySource memory(deep);
  EXPECT_TRUE(plan_json::read_plan_document(memory).ok());
  json::FileSource file(json::read_from_memory(deep, 5));
  auto read = plan_json::read_plan_document(file);
  // The streamed message is evaluated only when the check fails, so error() is not called on a
  // successful result.
  EXPECT_TRUE(read.ok()) << read.error().display();
}

// A new Plan is dark, so this fails if the reader merely starts from the default plan.
TEST(PlanJson, AbsentDarkReadsAsLight) {
  Plan plan = json::from_json<Plan>(R"({"appearance": "dracula"})").value();
  EXPECT_FALSE(plan.dark);
  EXPECT_EQ(plan.appearance, Appearance::Dracula);
  Plan expected;
  expected.dark = false;
  expected.appearance = Appearance::Dracula;
  // Comparing whole plans shows that no field besides these two moved away from its default.
  EXPECT_EQ(plan, expected);
  EXPECT_TRUE(json::from_json<Plan>(R"({"dark": true})").value().dark);
  // The array ends after `local_id_floor`, the third key, while `dark` is the sixteenth; keys
  // beyond the end of an array count as absent too.
  EXPECT_FALSE(json::from_json<Plan>(R"([1, 1, null])").value().dark);
}

TEST(PlanJson, WorkspaceSynchronisationKeysAreSkipped) {
  const std::string full = read_testdata("full_plan.json");
  // Drops the final line feed and closing brace so that more members can follow. This relies on
  // the fixture ending with exactly those two characters.
  std::string workspace = full.substr(0, full.size() - 2);
  workspace +=
      ",\n  \"verified_sync_origins\": [\"https://a.example\"],\n  \"incoming_sync\": {\"origin\": \"x\", "
      "\"before\": null, \"after\": {\"tasks\": [[1, 2], {\"deep\": [[[]]]}]}},\n  \"manual_cleanup\": null\n}";
  // The added keys hold nested objects and arrays, one of them with its own `tasks` key, which
  // must not be taken for the plan's.
  EXPECT_EQ(json::from_json<Plan>(workspace).value(), json::from_json<Plan>(full).value());
}

// Each pair holds a name as read and the name written back for it, so older names disappear from a
// document once it is saved.
TEST(PlanJson, AppearanceAliases) {
  const std::pair<const char*, const char*> aliases[] = {
      {"nord", "nord"},
      {"standard", "nord"},
      {"system", "nord"},
      {"dark", "dracula"},
      {"dracula", "dracula"},
      {"catppuccin_mocha", "catppuccin_mocha"},
      {"catppuccin_latte", "catppuccin_latte"},
      {"gray", "catppuccin_latte"},
      {"light", "catppuccin_latte"},
      {"space", "tokyo_night"},
      {"tokyo_night", "tokyo_night"},
      {"gruvbox_dark", "gruvbox_dark"},
      {"sepia", "solarized_light"},
      {"solarized_light", "solarized_light"},
  };
  for (const auto& [read, written] : aliases) {
    SCOPED_TRACE(read);
    std::string as_string =
        round_trip("Plan", std::string(R"({"appearance": ")") + read + "\"}", json::Layout::compact);
    // Looks for the one member instead of comparing the document, so the other defaults may change
    // without touching this test.
    EXPECT_NE(as_string.find(std::string(R"("appearance":")") + written + "\""), std::string::npos) << as_string;
    // The object form, a single name holding null, must give the same whole document as the plain
    // string.
    std::string as_object =
        round_trip("Plan", std::string(R"({"appearance": {")") + read + "\": null}}", json::Layout::compact);
    EXPECT_EQ(as_object, as_string);
  }
}

// Error columns follow where the reader stands when it refuses a value. A number's end is known
// only from the next character, so 65536 in `{"interface_scale": 65536}` fills columns 21 to 25
// and is refused at 26. A null shows its own end: in `{"dark": null}` it ends at column 13 and is
// refused there.
TEST(PlanJson, ReadsAndRefuses) {
  // The compact default document read from `{}`, with the values of some keys replaced.
  auto member = [](std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string compact = remove_whitespace_outside_strings(read_testdata("empty_plan.json"));
    for (const auto& [key, value] : values) {
      std::string anchor = std::string("\"").append(key).append("\":");
      std::size_t at = compact.find(anchor) + anchor.size();
      std::size_t end = at;
      // Finds the end of the old value: a comma or closing brace counts only at depth 0. For
      // `timer` the opening brace raises the depth to 1, the commas inside are passed over, and
      // the scan stops at the comma after the matching brace. Quotes are not tracked, so the
      // fixture's strings must hold no commas or brackets.
      for (int depth = 0; depth > 0 || (compact[end] != ',' && compact[end] != '}'); ++end) {
        if (compact[end] == '{' || compact[end] == '[') ++depth;
        if (compact[end] == '}' || compact[end] == ']') --depth;
      }
      compact.replace(at, end - at, value);
    }
    return compact;
  };
  // The same document with `text` inserted before the key `key_before`.
  auto inserted = [](std::string_view key_before, std::string_view text) {
    std::string compact = remove_whitespace_outside_strings(read_testdata("empty_plan.json"));
    // The text goes in front of the key's opening quote with a comma after it, so `key_before`
    // must be the next key that the empty document writes.
    compact.insert(compact.find(std::string("\"").append(key_before).append("\":")), std::string(text) + ",");
    return compact;
  };
  // Replacing `dark` with false changes nothing, because the document read from `{}` already has
  // it; such rows expect the plain default. Others show normalising: sets lose repeats and come
  // out sorted, numeric map keys sort as numbers ("9" before "10"), a repeated map key keeps its
  // later list, and "2025-3-6" is written as "2025-03-06", while the list [2,1,2] stays as read.
  // The long array has 26 elements, one more than there are keys, hence the trailing characters
  // error.
  check_cases(
      "Plan",
      {
          {R"({"local_id_floor": null})", member({{"dark", "false"}})},
          {R"({"local_id_floor": 0})", inserted("tasks", R"("local_id_floor":0)")},
          {R"({"version": 2, "interface_scale": 0})", member({{"version", "2"}, {"interface_scale", "0"}})},
          {R"({"interface_scale": 65535})", member({{"interface_scale", "65535"}})},
          {R"({"unknown": 1, "unknown": {"a": 2}})", member({{"dark", "false"}})},
          {R"({"unknown": )" + std::string(126, '[') + std::string(126, ']') + "}", member({{"dark", "false"}})},
          {R"({"timer": {"work": 50}})",
           member({{"timer", R"({"work":50,"short":5,"long":15,"every":4,"auto_start":true})"}})},
          {R"({"timer": []})", member({{"timer", R"({"work":25,"short":5,"long":15,"every":4,"auto_start":true})"}})},
          {R"({"appearance": "light"})", member({{"appearance", R"("catppuccin_latte")"}})},
          {R"({"appearance": {"dark": null}})", member({{"appearance", R"("dracula")"}})},
          {R"({"language": {"russian": null}, "accent": "gray", "interface_font": "liberation_serif"})",
           member(
               {{"language", R"("russian")"}, {"accent", R"("gray")"}, {"interface_font", R"("liberation_serif")"}})},
          {R"({"skipped_occurrences": [[3, "2025-01-02"], [1, "2025-01-05"], [3, "2025-01-02"], [3, "2025-01-01"]]})",
           member({{"skipped_occurrences", R"([[1,"2025-01-05"],[3,"2025-01-01"],[3,"2025-01-02"]])"}})},
          {R"({"purged_series_completions": {"10": ["2025-01-01", "2025-01-02"], "9": ["2024-01-01", "2024-01-02"],
           "10": ["2025-02-01", "2025-02-02"]}})",
           inserted("projects", R"("purged_series_completions":{"9":["2024-01-01","2024-01-02"],)"
                                R"("10":["2025-02-01","2025-02-02"]})")},
          {R"({"purged_series_completions": {}, "day_order": {}, "board_columns": [], "board_order": [],
           "disabled_features": [], "collapsed_navigation": [], "navigation_order": {}})",
           member({{"dark", "false"}})},
          {R"({"day_order": {"2025-3-6": [], "2025-03-05": [2, 1, 2]}})",
           inserted("work_start", R"("day_order":{"2025-03-05":[2,1,2],"2025-03-06":[]})")},
          {R"({"disabled_features": ["search", "planner", "search"], "collapsed_navigation": ["tags", "tasks"]})",
           inserted("archive_immediately", R"("disabled_features":["planner","search"],)"
                                           R"("collapsed_navigation":["tasks","tags"])")},
          // Stored groups and items that behave like the default order are not written back.
          {R"({"navigation_order": {"groups": ["tasks", "planning"], "items": {"tools": ["board", "matrix"]}}})",
           member({{"dark", "false"}})},
          {R"({"navigation_order": {"mobile_pins": ["inbox", "calendar"]}})",
           inserted("archive_immediately", R"("navigation_order":{"mobile_pins":["inbox","calendar"]})")},
          {R"([1, 1, 5])", inserted("tasks", R"("local_id_floor":5)")},
          {"[1,1,null,[],[],{},[],[],[],[],[],{},\"09:00:00\",\"17:00:00\",{},false,\"nord\",\"system\",\"theme\","
           "\"default\",100,[],[],{},true,1]",
           "error: trailing characters at line 1 column 121"},
          {R"({"version": 1, "version": 1})", "error: duplicate field `version` at line 1 column 25"},
          {R"({"appearance": "Nord"})",
           "error: unknown variant `Nord`, expected one of `nord`, `standard`, `system`, `dark`, `dracula`, "
           "`catppuccin_mocha`, `catppuccin_latte`, `gray`, `light`, `space`, `tokyo_night`, `gruvbox_dark`, `sepia`, "
           "`solarized_light` at line 1 column 21"},
          {R"({"appearance": {"nord": 1}})", "error: invalid type: integer `1`, expected unit at line 1 column 26"},
          {R"({"appearance": {"nord": null, "dark": null}})", "error: expected value at line 1 column 29"},
          {R"({"appearance": 1})", "error: expected value at line 1 column 16"},
          {R"({"language": "Russian"})",
           "error: unknown variant `Russian`, expected one of `system`, `russian`, `english` at line 1 column 22"},
          {R"({"interface_scale": 65536})", "error: invalid value: integer `65536`, expected u16 at line 1 column 26"},
          {R"({"next_id": -1})", "error: invalid value: integer `-1`, expected u64 at line 1 column 15"},
          {R"({"next_id": 1.5})", "error: invalid type: floating point `1.5`, expected u64 at line 1 column 16"},
          {R"({"version": 4294967296})",
           "error: invalid value: integer `4294967296`, expected u32 at line 1 column 23"},
          {R"({"dark": null})", "error: invalid type: null, expected a boolean at line 1 column 13"},
          {R"({"tasks": null})", "error: invalid type: null, expected a sequence at line 1 column 14"},
          {R"({"work_start": "9"})", "error: premature end of input at line 1 column 18"},
          {R"({"timer": "x"})", "error: invalid type: string \"x\", expected struct TimerSettings at line 1 column 13"},
          {R"({"timer": {"work": 1, "work": 1}})", "error: duplicate field `work` at line 1 column 29"},
          {R"({"skipped_occurrences": [[1]]})",
           "error: invalid length 1, expected a tuple of size 2 at line 1 column 28"},
          {R"({"skipped_occurrences": [[1, "2025-01-01", 2]]})", "error: trailing characters at line 1 column 44"},
          {R"({"purged_series_completions": {"x10": []}})",
           "error: invalid value: expected key to be a number in quotes at line 1 column 33"},
          {R"({"day_order": {"monday": []}})", "error: input contains invalid characters at line 1 column 24"},
          {R"({"tasks": [{"id": 1}, {"title": 5}]})",
           "error: invalid type: integer `5`, expected a string at line 1 column 34"},
          {"null", "error: invalid type: null, expected struct Plan at line 1 column 4"},
          {R"("plan")", "error: invalid type: string \"plan\", expected struct Plan at line 1 column 6"},
      });
}

TEST(PlanJson, ErrorsInsideNestedRecordsCarryTheirLine) {
  const std::string text = "{\n  \"tasks\": [\n    {\n      \"id\": 1,\n      \"priority\": \"Urgent\"\n    }\n  ]\n}";
  auto plan = json::from_json<Plan>(text);
  // ASSERT is needed here, since the next lines take the error out of the result.
  ASSERT_FALSE(plan.ok());
  EXPECT_EQ(plan.error().position.line, 5u);
  EXPECT_EQ(plan.error().position.column, 26u);
}

// A sink that fails on its first write.
class FailingSink final : public json::ByteSink {
 public:
  // Fails on every call, so the result does not depend on how the writer divides its output.
  Status<std::string> write(std::string_view) override { return err(std::string("No space left on device")); }
};

TEST(PlanJson, WriterEntryPoints) {
  const std::string full = read_testdata("full_plan.json");
  const Plan plan = json::from_json<Plan>(full).value();

  json::StringSink file;
  ASSERT_TRUE(serialize_plan_file(plan, file).ok());
  EXPECT_EQ(file.text, full);

  FailingSink failing;
  // Codec<Plan>::write returns nothing, so the sink's failure can only reach the caller through
  // the status of finish().
  auto failed = serialize_plan_file(plan, failing);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "No space left on device");

  // Starting with text in the buffer shows that the plan is appended and the earlier contents are
  // kept.
  std::string buffer = "prefix:";
  serialize_plan_vec(plan, buffer);
  EXPECT_EQ(buffer, "prefix:" + remove_whitespace_outside_strings(full));

  // The workspace document: the plan's members, then the document's own, in one object.
  std::string workspace;
  json::Writer w(workspace, json::Layout::pretty);
  // The caller opens and closes the object, and serialize_plan_sync_json writes only members.
  // Without the object opened first there would be nothing for them to belong to.
  w.begin_object();
  serialize_plan_sync_json(plan, w);
  w.key("verified_sync_origins");
  w.begin_array();
  w.end_array();
  w.end_object();
  // The expected text takes the fixture up to its last member, so the comma before the added key
  // has to come from the writer.
  EXPECT_EQ(workspace, full.substr(0, full.size() - 2) + ",\n  \"verified_sync_origins\": []\n}");
  // Reading the workspace text back gives the same plan, because the added key is unknown to the
  // plan and skipped.
  EXPECT_EQ(json::from_json<Plan>(workspace).value(), plan);
}

TEST(PlanJson, ReaderEntryPoints) {
  const std::string full = read_testdata("full_plan.json");
  const Plan plan = json::from_json<Plan>(full).value();
  // The reader works on the source, so the source is declared first and outlives it.
  json::MemorySource boxed_source(full);
  json::Reader boxed_reader(boxed_source);
  auto boxed = deserialize_plan_boxed(boxed_reader);
  // Stops here on failure, as the next line dereferences the pointer inside the result.
  ASSERT_TRUE(boxed.ok());
  EXPECT_EQ(*boxed.value(), plan);

  // The second object begins at column 4, after two braces and a space. A complete plan is still
  // refused when anything but whitespace follows it.
  json::MemorySource trailing("{} {}");
  auto refused = read_plan_document(trailing);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().display(), "trailing characters at line 1 column 4");
  json::MemorySource spaces("{}\n  \n");
  EXPECT_TRUE(read_plan_document(spaces).ok());
}

TEST(PlanJson, KeyMatchers) {
  EXPECT_EQ(plan_field_from_str("version"), 0u);
  // The last of the 25 keys, counted from 0; adding or moving a key in the table changes this
  // number.
  EXPECT_EQ(plan_field_from_str("archive_immediately"), 24u);
  EXPECT_EQ(plan_field_from_str("Version"), std::nullopt);
  // A workspace key gives no index, which is how the caller knows to skip it.
  EXPECT_EQ(plan_field_from_str("verified_sync_origins"), std::nullopt);
  EXPECT_EQ(timer_settings_field_from_str("short"), 1u);
  EXPECT_EQ(timer_settings_field_from_str("short_break"), std::nullopt);
}

// Plans built from a fixed seed: writing then reading gives the plan back, and the compact text
// is the pretty text without its whitespace.
TEST(PlanJson, GeneratedPlansRoundTrip) {
  // The fixed seed gives the same plans on every run. One generator serves all rounds, so
  // repeating a failing round means running those before it as well.
  std::mt19937_64 random(20250305);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Plan plan = testing::generated_plan(random);
    std::string pretty = json::to_json(plan, json::Layout::pretty);
    std::string compact = json::to_json(plan, json::Layout::compact);
    // Compares the two layouts directly, so a difference between them shows up even if both would
    // read back correctly.
    EXPECT_EQ(remove_whitespace_outside_strings(pretty), compact);
    auto back = json::from_json<Plan>(pretty);
    // Ends the test before value() is taken from a failed read; the message includes the text that
    // was refused.
    ASSERT_TRUE(back.ok()) << back.error().display() << "\n" << pretty;
    EXPECT_EQ(back.value(), plan) << pretty;
    auto from_compact = json::from_json<Plan>(compact);
    ASSERT_TRUE(from_compact.ok());
    EXPECT_EQ(from_compact.value(), plan);
  }
}

}  // namespace
}  // namespace planner::plan_json
