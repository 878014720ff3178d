/*
 * Sends frames through a socket pair or a pipe and checks what the framed readers make of them:
 * the decoded value, the kind and text of each failure, and which bytes stay in the stream.
 * Hand-made frames give a length that may disagree with the body, while the others come from the
 * encoders and write_frame. Replies have two layers, the outer result for the exchange and the
 * inner one for the owner's answer. The last test compares a reply above the size threshold with a
 * streamed decode of the same bytes.
 */
#include "profile/owner_frames.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "codecs/json/source.h"
#include "codecs/owner/plan_reply_parts.h"
#include "platform/unique_fd.h"
#include "profile/owner_pipe.h"

namespace planner {
namespace {

using posix::UniqueFd;

// The two ends of a real connection, as the owner and a client hold them.
struct Connection {
  // Tests write to near and read from far; each descriptor closes with the struct, so every case
  // starts on a fresh stream.
  UniqueFd near, far;
  Connection() {
    int fds[2];
    // The ASSERT macros return from the enclosing function, which a constructor does not allow, so
    // this check is of another sort.
    PLANNER_CHECK(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0, "socketpair");
    near.reset(fds[0]);
    far.reset(fds[1]);
  }
  // Sends an 8-byte length and then `body`, which may be shorter or longer than it says.
  void send_raw(std::uint64_t length, const std::string& body) const {
    std::string bytes(8, '\0');
    // Lowest byte first: a length of 300 (0x012C) becomes 2C 01 followed by six zero bytes.
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
    bytes += body;
    // One blocking write carries everything, so a frame larger than the socket holds needs a
    // reader running on another thread.
    ASSERT_EQ(::write(near.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void send(const std::string& body) const { send_raw(body.size(), body); }
  void close_sender() { near.reset(); }
  // Reads until the stream ends, so call close_sender() first; with the sender open it would block
  // once the bytes run out.
  std::string rest() const {
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(far.get(), buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
};

std::string failure(const Result<Request, IoError>& result) {
  if (result.ok()) return "ok";
  return std::string(io_error_kind_text(result.error().kind())) + ": " + result.error().text();
}

TEST(OwnerFrames, RequestTravelsThroughAFrame) {
  Plan plan;
  // Enough tasks that the frame takes several reads of the decoder's buffer.
  for (int i = 0; i < 300; ++i)
    plan.add_task("Aufgabe " + std::to_string(i), std::nullopt, std::nullopt, false).value();
  // The submission owns its own copy of the plan, which leaves the original for the comparison at
  // the end.
  const Request request{Request::SaveSnapshot{PlanSubmission{Marker{}, std::make_unique<Plan>(plan)}}};
  const std::string body = encode_request(request);
  // Above 24576 bytes, the body cannot pass through the 8192-byte buffer in fewer than four fills.
  ASSERT_GT(body.size(), 3 * 8192u);
  Connection c;
  // Nothing reads yet, so the whole frame has to fit in the socket's buffers or this write would
  // block for good.
  ASSERT_TRUE(write_frame(c.near.get(), body).ok());
  auto read = read_framed_request(c.far.get());
  ASSERT_TRUE(read.ok()) << failure(read);
  EXPECT_EQ(encode_request(*read), body);
  ASSERT_EQ(read->kind(), Request::Kind::SaveSnapshot);
  EXPECT_EQ(*std::get<Request::SaveSnapshot>(read->payload).submission.plan, plan);
}

TEST(OwnerFrames, FramingRules) {
  struct Case {
    std::uint64_t length;
    std::string body;
    // Needed where the length exceeds the body: with the sender open, the reader would wait for
    // the remaining bytes instead of seeing the end.
    bool close;
    std::string expected;
  };
  const Case cases[] = {
      {10, "\"Info\" \n\t\r", false, "ok"},
      // The length announces more than arrives before the sender closes.
      {9, "\"Info\"", true, "unexpected end of file: EOF while parsing a value at line 1 column 6"},
      // The frame ends inside the value.
      {4, "\"Info\"", false, "unexpected end of file: EOF while parsing a string at line 1 column 4"},
      {0, "", false, "unexpected end of file: EOF while parsing a value at line 1 column 0"},
      {7, "\"Info\"x", false, "invalid data: trailing characters at line 1 column 7"},
      {8, "{\"Info\":", true, "unexpected end of file: EOF while parsing a value at line 1 column 8"},
      {6, "\"Inf\"}", false,
       "invalid data: unknown variant `Inf`, expected one of `Info`, `Desktop`, `Wait`, "
       "`SaveSnapshot`, `SyncStatus`, `Review`, `SyncNow`, `Resolve`, `Copy`, `Snapshot`, "
       "`Query`, `Execute`, `Replace` at line 1 column 5"},
      {13, "\n{\"Info\":nul}", false, "invalid data: expected ident at line 2 column 12"},
  };
  for (const Case& k : cases) {
    Connection c;
    c.send_raw(k.length, k.body);
    if (k.close) c.close_sender();
    EXPECT_EQ(failure(read_framed_request(c.far.get())), k.expected) << k.body;
  }
}

TEST(OwnerFrames, ShortLengthIsAnEarlyEnd) {
  Connection c;
  // Three of the eight length bytes: the failure comes before any JSON is read, so its text has no
  // line or column.
  ASSERT_EQ(::write(c.near.get(), "\x05\0\0", 3), 3);
  c.close_sender();
  EXPECT_EQ(failure(read_framed_request(c.far.get())), "unexpected end of file: failed to fill whole buffer");
}

TEST(OwnerFrames, BytesAfterTheFrameAreNotRead) {
  Connection c;
  c.send(R"({"Review":null})");
  // These bytes are already waiting when the 15-byte frame is read, so a buffer fill not limited
  // to the frame would swallow them.
  ASSERT_EQ(::write(c.near.get(), "next", 4), 4);
  c.close_sender();
  auto read = read_framed_request(c.far.get());
  ASSERT_TRUE(read.ok()) << failure(read);
  EXPECT_EQ(read->kind(), Request::Kind::Review);
  EXPECT_EQ(c.rest(), "next");
}

TEST(OwnerFrames, RepliesAndTheStartupReplyOverAPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  UniqueFd read_end(fds[0]), write_end(fds[1]);
  Marker marker;
  marker.sequence = 5;

  auto ok = encode_reply(OwnerReply<std::uint64_t>(Versioned<std::uint64_t>{marker, 12}));
  ASSERT_TRUE(ok.ok());
  ASSERT_TRUE(write_frame(write_end.get(), *ok).ok());
  auto generation = read_framed_reply<std::uint64_t>(read_end.get());
  ASSERT_TRUE(generation.ok());
  ASSERT_TRUE(generation->ok());
  // The first star unwraps the exchange, the second the owner's answer.
  EXPECT_EQ(**generation, (Versioned<std::uint64_t>{marker, 12}));

  // An Err reply is a reply, not a failure of the exchange.
  auto refused = encode_reply(OwnerReply<Plan>(err(LocalError::conflict(marker))));
  ASSERT_TRUE(refused.ok());
  ASSERT_TRUE(write_frame(write_end.get(), *refused).ok());
  auto conflict = read_framed_reply<Plan>(read_end.get());
  ASSERT_TRUE(conflict.ok());
  ASSERT_FALSE(conflict->ok());
  EXPECT_EQ(conflict->error(), LocalError::conflict(marker));

  Plan plan;
  plan.add_task("Tee", std::nullopt, std::nullopt, false).value();
  auto borrowed = encode_plan_ref_reply(marker, plan);
  ASSERT_TRUE(borrowed.ok());
  EXPECT_EQ(*borrowed, *encode_reply(OwnerReply<Plan>(Versioned<Plan>{marker, plan})));
  // Written into a buffer kept from a longer reply, the text is the same and nothing else.
  std::string kept(1 << 16, 'x');
  // The kept buffer holds 65536 x characters, far more than this reply, so any left over would
  // break the comparison.
  auto into_kept = encode_plan_ref_reply(marker, plan, std::move(kept));
  ASSERT_TRUE(into_kept.ok());
  EXPECT_EQ(*into_kept, *borrowed);

  // A unit reply without its value fails the exchange as invalid data.
  ASSERT_TRUE(write_frame(write_end.get(), std::string(R"({"Ok":{"marker":{"incarnation":[0,0,0,0,0,0,0,0,0,0,0,0,)"
                                                       R"(0,0,0,0],"sequence":5}}})"))
                  .ok());
  // The bad frame fits in one buffer fill, so nothing of it stays in the pipe to be mistaken for
  // the length of the next frame.
  auto missing = read_framed_reply<Unit>(read_end.get());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind(), IoErrorKind::InvalidData);
  EXPECT_TRUE(missing.error().text().starts_with("missing field `value` at line 1 column ")) << missing.error().text();

  auto started = encode_startup_reply(StartupReply(Unit{}));
  ASSERT_TRUE(started.ok());
  EXPECT_EQ(*started, R"({"Ok":null})");
  ASSERT_TRUE(write_frame(write_end.get(), *started).ok());
  // Both start-up frames are queued before either is read, so the first read must stop exactly
  // where its frame ends.
  ASSERT_TRUE(
      write_frame(write_end.get(), *encode_startup_reply(StartupReply(err(LocalError::profile_locked())))).ok());
  // With the last write end closed, the third read below meets the end of the stream instead of
  // blocking.
  write_end.reset();
  auto first = read_framed_startup_reply(read_end.get());
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first->ok());
  auto second = read_framed_startup_reply(read_end.get());
  ASSERT_TRUE(second.ok());
  ASSERT_FALSE(second->ok());
  EXPECT_EQ(second->error(), LocalError::profile_locked());
  auto closed = read_framed_startup_reply(read_end.get());
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error().kind(), IoErrorKind::UnexpectedEof);
}

TEST(OwnerFrames, AStreamReadErrorInsideTheFrameKeepsItsKind) {
  // The sender stalls inside the frame and the receiver's time-out expires: the read fails
  // with EAGAIN, which stays a would-block error rather than invalid data.
  Connection c;
  // Zero seconds and 50000 microseconds, a time-out of 50 ms.
  const timeval timeout{0, 50 * 1000};
  ASSERT_EQ(::setsockopt(c.far.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout), 0);
  // Announces 20 bytes and sends 10. The sender stays open, so the reader runs into the time-out
  // and not an early end.
  c.send_raw(20, "{\"Review\":");
  auto read = read_framed_request(c.far.get());
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().kind(), IoErrorKind::WouldBlock);
  EXPECT_EQ(read.error().os_code(), std::optional<int>(EAGAIN));
}

TEST(OwnerFrames, ALargePlanReplyReadsAsSentAndFailsWhereItWouldStreamed) {
  Plan plan;
  // The day cycles through 1 to 28: i = 27 gives the 28th and i = 28 the 1st again, so each date
  // is valid.
  for (std::uint32_t i = 0; i < 6'000; ++i)
    (void)plan.add_task("Aufgabe " + std::to_string(i), std::nullopt, Date::ymd(2026, 12, 1 + i % 28), false);
  Marker marker;
  marker.sequence = 12;
  const std::string body = encode_plan_ref_reply(marker, plan).value();
  // Guards the premise of the test: a smaller body would not take the path that decodes in parts.
  ASSERT_GT(body.size(), kPlanReplyPartsFrom);
  // The same bytes decoded as they stream in: the error each case must give.
  auto streamed = [&](const std::string& sent, IoErrorKind kind) {
    // The source is told the full body size even when fewer bytes are sent, matching the length
    // the connection announces below.
    json::FrameSource source(json::read_from_memory(sent, json::kSourceBufferSize), body.size());
    auto decoded = decode_framed_reply<Plan>(source);
    // The decode supplies only the text here; the caller names the kind that the framed reader
    // should add.
    return decoded.ok() ? std::string("ok") : std::string(io_error_kind_text(kind)) + ": " + decoded.error().display();
  };
  auto failure_of = [](const Result<OwnerReply<Plan>, IoError>& read) {
    if (read.ok()) return std::string("ok");
    return std::string(io_error_kind_text(read.error().kind())) + ": " + read.error().text();
  };
  std::string broken = body;
  // JSON allows no raw control byte, in a string or outside one. Overwriting a byte keeps the
  // size, so the announced length still holds.
  broken[body.size() * 2 / 3] = '\x01';

  struct Case {
    const char* name;
    std::string sent;
    std::string expected;
  };
  const Case cases[] = {
      {"whole", body, "ok"},
      {"cut short", body.substr(0, body.size() / 2),
       streamed(body.substr(0, body.size() / 2), IoErrorKind::UnexpectedEof)},
      {"a control byte inside", broken, streamed(broken, IoErrorKind::InvalidData)},
  };
  for (const Case& c : cases) {
    Connection connection;
    // Written while it is read: the frame is larger than the socket holds.
    std::thread sender([&] {
      // The length is that of the full body in all cases, which is what makes the halved one end
      // early.
      connection.send_raw(body.size(), c.sent);
      connection.close_sender();
    });
    auto read = read_framed_reply<Plan>(connection.far.get());
    // Returns only once the sender has written everything, so the read must drain even a broken
    // frame. Joining here also keeps the connection alive while the thread uses it.
    sender.join();
    EXPECT_EQ(failure_of(read), c.expected) << c.name;
    // Only a reply that is good in both layers has a marker and a plan to compare.
    if (!read.ok() || !read->ok()) continue;
    EXPECT_EQ((*read)->marker, marker);
    EXPECT_TRUE((*read)->value == plan);
  }
}

}  // namespace
}  // namespace planner
