#pragma once
// Requests to the owner in JSON, always compact. A request without payload (Info, Desktop,
// SyncStatus, SyncNow, Snapshot) is its name as a string, "Info"; every other one is an
// object with the single member named after it, holding the payload:
//   Wait          {"Wait":{"plan":MARKER,"sync":N}}
//   Review        {"Review":null} or {"Review":["ORIGIN",INDEX]}
//   SaveSnapshot  {"SaveSnapshot":[MARKER,PLAN]}    (Replace likewise)
//   Resolve       {"Resolve":["ORIGIN",INDEX,"PAIR_ID","Local"]}    (Copy likewise)
//   Query         {"Query":[QUERY,"YYYY-MM-DD"]}    (Execute likewise, with a command)
//
// The reader also takes a one-member object holding null for a request without payload.
// Its refusals, each a json::ReadError with line and column:
//   - a bare name of a request with payload: "invalid type: unit variant, expected newtype
//     variant" (Wait, Review) or "... expected tuple variant" (the array payloads);
//   - an unknown name: "unknown variant `x`, expected one of `Info`, `Desktop`, ..." (all
//     thirteen, in Request::Kind order);
//   - an array payload that is not an array: the invalid-type error expecting, for example,
//     "tuple variant Request::Query with 2 elements"; too short: "invalid length N, expected"
//     the same text; too long: "trailing characters";
//   - a Review pair that is too short: "invalid length N, expected a tuple of size 2";
//   - a second member, an empty object, or a value that is neither a string nor an object:
//     "expected value"; a key that is not a string: "key must be a string"; the end of the
//     input: "EOF while parsing a value" / "EOF while parsing an object";
//   - the nested readers' own errors (marker, plan, query, command, date, resolution,
//     changes) and "recursion limit exceeded".

#include "codecs/json/values.h"
#include "protocol/request.h"

namespace planner::json {

template <>
struct Codec<Request> {
  // Appends the compact text of `value`; the plan of SaveSnapshot and Replace must be set.
  static void write(Writer& w, const Request& value);
  // Reads one request into `out` (its payload replaced); on error `out` is unspecified.
  static ReadStatus read(Reader& r, Request& out);
};

}  // namespace planner::json
