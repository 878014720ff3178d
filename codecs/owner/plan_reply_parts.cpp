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

std::optional<std::size_t> joint_from(std::string_view frame, std::size_t from) {
  for (std::size_t at = frame.find(kJoint, from); at != std::string_view::npos; at = frame.find(kJoint, at + 1)) {
    std::size_t end = at + kJoint.size();
    const std::size_t digits = end;
    while (end < frame.size() && frame[end] >= '0' && frame[end] <= '9') ++end;
    if (end > digits && frame.substr(end).starts_with(kAfterId)) return at;
  }
  return std::nullopt;
}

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
                                                           const PartRunner& run) {
  if (parts < 2 || frame.size() < kPlanReplyPartsFrom) return std::nullopt;
  const std::optional<std::size_t> first = tasks_start(frame);
  if (!first) return std::nullopt;

  // Parts of about equal length, each cut at the first joint past its share.
  std::vector<std::size_t> starts{*first};
  std::vector<std::size_t> ends;
  const std::size_t share = (frame.size() - *first) / parts;
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t from = std::max(*first + part * share, starts.back());
    const std::optional<std::size_t> joint = joint_from(frame, from);
    if (!joint) break;
    ends.push_back(*joint + 1);
    starts.push_back(*joint + 2);
  }
  if (starts.size() < 2) return std::nullopt;

  // Each part reads as an array of its own; the last one runs to the array's `]`.
  std::vector<std::optional<std::vector<Task>>> tasks(starts.size());
  std::size_t close = 0;
  run(starts.size(), [&](std::size_t part) {
    const bool last = part + 1 == starts.size();
    const std::string_view text =
        last ? frame.substr(starts[part]) : frame.substr(starts[part], ends[part] - starts[part]);
    PiecesSource source{"[", text, last ? std::string_view() : std::string_view("]")};
    json::Reader r(source);
    auto read = json::read_value<std::vector<Task>>(r);
    if (!read.ok()) return;
    if (last) {
      // Past the opening `[` of its own, the reader consumed the part up to the `]`.
      close = starts[part] + static_cast<std::size_t>(r.consumed()) - 2;
    } else if (!r.finish().ok()) {
      return;
    }
    tasks[part] = std::move(read).value();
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

}  // namespace planner
