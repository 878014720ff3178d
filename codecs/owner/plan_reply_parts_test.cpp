/*
 * Compares decoding a plan reply in parts with decoding the same frame whole. A generated plan,
 * full of text that resembles the boundary between tasks, is encoded once and then decoded with
 * several part counts, with bytes that arrive gradually, and with damaged or awkward frames. The
 * rule under test is that decoding in parts either gives the same value as the whole decoding or
 * gives nothing.
 */
#include "codecs/owner/plan_reply_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "codecs/json/source.h"
#include "codecs/owner/frames.h"

namespace planner {
namespace {

// Tasks of every shape the writer gives, some with text that looks like the joint between
// two tasks, in a frame of well over a megabyte.
Plan large_plan() {
  // Makes 4000 tasks, ids 10 to 4009. The differing divisors mix the optional fields in many
  // combinations, so the cuts fall between tasks of different shapes.
  Plan plan;
  plan.next_id = 50'000;
  plan.projects.push_back({3, "Garden", "", std::nullopt});
  for (RecordId id = 10; id < 4'010; ++id) {
    Task task;
    task.id = id;
    // Task 14, for instance, is titled },{"id":14,"title":"not a joint". In the frame its quotes
    // are escaped with backslashes, which is what sets it apart from a real joint.
    task.title =
        id % 7 == 0 ? "},{\"id\":" + std::to_string(id) + ",\"title\":\"not a joint\"" : "Task " + std::to_string(id);
    task.description = id % 5 == 0 ? "Grüße \\ \n {\"id\":1,\"title\":\"x\"}" : "";
    if (id % 3 == 0) task.tags = {"home", "},{"};
    if (id % 4 == 0) task.checklist = {{"first", true}, {"},{\"id\":2,\"title\":", false}};
    // The day runs from 1 to 28, so the date is valid for each id.
    if (id % 2 == 0) task.start = Date::ymd(2026, 12, static_cast<std::uint32_t>(1 + id % 28));
    if (id % 11 == 0) task.project = 3;
    task.estimate_minutes = static_cast<std::uint32_t>(id % 90);
    plan.tasks.push_back(std::move(task));
  }
  return plan;
}

// Sets one incarnation byte and the sequence to values other than zero, so a marker lost in
// decoding would not compare equal.
Marker marker() {
  Marker m;
  m.incarnation[3] = 9;
  m.sequence = 41;
  return m;
}

std::string encoded(const Plan& plan) { return encode_plan_ref_reply(marker(), plan).value(); }

// Runs every part on a thread of its own, as the client does.
void run_on_threads(std::size_t count, const std::function<void(std::size_t)>& part) {
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop changes it while threads start. `part` may be
  // captured by reference, since all threads are joined before this function returns.
  for (std::size_t i = 0; i < count; ++i) threads.emplace_back([&part, i] { part(i); });
  for (std::thread& thread : threads) thread.join();
}

// The whole decoding of a frame, as the client would make it: the reply, or the error text.
json::ReadResult<OwnerReply<Plan>> decoded_whole(const std::string& frame) {
  json::FrameSource source(json::read_from_memory(frame, json::kSourceBufferSize), frame.size());
  return decode_framed_reply<Plan>(source);
}

TEST(PlanReplyParts, APlanDecodedInPartsIsThePlanDecodedWhole) {
  const Plan plan = large_plan();
  const std::string frame = encoded(plan);
  ASSERT_GT(frame.size(), kPlanReplyPartsFrom);
  // The upper bound keeps the test quick; the lower one matters more, since a frame under
  // kPlanReplyPartsFrom is never cut.
  ASSERT_LT(frame.size(), 2 * kPlanReplyPartsFrom) << "small enough to stay quick";
  for (const std::size_t parts : {2u, 3u, 4u, 7u}) {
    std::size_t ran = 0;
    const auto reply = decode_plan_reply_in_parts(frame, parts, [&](std::size_t count, const auto& part) {
      ran = count;
      run_on_threads(count, part);
    });
    ASSERT_TRUE(reply) << parts;
    ASSERT_TRUE(reply->ok()) << parts;
    EXPECT_EQ(ran, parts) << "cut into as many parts as asked";
    EXPECT_EQ((*reply)->marker, marker());
    EXPECT_TRUE((*reply)->value == plan) << parts;
  }
}

TEST(PlanReplyParts, PartsWaitForTheirBytesWhileTheFrameArrives) {
  const Plan plan = large_plan();
  const std::string frame = encoded(plan);
  // The bytes come a few kilobytes at a time; a part reads its bytes only once they came.
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t arrived = 0;
  // Starts as zero bytes and is filled as the sender goes, so a part that read ahead of its bytes
  // would find no JSON there.
  std::string copy(frame.size(), '\0');
  std::thread sender([&] {
    for (std::size_t at = 0; at < frame.size(); at += 4096) {
      const std::size_t count = std::min<std::size_t>(4096, frame.size() - at);
      // The bytes are copied before `arrived` is raised under the mutex. A part that sees the new
      // count under the same mutex therefore also sees the bytes it covers.
      frame.copy(copy.data() + at, count, at);
      std::lock_guard lock(mutex);
      arrived = at + count;
      changed.notify_all();
    }
  });
  std::vector<std::size_t> waited;
  const auto reply = decode_plan_reply_in_parts(copy, 3, run_on_threads, [&](std::size_t count) {
    // Several parts call this at once, so the lock guards `waited` as well as `arrived`. The wait
    // ends because no request goes beyond the frame's size, which the sender finally reaches.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return arrived >= count; });
    waited.push_back(count);
    return arrived;
  });
  sender.join();
  ASSERT_TRUE(reply && reply->ok());
  EXPECT_TRUE((*reply)->value == plan);
  // The first request, made to find where the tasks start, asks for 256 KiB at most. Half of a
  // frame of over 1 MiB is more than 512 KiB, so the smallest request must lie below it.
  EXPECT_LT(*std::min_element(waited.begin(), waited.end()), frame.size() / 2) << "the first part began early";

  // A frame that stops arriving halfway is not decoded in parts.
  const std::size_t half = frame.size() / 2;
  // Reports at most half the frame without blocking. The last part needs the bytes up to the
  // frame's end, gets a smaller count and gives up, which voids the whole attempt.
  EXPECT_FALSE(
      decode_plan_reply_in_parts(frame, 3, run_on_threads, [&](std::size_t count) { return std::min(count, half); }));
}

TEST(PlanReplyParts, WhatItCannotCutOrDecodeIsLeftToTheWholeDecoding) {
  const std::string frame = encoded(large_plan());
  const std::string tasks_key = "\"tasks\":[";
  const std::size_t tasks_at = frame.find(tasks_key);
  ASSERT_NE(tasks_at, std::string::npos);
  // Finds the real boundary before task 2000, about halfway through the 4000 tasks. `middle`
  // points at the closing brace of task 1999, so text inserted there still belongs to that task.
  const std::size_t middle = frame.find("},{\"id\":2000,", tasks_at);
  ASSERT_NE(middle, std::string::npos);
  auto replaced = [&](std::size_t at, std::size_t length, const std::string& by) {
    std::string changed = frame;
    return changed.replace(at, length, by);
  };
  // An unknown key whose value holds joints: a cut made inside it does not decode.
  std::string joints;
  for (int i = 0; i < 20'000; ++i) joints += "{\"id\":" + std::to_string(i) + ",\"title\":\"x\"},";
  joints += "{}";
  // The loop leaves a comma after its last object, and the {} closes the list properly. The result
  // is valid JSON under a key that the whole decoding skips.
  const std::string with_joints = replaced(middle, 0, ",\"later\":[" + joints + "]");

  struct Case {
    const char* name;
    std::string frame;
    bool whole_decodes;
  };
  // The second case strips the six characters {"Ok": from the front and the final brace, leaving
  // the bare inner object. The third slips a task with an unknown priority in before task 2000.
  // The fourth puts an empty tasks array ahead of the real one, which makes the key a duplicate.
  const Case cases[] = {
      {"a small frame", encoded(Plan{}), true},
      {"no Ok reply", frame.substr(std::string("{\"Ok\":").size(), frame.size() - 7), false},
      {"a task of the second half is wrong", replaced(middle, 2, "},{\"priority\":\"Nope\"},"), false},
      {"the plan holds its tasks twice", replaced(tasks_at, 0, "\"tasks\":[],"), false},
      {"trailing characters", frame + " x", false},
      {"joints inside a task", with_joints, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto whole = decoded_whole(c.frame);
    EXPECT_EQ(whole.ok(), c.whole_decodes) << (whole.ok() ? "" : whole.error().display());
    for (const std::size_t parts : {2u, 5u}) {
      const auto reply = decode_plan_reply_in_parts(c.frame, parts, run_on_threads);
      // Never another value than the whole decoding's, and nothing where that fails.
      if (!reply) continue;
      // Once the parts have given a reply, the whole decoding must have succeeded too; a reply
      // from a frame that it refuses is a failure.
      ASSERT_TRUE(whole.ok() && whole->ok() && reply->ok()) << parts;
      EXPECT_EQ((*reply)->marker, (*whole)->marker) << parts;
      EXPECT_TRUE((*reply)->value == (*whole)->value) << parts;
    }
  }
  // Two parts need a single cut, looked for just past the middle of the tasks, where the inserted
  // array lies.
  EXPECT_FALSE(decode_plan_reply_in_parts(with_joints, 2, run_on_threads)) << "its cut falls inside the joints";
  EXPECT_FALSE(decode_plan_reply_in_parts(frame, 1, run_on_threads)) << "one part is the whole decoding";
  EXPECT_FALSE(decode_plan_reply_in_parts(encoded(Plan{}), 4, run_on_threads)) << "a small frame is not cut";
}

}  // namespace
}  // namespace planner
