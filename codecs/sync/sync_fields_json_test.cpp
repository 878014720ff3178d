/*
 * Checks the sync keys both inside whole workspace texts and as records of their own. The helpers
 * wrap text in memory sources and turn results into values or error messages. The workspace tests
 * write a document, read it back and compare the light recovery reading with the full one; the
 * later tests fix which forms are accepted and the exact message for those refused.
 */
#include "codecs/sync/sync_fields_json.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/workspace_document_json.h"

namespace planner {
namespace {

using json::Layout;

std::string workspace_text(const WorkspaceDocument& document) {
  std::string out;
  json::Writer w(out, Layout::pretty);
  sync_json::write_workspace_document(w, document);
  return out;
}

json::ReadResult<WorkspaceDocument> read_workspace(std::string_view text) {
  // The reader takes one source for the plan and another for the sync keys, so the same text is
  // opened twice.
  json::MemorySource plan_pass(text), sync_pass(text);
  return sync_json::read_workspace_document(plan_pass, sync_pass);
}

json::ReadResult<RecoveryFields> read_recovery(std::string_view text) {
  json::MemorySource source(text);
  return sync_json::read_recovery_fields_document(source);
}

std::string sync_error(std::string_view text) {
  json::MemorySource source(text);
  auto fields = sync_json::read_sync_fields_document(source);
  // An empty result stands for success, so expecting a message also fails when the text is
  // accepted.
  return fields.ok() ? std::string() : fields.error().message;
}

Entry entry_with_pair() {
  Entry entry;
  entry.base = RemoteState{2, SyncSnapshot{}};
  entry.copies.push_back(ConflictCopy{SyncSnapshot{}, RemoteState{}});
  entry.active_conflict = 0;
  return entry;
}

// Fields whose every member is present and not at its default.
SyncFields full_fields() {
  SyncFields fields;
  fields.atomic_sync_since_creation = true;
  fields.verified_sync_origins = {"https://b", "https://a"};
  fields.legacy_before_clock = SyncSnapshot{};
  fields.legacy_before_clock->next_id = 9;
  // `before` stays absent here, which lets the written text show its explicit null.
  fields.incoming_sync = Incoming{"https://a", std::nullopt, entry_with_pair(), true};
  fields.manual_cleanup = ManualCleanup{{{"https://a", Housekeeping{}}}};
  return fields;
}

TEST(WorkspaceDocumentJsonTest, EveryCombinationOfSyncFieldsRoundTrips) {
  const SyncFields full = full_fields();
  Plan plan;
  plan.add_task("Buy milk", std::nullopt, std::nullopt, false).value();
  // Five members give 2^5 = 32 combinations, one bit for each. Mask 10, for example, is 8 + 2 and
  // sets only `incoming_sync` and `verified_sync_origins`.
  for (unsigned mask = 0; mask < 32; ++mask) {
    WorkspaceDocument document{plan, SyncFields{}};
    if (mask & 1) document.sync.atomic_sync_since_creation = true;
    if (mask & 2) document.sync.verified_sync_origins = full.verified_sync_origins;
    if (mask & 4) document.sync.legacy_before_clock = full.legacy_before_clock;
    if (mask & 8) document.sync.incoming_sync = full.incoming_sync;
    if (mask & 16) document.sync.manual_cleanup = full.manual_cleanup;
    const std::string text = workspace_text(document);
    auto back = read_workspace(text);
    ASSERT_TRUE(back.ok()) << mask << ": " << back.error().display();
    EXPECT_EQ(*back, document) << mask;
    // Writing the value again must give the same bytes, so opening and saving a file leaves its
    // text unchanged.
    EXPECT_EQ(workspace_text(*back), text) << mask;
    // The light reading must agree with the bits: mask 24 gives true and true, mask 8 gives true
    // and false, mask 7 gives false and false.
    EXPECT_EQ(read_recovery(text).value(), (RecoveryFields{(mask & 8) != 0, (mask & 16) != 0})) << mask;
    // Only the outermost closing brace follows a line break without indentation, so this looks for
    // a null in the last member of the document. Nulls inside nested records do not match.
    EXPECT_EQ(text.find(": null\n}"), std::string::npos);
  }
}

TEST(WorkspaceDocumentJsonTest, PlanOnlyFileHasDefaultSyncFields) {
  std::string plan_only;
  json::Writer w(plan_only, Layout::pretty);
  json::write_value(w, Plan{});
  // Default sync fields add no key, so the text equals that of the plan alone, byte for byte.
  EXPECT_EQ(workspace_text(WorkspaceDocument{}), plan_only);
  auto document = read_workspace(plan_only);
  ASSERT_TRUE(document.ok());
  EXPECT_EQ(document->sync, SyncFields{});
  EXPECT_EQ(read_recovery(plan_only).value(), RecoveryFields{});
}

TEST(WorkspaceDocumentJsonTest, SyncKeysAreWrittenOnlyWithContent) {
  WorkspaceDocument document;
  document.sync.atomic_sync_since_creation = true;
  const std::string text = workspace_text(document);
  // The leading comma shows that the key joins the plan's object after the plan's own members, and
  // the closing brace that no other sync key follows it.
  EXPECT_TRUE(text.ends_with(",\n  \"atomic_sync_since_creation\": true\n}")) << text;
  document.sync = full_fields();
  const std::string full = workspace_text(document);
  EXPECT_NE(full.find("\"verified_sync_origins\": [\n    \"https://a\",\n    \"https://b\"\n  ]"), std::string::npos);
  // Inside `incoming_sync` an absent `before` is written as null, unlike the absent top-level
  // keys, which are left out.
  EXPECT_NE(full.find("\"incoming_sync\": {\n    \"origin\": \"https://a\",\n    \"before\": null,"),
            std::string::npos);
}

TEST(SyncFieldsJsonTest, ReadingRules) {
  // The repeated "a" collapses in the set, and `tasks`, a key of the plan, is skipped along with
  // its nested value.
  EXPECT_EQ(json::from_json<SyncFields>(R"({"verified_sync_origins": ["b", "a", "a"], "tasks": [{"x": 1}]})")
                .value()
                .verified_sync_origins,
            (std::set<std::string>{"a", "b"}));
  // An empty map is a value and gives a cleanup that is present with no origins; null below gives
  // no cleanup at all.
  auto empty_cleanup = json::from_json<SyncFields>(R"({"manual_cleanup": {}})").value();
  ASSERT_TRUE(empty_cleanup.manual_cleanup);
  EXPECT_TRUE(empty_cleanup.manual_cleanup->by_origin.empty());
  EXPECT_FALSE(json::from_json<SyncFields>(R"({"manual_cleanup": null})").value().manual_cleanup);
  // In the array form values go by position, and the array may stop early because every field of
  // this table is Need::optional.
  EXPECT_EQ(json::from_json<SyncFields>("[true]").value().atomic_sync_since_creation, true);
  // The key may be left out, but when it is there its value must be a boolean; null does not mean
  // false.
  EXPECT_EQ(sync_error(R"({"atomic_sync_since_creation": null})"), "invalid type: null, expected a boolean");
  EXPECT_EQ(sync_error(R"({"verified_sync_origins": "a"})"), "invalid type: string \"a\", expected a sequence");
  EXPECT_EQ(sync_error(R"({"manual_cleanup": []})"), "invalid type: sequence, expected a map");
}

TEST(SyncFieldsJsonTest, IncomingIsStrict) {
  const std::string entry = R"({"copies": []})";
  EXPECT_EQ(json::from_json<Incoming>(R"({"origin": "o", "after": )" + entry + R"(, "had_journal": false})").value(),
            (Incoming{"o", std::nullopt, Entry{}, false}));
  // The array form has no names, so null must hold the place of `before`.
  EXPECT_EQ(json::from_json<Incoming>(R"(["o", null, )" + entry + ", true]").value().had_journal, true);
  // By position the entry lands in `before`, and the array ends where `after` is due, hence length
  // 2.
  EXPECT_EQ(sync_error(R"({"incoming_sync": ["o", )" + entry + "]}"),
            "invalid length 2, expected struct Incoming with 4 elements");
  // The value of the extra key plays no part: even null is refused.
  EXPECT_EQ(sync_error(R"({"incoming_sync": {"origin": "o", "after": )" + entry +
                       R"(, "had_journal": false, "extra": null}})"),
            "unknown field `extra`, expected one of `origin`, `before`, `after`, `had_journal`");
  EXPECT_EQ(sync_error(R"({"incoming_sync": {"origin": "o", "after": )" + entry + "}}"), "missing field `had_journal`");
}

TEST(RecoveryFieldsJsonTest, PresenceWithoutDecoding) {
  const std::string number = R"({"version": 1, "incoming_sync": 5})";
  // The number 5 is not null, so it counts as present here, while the full reader refuses it
  // below.
  EXPECT_EQ(read_recovery(number).value(), (RecoveryFields{true, false}));
  EXPECT_EQ(sync_error(number), "invalid type: integer `5`, expected struct Incoming");

  // A value the full reader refuses still counts as present.
  EXPECT_EQ(read_recovery(R"({"incoming_sync": {"extra": [[{}]]}, "manual_cleanup": null})").value(),
            (RecoveryFields{true, false}));
  EXPECT_EQ(read_recovery(R"({"manual_cleanup": {}})").value(), (RecoveryFields{false, true}));
  EXPECT_EQ(read_recovery(R"([null, {}])").value(), (RecoveryFields{false, true}));
  // Need::optional_in_object forgives a key left out of an object, not a short array.
  EXPECT_EQ(read_recovery("[null]").error().message,
            "invalid length 1, expected struct RecoveryFields with 2 elements");
  EXPECT_EQ(read_recovery("7").error().message, "invalid type: integer `7`, expected struct RecoveryFields");
  // Skipping still parses the value, so broken JSON inside it is an error and not a sign of
  // presence.
  EXPECT_EQ(read_recovery(R"({"incoming_sync": {"a": }})").error().message, "expected value");
}

}  // namespace
}  // namespace planner
