/*
 * Checks the JSON of local errors, versioned replies and start-up replies, mostly as text. The
 * helpers read an input with the reader under test and write the value back, so one string
 * comparison covers both directions; a failed read gives its message after "error: " instead. The
 * case tables therefore pair an input with either the text it comes back as or the exact refusal.
 * Longer expected texts are put together from shared prefixes and marker constants, which have to
 * stay in step with the values they spell out.
 */
#include "codecs/owner/reply_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/commands/command_json.h"
#include "codecs/json/document.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_status_json.h"

namespace planner::json {
namespace {

// The first and last bytes differ from zero and from each other, so a reversed, shortened or
// shifted incarnation would show up in the text.
Marker marker() {
  Marker m;
  m.incarnation[0] = 1;
  m.incarnation[15] = 255;
  m.sequence = 7;
  return m;
}
// The text of marker(): bytes 1 and 255 at the two ends and sequence 7. Change both together.
const std::string kMarker = R"({"incarnation":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255],"sequence":7})";
const std::string kZeroMarker = R"({"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"sequence":0})";

template <typename T>
std::string written(const T& value) {
  return to_json(value, Layout::compact);
}

// Reads `input` with `read` and writes the value back, or gives "error: " and the message.
template <typename T, typename Read>
std::string read_back_with(const std::string& input, Read read) {
  MemorySource source(input);
  std::optional<T> value;
  auto status = read_document_with(source, [&](Reader& r) -> ReadStatus {
    auto result = read(r);
    PLANNER_TRY(result);
    value.emplace(std::move(result).value());
    return ok_status();
  });
  // The callback fills value only after a successful read, so the status has to be checked before
  // value is dereferenced.
  if (!status.ok()) return "error: " + status.error().message;
  return written(*value);
}

std::string local_error_back(const std::string& input) {
  return read_back_with<LocalError>(input, [](Reader& r) { return read_local_error(r); });
}
template <typename T>
std::string reply_back(const std::string& input) {
  return read_back_with<OwnerReply<T>>(input, [](Reader& r) { return read_owner_reply<T>(r); });
}
std::string startup_back(const std::string& input) {
  return read_back_with<StartupReply>(input, [](Reader& r) { return read_startup_reply(r); });
}

TEST(LocalErrorJson, EveryKindIsWrittenExactlyAndReadsBackEqual) {
  // Puts characters that JSON must escape next to some it need not: the quote, backslash and line
  // break come out as two-character escapes, while the non-ASCII letters stay as they are.
  const std::string text = "quote \" backslash \\ line\nbreak Grüße";
  const std::string escaped = R"("quote \" backslash \\ line\nbreak Grüße")";
  // Only the kind without content is a bare string, and the marker of a conflict sits in an object
  // under `current`. The Storage text needs the j delimiter because its message contains a
  // parenthesis followed by a quote, which would end a plain raw string early.
  const std::vector<std::pair<LocalError, std::string>> goldens = {
      {LocalError::command(CommandError::TaskNotFound), R"({"Command":"task_not_found"})"},
      {LocalError::conflict(marker()), R"({"Conflict":{"current":)" + kMarker + "}}"},
      {LocalError::invalid_plan(text), R"({"InvalidPlan":)" + escaped + "}"},
      {LocalError::profile_locked(), R"("ProfileLocked")"},
      {LocalError::storage("file replaced, directory sync failed: Input/output error (os error 5)"),
       R"j({"Storage":"file replaced, directory sync failed: Input/output error (os error 5)"})j"},
      {LocalError::confirmation_pending(""), R"({"ConfirmationPending":""})"},
      {LocalError::unavailable(text), R"({"Unavailable":)" + escaped + "}"},
      {LocalError::unknown_outcome("x"), R"({"UnknownOutcome":"x"})"},
  };
  // One slot for each of the eight kinds in the table. The loop indexes it by kind without a
  // bounds check, so a new kind needs a larger size as well as a new row.
  std::vector<bool> kinds_seen(8, false);
  for (const auto& [error, golden] : goldens) {
    kinds_seen[static_cast<std::size_t>(error.kind())] = true;
    EXPECT_EQ(written(error), golden);
    // Uses the reader directly instead of local_error_back, because the error itself is compared
    // here and not only its text.
    MemorySource source(golden);
    Reader r(source);
    auto read = read_local_error(r);
    ASSERT_TRUE(read.ok()) << golden << ": " << read.error().display();
    EXPECT_EQ(*read, error) << golden;
  }
  for (std::size_t kind = 0; kind < kinds_seen.size(); ++kind) EXPECT_TRUE(kinds_seen[kind]) << kind;
}

TEST(LocalErrorJson, FurtherFormsAndRefusals) {
  const std::string kinds =
      "one of `Command`, `Conflict`, `InvalidPlan`, `ProfileLocked`, `Storage`, `ConfirmationPending`, "
      "`Unavailable`, `UnknownOutcome`";
  // The reader takes more than the writer gives: a kind without content may hold null, a conflict
  // may be a one-element array, and an unknown member such as `extra` is skipped with all it
  // holds. Each comes back in the written form, so {"ProfileLocked":null} gives "ProfileLocked".
  // Names are matched by case, as `storage` shows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"ProfileLocked":null})", R"("ProfileLocked")"},
      {R"({"ProfileLocked":1})", "error: invalid type: integer `1`, expected unit"},
      {R"({"Command":{"invalid_id":null}})", R"({"Command":"invalid_id"})"},
      {R"({"Command":"nope"})",
       "error: unknown variant `nope`, expected one of `id_exhausted`, `invalid_id`, "
       "`task_not_found`, `project_not_found`, `empty_title`, `invalid_dates`, "
       "`invalid_estimate`, `event_completion`, `already_completed`, `task_not_editable`"},
      {R"({"Conflict":[)" + kMarker + "]}", R"({"Conflict":{"current":)" + kMarker + "}}"},
      {R"({"Conflict":{"extra":[{"a":1}],"current":)" + kZeroMarker + "}}",
       R"({"Conflict":{"current":)" + kZeroMarker + "}}"},
      {R"({"Conflict":{}})", "error: missing field `current`"},
      {R"({"Conflict":{"current":)" + kMarker + R"(,"current":)" + kMarker + "}}", "error: duplicate field `current`"},
      {R"({"Conflict":[]})", "error: invalid length 0, expected struct variant LocalError::Conflict with 1 element"},
      {R"({"Conflict":[)" + kMarker + "," + kMarker + "]}", "error: trailing characters"},
      {R"({"Conflict":"x"})", "error: invalid type: string \"x\", expected struct variant LocalError::Conflict"},
      {R"("Storage")", "error: invalid type: unit variant, expected newtype variant"},
      {R"("Command")", "error: invalid type: unit variant, expected newtype variant"},
      {R"("Conflict")", "error: invalid type: unit variant, expected struct variant"},
      {R"("storage")", "error: unknown variant `storage`, expected " + kinds},
      {R"({"Storage":1})", "error: invalid type: integer `1`, expected a string"},
      {R"({"Storage":"a","Unavailable":"b"})", "error: expected value"},
      {R"({})", "error: expected value"},
      {R"(["Storage","a"])", "error: expected value"},
      {R"(null)", "error: expected value"},
      {R"(7)", "error: expected value"},
      {R"({"Storage":"a")", "error: EOF while parsing an object"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(local_error_back(input), expected) << input;
}

TEST(ReplyJson, VersionedValuesOfEveryKind) {
  // Stops right after "value":, so each use adds the value and two braces, the first closing the
  // versioned object and the second the reply: ok + "null}}" is a full reply.
  const std::string ok = R"({"Ok":{"marker":)" + kMarker + R"(,"value":)";
  EXPECT_EQ(written(OwnerReply<std::uint32_t>(Versioned<std::uint32_t>{marker(), 4242})), ok + "4242}}");
  // The largest 64-bit unsigned number must be written digit for digit; a detour through double
  // would give 18446744073709551616.
  EXPECT_EQ(written(OwnerReply<std::uint64_t>(Versioned<std::uint64_t>{marker(), 18446744073709551615u})),
            ok + "18446744073709551615}}");
  EXPECT_EQ(written(OwnerReply<Unit>(Versioned<Unit>{marker(), Unit{}})), ok + "null}}");
  EXPECT_EQ(written(OwnerReply<Unit>(err(LocalError::profile_locked()))), R"({"Err":"ProfileLocked"})");

  // Unit keeps the value down to null, so the rows exercise the envelope and the marker. Members
  // may come in either order, and both the versioned object and the marker may be arrays,
  // [marker,value] and [incarnation,sequence]. With both members missing, `marker` is the one
  // reported. A sequence of 18446744073709551616 is one above the 64-bit range and is refused as a
  // floating-point number, not as out of range.
  const std::vector<std::pair<std::string, std::string>> unit_cases = {
      {ok + "null}}", ok + "null}}"},
      {R"({"Ok":{"value":null,"other":{"x":[1]},"marker":)" + kMarker + "}}", ok + "null}}"},
      {R"({"Ok":[)" + kMarker + ",null]}", ok + "null}}"},
      {R"({"Ok":{"marker":)" + kMarker + "}}", "error: missing field `value`"},
      {R"({"Ok":{"value":null}})", "error: missing field `marker`"},
      {R"({"Ok":{}})", "error: missing field `marker`"},
      {R"({"Ok":{"marker":)" + kMarker + R"(,"value":0}})", "error: invalid type: integer `0`, expected unit"},
      {ok + R"(null,"value":null}})", "error: duplicate field `value`"},
      {R"({"Ok":[)" + kMarker + "]}", "error: invalid length 1, expected struct Versioned with 2 elements"},
      {R"({"Ok":[)" + kMarker + ",null,null]}", "error: trailing characters"},
      {R"({"Ok":"x"})", "error: invalid type: string \"x\", expected struct Versioned"},
      {R"({"Ok":{"marker":{"sequence":7,"incarnation":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255]},"value":null}})",
       ok + "null}}"},
      {R"({"Ok":{"marker":[[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255],7],"value":null}})", ok + "null}}"},
      {R"({"Ok":{"marker":[[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255],7,8],"value":null}})", "error: trailing characters"},
      // Incarnations of 15, 16 and 17 entries, and one holding 256 or a negative number.
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"sequence":0},"value":null}})",
       "error: invalid length 15, expected an array of length 16"},
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"sequence":0},"value":null}})",
       R"({"Ok":{"marker":)" + kZeroMarker + R"(,"value":null}})"},
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"sequence":0},"value":null}})",
       "error: trailing characters"},
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,256],"sequence":0},"value":null}})",
       "error: invalid value: integer `256`, expected u8"},
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1],"sequence":0},"value":null}})",
       "error: invalid value: integer `-1`, expected u8"},
      {R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"sequence":18446744073709551616},)"
       R"("value":null}})",
       "error: invalid type: floating point `18446744073709552000.0`, expected u64"},
      // The envelope itself.
      {R"({"Ok":{"marker":)" + kMarker + R"(,"value":null},"Err":"ProfileLocked"})", "error: expected value"},
      {R"({"Err":"ProfileLocked","Ok":null})", "error: expected value"},
      {R"({"Err":{"ProfileLocked":null}})", R"({"Err":"ProfileLocked"})"},
      {R"({"Err":"Storage"})", "error: invalid type: unit variant, expected newtype variant"},
      {R"({})", "error: expected value"},
      {R"("Ok")", "error: invalid type: unit variant, expected newtype variant"},
      {R"("ok")", "error: unknown variant `ok`, expected `Ok` or `Err`"},
      {R"({"OK":null})", "error: unknown variant `OK`, expected `Ok` or `Err`"},
      {R"([])", "error: expected value"},
      {R"({"Ok":{"marker":)" + kMarker + R"(,"value":null})", "error: EOF while parsing an object"},
  };
  for (const auto& [input, expected] : unit_cases) EXPECT_EQ(reply_back<Unit>(input), expected) << input;

  // 4294967295 is the largest value of 32 bits and passes; one more is refused by the next line.
  EXPECT_EQ(reply_back<std::uint32_t>(ok + "4294967295}}"), ok + "4294967295}}");
  EXPECT_EQ(reply_back<std::uint32_t>(ok + "4294967296}}"), "error: invalid value: integer `4294967296`, expected u32");
  // A number written with a fraction is refused even when its value is whole.
  EXPECT_EQ(reply_back<std::uint64_t>(ok + "1.0}}"), "error: invalid type: floating point `1.0`, expected u64");
}

TEST(ReplyJson, RecordValuesRoundTrip) {
  Plan plan;
  plan.add_task("Tee", std::nullopt, std::nullopt, false).value();
  const std::string ok = R"({"Ok":{"marker":)" + kMarker + R"(,"value":)";
  // The expected text takes the plan from the plan's own writer, so this test pins the envelope
  // around it and not the plan format.
  const std::string plan_reply = ok + to_json(plan, Layout::compact) + "}}";
  EXPECT_EQ(written(OwnerReply<Plan>(Versioned<Plan>{marker(), plan})), plan_reply);
  EXPECT_EQ(reply_back<Plan>(plan_reply), plan_reply);

  SyncStatus status;
  status.generation = 3;
  status.origin = "https://a";
  status.copies["https://a"] = {1, 2};
  const std::string status_reply = ok + to_json(status, Layout::compact) + "}}";
  EXPECT_EQ(reply_back<SyncStatus>(status_reply), status_reply);
  const std::string review_reply = ok + to_json(SyncReview{status, std::nullopt}, Layout::compact) + "}}";
  EXPECT_EQ(reply_back<SyncReview>(review_reply), review_reply);
  // Six nullable members are left out and come back as null: origin, issue, revision, rejected,
  // conflict and pair. The pair stands beside the status's members instead of in an object of its
  // own.
  EXPECT_EQ(reply_back<SyncReview>(ok + R"({"generation":1,"pending":false,"copies":{}}}})"),
            ok + R"({"generation":1,"origin":null,"issue":null,"revision":null,"pending":false,"rejected":null,)"
                 R"("conflict":null,"copies":{},"pair":null}}})");
  // Unlike the marker and the versioned value, a review has no array form.
  EXPECT_EQ(reply_back<SyncReview>(ok + "[1]}}"), "error: invalid type: sequence, expected struct SyncReview");

  // Spells out the null members too, because the writer gives them back and the comparison is on
  // text. The same task serves inside a command result and inside a query result.
  const std::string task =
      R"({"id":"8","title":"Call","description":"d","project":null,"start":null,"due":null,"time":null,)"
      R"("estimate_minutes":null,"event":true,"completed":false,"completed_on":null,"archived":null,)"
      R"("trashed":null,"deferred":true,"repeat_template":true,"series_id":null,"series_date":null})";
  const std::string command_reply = ok + R"({"effect":"created","task":)" + task + "}}}";
  EXPECT_EQ(reply_back<CommandResult>(command_reply), command_reply);
  const std::string query_reply = ok + R"({"type":"tasks","data":[)" + task + "]}}}";
  EXPECT_EQ(reply_back<QueryResult>(query_reply), query_reply);
  EXPECT_EQ(reply_back<QueryResult>(R"({"Err":{"Command":"invalid_id"}})"), R"({"Err":{"Command":"invalid_id"}})");
}

TEST(ReplyJson, StartupReply) {
  EXPECT_EQ(written(StartupReply(Unit{})), R"({"Ok":null})");
  // A default marker is written in full with zeros and is not left out.
  EXPECT_EQ(written(StartupReply(err(LocalError::conflict(Marker{})))),
            R"({"Err":{"Conflict":{"current":)" + kZeroMarker + "}}}");
  EXPECT_EQ(startup_back(R"({"Ok":null})"), R"({"Ok":null})");
  EXPECT_EQ(startup_back(R"({"Err":{"Storage":"disk"}})"), R"({"Err":{"Storage":"disk"}})");
  // Even an empty object is refused, since the Ok callback takes null alone.
  EXPECT_EQ(startup_back(R"({"Ok":{}})"), "error: invalid type: map, expected unit");
  EXPECT_EQ(startup_back(R"({"Ok":null,"Err":"ProfileLocked"})"), "error: expected value");
  EXPECT_EQ(startup_back(R"("Err")"), "error: invalid type: unit variant, expected newtype variant");
}

}  // namespace
}  // namespace planner::json
