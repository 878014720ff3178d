#include "codecs/owner/plan_reply_parts.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/owner/frames.h"
#include "codecs/plan/task_json.h"

namespace planner {

namespace {

// A few pieces of text read one after another as one input.
class PiecesSource final : public json::ByteSource {
 public:
  PiecesSource(std::initializer_list<std::string_view> pieces) : pieces_(pieces) {}
  Result<std::string_view, std::string> next_chunk() override {
    while (next_ < pieces_.size()) {
      const std::string_view piece = pieces_[next_++];
      if (!piece.empty()) return piece;
    }
    return std::string_view();
  }

 private:
  std::vector<std::string_view> pieces_;
  std::size_t next_ = 0;
};

// With `r` before an object: opens it and stands after the colon of its member `wanted`.
// False when the value is no object, lacks the member, or is not well formed up to it.
bool enter_member(json::Reader& r, std::string_view wanted) {
  if (!r.begin_object("an object").ok()) return false;
  for (;;) {
    auto more = r.next_member();
    if (!more.ok() || !*more) return false;
    auto key = r.read_key();
    if (!key.ok() || !r.read_colon().ok()) return false;
    if (*key == wanted) return true;
    if (!r.skip_value().ok()) return false;
  }
}

// Where the tasks of the plan in an Ok reply ({"Ok":{"marker":…,"value":{…,"tasks":[)
// begin: the offset just after the array's `[`.
std::optional<std::size_t> tasks_start(std::string_view frame) {
  json::MemorySource source(frame);
  json::Reader r(source);
  if (!enter_member(r, "Ok") || !enter_member(r, "value") || !enter_member(r, "tasks")) return std::nullopt;
  if (r.peek_token() != '[') return std::nullopt;
  r.bump();
  return static_cast<std::size_t>(r.consumed());
}

// Where one task ends and the next begins, as the compact writer puts it: the `}` of
// `},{"id":N,"title":`. Text of that shape inside a string, or another record of that shape,
// is harmless: a part cut there does not decode, and the whole decoding takes over.
constexpr std::string_view kJoint = "},{\"id\":";
constexpr std::string_view kAfterId = ",\"title\":";

// The first joint that lies wholly in `window`, as an offset in it.
std::optional<std::size_t> joint_in(std::string_view window) {
  for (std::size_t at = window.find(kJoint); at != std::string_view::npos; at = window.find(kJoint, at + 1)) {
    std::size_t end = at + kJoint.size();
    const std::size_t digits = end;
    while (end < window.size() && window[end] >= '0' && window[end] <= '9') ++end;
    if (end > digits && window.substr(end).starts_with(kAfterId)) return at;
  }
  return std::nullopt;
}

// Fewer bytes than a task of a plan reply usually takes (some 700).
constexpr std::size_t kLeastTaskBytes = 256;

// How far past the end of its share a part's cut is looked for: a task longer than that
// there leaves the frame to the whole decoding.
constexpr std::size_t kCutReach = 256 * 1024;

// A read function over two pieces of text, one after the other.
json::ReadFunction read_two(std::string_view first, std::string_view second) {
  return [first, second, at = std::size_t{0}](char* buffer,
                                              std::size_t capacity) mutable -> Result<std::size_t, std::string> {
    std::size_t written = 0;
    while (written < capacity && at < first.size() + second.size()) {
      const bool in_first = at < first.size();
      const std::string_view piece = in_first ? first.substr(at) : second.substr(at - first.size());
      const std::size_t count = std::min(piece.size(), capacity - written);
      piece.copy(buffer + written, count);
      written += count;
      at += count;
    }
    return written;
  };
}

}  // namespace

std::optional<OwnerReply<Plan>> decode_plan_reply_in_parts(std::string_view frame, std::size_t parts,
                                                           const PartRunner& run, const ArrivedBytes& arrived) {
  if (parts < 2 || frame.size() < kPlanReplyPartsFrom) return std::nullopt;
  const std::size_t head = arrived(std::min(frame.size(), kCutReach));
  const std::optional<std::size_t> first = tasks_start(frame.substr(0, head));
  if (!first) return std::nullopt;

  // Parts of about equal length, each cut at the first joint past its share, within half a
  // share of it: the cuts come in order. Every part finds its own two cuts.
  const std::size_t share = (frame.size() - *first) / parts;
  const std::size_t reach = std::min(kCutReach, share / 2);
  auto cut = [&](std::size_t part) -> std::optional<std::size_t> {
    const std::size_t from = *first + part * share;
    const std::string_view window = frame.substr(from, reach);
    if (arrived(from + window.size()) < from + window.size()) return std::nullopt;
    const std::optional<std::size_t> joint = joint_in(window);
    if (!joint) return std::nullopt;
    return from + *joint;
  };

  // Each part reads as an array of its own; the last one runs to the array's `]`.
  std::vector<std::optional<std::vector<Task>>> tasks(parts);
  std::size_t close = 0;
  run(parts, [&](std::size_t part) {
    const bool last = part + 1 == parts;
    const std::optional<std::size_t> start = part == 0 ? first : cut(part);
    const std::optional<std::size_t> end = last ? std::optional<std::size_t>(frame.size()) : cut(part + 1);
    if (!start || !end) return;
    const std::size_t from = part == 0 ? *start : *start + 2;
    const std::size_t to = last ? *end : *end + 1;
    if (arrived(to) < to) return;
    const std::string_view text = frame.substr(from, to - from);
    PiecesSource source{"[", text, last ? std::string_view() : std::string_view("]")};
    json::Reader r(source);
    // Room for more tasks than a part of this length holds: what is not filled is never
    // touched, and the part is not moved as it grows.
    std::vector<Task> read;
    read.reserve(text.size() / kLeastTaskBytes + 1);
    if (!json::read_into(r, read).ok()) return;
    if (last) {
      // Past the opening `[` of its own, the reader consumed the part up to the `]`.
      close = from + static_cast<std::size_t>(r.consumed()) - 2;
    } else if (!r.finish().ok()) {
      return;
    }
    tasks[part] = std::move(read);
  });
  for (const auto& part : tasks)
    if (!part) return std::nullopt;
  if (close >= frame.size() || frame[close] != ']') return std::nullopt;

  // The rest of the reply, its tasks array emptied.
  const std::string_view before = frame.substr(0, *first);
  const std::string_view after = frame.substr(close);
  json::FrameSource rest(read_two(before, after), before.size() + after.size());
  auto decoded = decode_framed_reply<Plan>(rest);
  if (!decoded.ok() || !decoded->ok() || !(*decoded)->value.tasks.empty()) return std::nullopt;

  OwnerReply<Plan> reply = std::move(decoded).value();
  std::vector<Task>& all = reply->value.tasks;
  std::size_t count = 0;
  for (const auto& part : tasks) count += part->size();
  all.reserve(count);
  for (auto& part : tasks) std::move(part->begin(), part->end(), std::back_inserter(all));
  return reply;
}

std::optional<OwnerReply<Plan>> decode_plan_reply_in_parts(std::string_view frame, std::size_t parts,
                                                           const PartRunner& run) {
  return decode_plan_reply_in_parts(frame, parts, run, [&frame](std::size_t) { return frame.size(); });
}

}  // namespace planner
