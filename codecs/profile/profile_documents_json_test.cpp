/*
 * Checks when a workspace document counts as holding a recovery record, using JSON text held in
 * memory. The helper folds error, present and absent into one string, so a single table can cover
 * all three outcomes.
 */
#include "codecs/profile/profile_documents_json.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"

namespace planner {
namespace {

std::string recovery(std::string_view text) {
  json::MemorySource source(text);
  auto found = profile_json::read_has_recovery_record(source);
  if (!found.ok()) return "error: " + found.error().message;
  return *found ? "present" : "absent";
}

TEST(ProfileDocumentsJsonTest, RecoveryRecordIsAnyValueButNull) {
  // Neither value is decoded, so `5`, `{}` and `[]` all count as present. The array form goes by
  // position and needs both elements: `[null]` is an error, not an absent record.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"version": 1, "tasks": []})", "absent"},
      {R"({"incoming_sync": null, "manual_cleanup": null})", "absent"},
      {R"({"incoming_sync": 5})", "present"},
      {R"({"manual_cleanup": {}, "tasks": [{"x": 1}]})", "present"},
      {R"([null, null])", "absent"},
      {R"([null, []])", "present"},
      {R"([null])", "error: invalid length 1, expected struct RecoveryFields with 2 elements"},
      {R"({"manual_cleanup": null, "manual_cleanup": null})", "error: duplicate field `manual_cleanup`"},
      {R"("x")", "error: invalid type: string \"x\", expected struct RecoveryFields"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(recovery(text), expected) << text;
}

}  // namespace
}  // namespace planner
