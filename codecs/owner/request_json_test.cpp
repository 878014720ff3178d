/*
 * Checks that each request kind has one exact form, that its text reads back to the same text, and
 * which other inputs are taken or refused with what message. The goldens supply at least one
 * request per kind along with its text. read_back makes the round trip for them and for the table
 * of further cases, giving "error: " and the message when a read fails. Equality is judged on
 * text, not on Request values.
 */
#include "codecs/owner/request_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codecs/json/document.h"
#include "codecs/owner/changes_json.h"
#include "codecs/plan/plan_json.h"

namespace planner::json {
namespace {

Marker marker() {
  Marker m;
  // Gives 0, 17, 34 and so on up to 15 * 17 = 255, so sixteen distinct bytes that just fit and
  // reveal any change of order.
  for (std::size_t i = 0; i < m.incarnation.size(); ++i) m.incarnation[i] = static_cast<std::uint8_t>(i * 17);
  m.sequence = 42;
  return m;
}
// The text of marker(), to be changed along with it.
const std::string kMarker =
    R"({"incarnation":[0,17,34,51,68,85,102,119,136,153,170,187,204,221,238,255],"sequence":42})";

Plan plan() {
  Plan p;
  // The quotes in the title put escaping inside the nested plan to the test.
  p.add_task("Tee \"kochen\"", std::nullopt, std::nullopt, false).value();
  return p;
}
// Taken from the plan's own writer, so the goldens pin where the plan stands and not its format.
std::string plan_text() { return to_json(plan(), Layout::compact); }

PlanSubmission submission() { return PlanSubmission{marker(), std::make_unique<Plan>(plan())}; }
const PairChoice kChoice{"https://sync.example", 3, std::string(64, 'a'), Resolution::Server};
// The text of kChoice in array order: origin, index, pair id, resolution.
const std::string kChoiceText = R"(["https://sync.example",3,")" + std::string(64, 'a') + R"(","Server"])";

std::string read_back(const std::string& input) {
  auto value = from_json<Request>(input);
  if (!value.ok()) return "error: " + value.error().message;
  return to_json(*value, Layout::compact);
}

struct Golden {
  // A function instead of a finished Request: a braced list copies its elements, and this can be
  // copied whatever a Request holds.
  std::function<Request()> make;
  std::string text;
};

// Every request kind in Kind order, written exactly so.
std::vector<Golden> goldens() {
  return {
      {[] { return Request{Request::Info{}}; }, R"("Info")"},
      {[] { return Request{Request::Desktop{}}; }, R"("Desktop")"},
      {[] {
         // The marker is written under `plan` and the 9 under `sync`.
         return Request{Request::Wait{Changes{marker(), 9}}};
       },
       R"({"Wait":{"plan":)" + kMarker + R"(,"sync":9}})"},
      {[] { return Request{Request::SaveSnapshot{submission()}}; },
       R"({"SaveSnapshot":[)" + kMarker + "," + plan_text() + "]}"},
      {[] { return Request{Request::SyncStatus{}}; }, R"("SyncStatus")"},
      {[] { return Request{Request::Review{}}; }, R"({"Review":null})"},
      {[] {
         return Request{Request::Review{std::pair<std::string, std::uint64_t>{"https://a", 2}}};
       },
       R"({"Review":["https://a",2]})"},
      {[] { return Request{Request::SyncNow{}}; }, R"("SyncNow")"},
      {[] { return Request{Request::Resolve{kChoice}}; }, R"({"Resolve":)" + kChoiceText + "}"},
      {[] {
         // Uses the Local resolution, where kChoice covers Server, and an index of 0.
         return Request{Request::Copy{PairChoice{"o", 0, "p", Resolution::Local}}};
       },
       R"({"Copy":["o",0,"p","Local"]})"},
      {[] { return Request{Request::Snapshot{}}; }, R"("Snapshot")"},
      {[] {
         // The query's date is a day later than the caller's, so a mix-up of the two would show.
         return Request{Request::QueryOn{Query{Query::Day{Date::ymd(2024, 3, 5)}}, Date::ymd(2024, 3, 4)}};
       },
       R"({"Query":[{"type":"day","date":"2024-03-05"},"2024-03-04"]})"},
      {[] {
         // The two missing options are written as null, and the due date differs from the caller's
         // date that follows the command.
         return Request{
             Request::ExecuteOn{Command{Command::Create{"Tee", std::nullopt, std::nullopt, Date::ymd(2024, 3, 9), 30}},
                                Date::ymd(2024, 3, 5)}};
       },
       R"({"Execute":[{"type":"create","title":"Tee","project":null,"start":null,"due":"2024-03-09",)"
       R"("estimate_minutes":30},"2024-03-05"]})"},
      {[] { return Request{Request::Replace{submission()}}; }, R"({"Replace":[)" + kMarker + "," + plan_text() + "]}"},
  };
}

TEST(RequestJson, EveryKindIsWrittenExactlyAndReadsBackEqual) {
  // Thirteen kinds, indexed without a bounds check, so the size has to grow with them.
  std::vector<bool> kinds_seen(13, false);
  for (const Golden& golden : goldens()) {
    const Request request = golden.make();
    kinds_seen[static_cast<std::size_t>(request.kind())] = true;
    EXPECT_EQ(to_json(request, Layout::compact), golden.text);
    // Read back and written again: every field landed where it was written from.
    EXPECT_EQ(read_back(golden.text), golden.text);
  }
  for (std::size_t kind = 0; kind < kinds_seen.size(); ++kind) EXPECT_TRUE(kinds_seen[kind]) << kind;
}

TEST(RequestJson, FurtherFormsAndRefusals) {
  const std::string names =
      "one of `Info`, `Desktop`, `Wait`, `SaveSnapshot`, `SyncStatus`, `Review`, `SyncNow`, `Resolve`, `Copy`, "
      "`Snapshot`, `Query`, `Execute`, `Replace`";
  const std::string day = R"({"type":"day","date":"2024-03-05"})";
  // The reader takes more than the writer gives: {"Info":null}, blanks around the document, and a
  // Wait with its members in either order or as an array. Array payloads are strict: a missing
  // element gives the length found, an extra one "trailing characters", and elements in the wrong
  // order fail in the reader of the first position, as the Query with its date first shows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"Info":null})", R"("Info")"},
      {" \n\"Snapshot\" ", R"("Snapshot")"},
      {R"({"Info":1})", "error: invalid type: integer `1`, expected unit"},
      {R"("Wait")", "error: invalid type: unit variant, expected newtype variant"},
      {R"("Review")", "error: invalid type: unit variant, expected newtype variant"},
      {R"("Execute")", "error: invalid type: unit variant, expected tuple variant"},
      {R"("info")", "error: unknown variant `info`, expected " + names},
      {R"({"info":null})", "error: unknown variant `info`, expected " + names},
      {R"({"Query":[)" + day + "]}", "error: invalid length 1, expected tuple variant Request::Query with 2 elements"},
      {R"({"Query":["2024-03-04",)" + day + "]}",
       "error: invalid type: string \"2024-03-04\", expected internally tagged enum Query"},
      {R"({"Query":)" + day + "}", "error: invalid type: map, expected tuple variant Request::Query with 2 elements"},
      {R"({"Resolve":["o",0,"p","Local",1]})", "error: trailing characters"},
      {R"({"Resolve":["o",0,"p"]})",
       "error: invalid length 3, expected tuple variant Request::Resolve with 4 elements"},
      {R"({"Copy":["o",0,"p","local"]})", "error: unknown variant `local`, expected `Local` or `Server`"},
      {R"({"SaveSnapshot":[)" + kMarker + "]}",
       "error: invalid length 1, expected tuple variant Request::SaveSnapshot with 2 elements"},
      {R"({"Replace":null})", "error: invalid type: null, expected tuple variant Request::Replace with 2 elements"},
      {R"({"Execute":[{"type":"complete","id":"1"}]})",
       "error: invalid length 1, expected tuple variant Request::Execute with 2 elements"},
      {R"({"Review":["https://a"]})", "error: invalid length 1, expected a tuple of size 2"},
      {R"({"Review":["https://a",1,2]})", "error: trailing characters"},
      {R"({"Info":null,"Desktop":null})", "error: expected value"},
      {R"({})", "error: expected value"},
      {R"({1:null})", "error: key must be a string"},
      {R"(["Info"])", "error: expected value"},
      {R"(null)", "error: expected value"},
      {"", "error: EOF while parsing a value"},
      {R"({"Info":null)", "error: EOF while parsing an object"},
      {R"({"Wait":{"sync":1,"plan":)" + kMarker + "}}", R"({"Wait":{"plan":)" + kMarker + R"(,"sync":1}})"},
      {R"({"Wait":[)" + kMarker + ",1]}", R"({"Wait":{"plan":)" + kMarker + R"(,"sync":1}})"},
      {R"({"Wait":{"plan":)" + kMarker + "}}", "error: missing field `sync`"},
      {R"({"Wait":[)" + kMarker + "]}", "error: invalid length 1, expected struct Changes with 2 elements"},
      {R"({"Wait":"x"})", "error: invalid type: string \"x\", expected struct Changes"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(read_back(input), expected) << input;
}

TEST(RequestJson, ExecuteEndsWithTheDateAfterTheCommand) {
  const Request request{Request::ExecuteOn{Command{Command::Complete{"12"}}, Date::ymd(2024, 3, 5)}};
  // Only the two ends are compared, so the command's other members stay out of this test. The
  // brace before the date closes the command.
  const std::string text = to_json(request, Layout::compact);
  EXPECT_TRUE(text.ends_with(R"(},"2024-03-05"]})")) << text;
  EXPECT_TRUE(text.starts_with(R"({"Execute":[{"type":"complete")")) << text;
}

TEST(RequestJson, NestingIsLimited) {
  // The request object, the Query array and the query object take three levels; a deeper
  // held value runs into the limit.
  std::string deep = std::string(130, '[') + std::string(130, ']');
  // 130 brackets on top of the three levels make a depth of 133. They are balanced, so the text is
  // well-formed JSON and its depth is what gets refused.
  EXPECT_EQ(read_back(R"({"Query":[{"type":"find","text":"x","z":)" + deep + R"(},"2024-03-05"]})"),
            "error: recursion limit exceeded");
}

}  // namespace
}  // namespace planner::json
