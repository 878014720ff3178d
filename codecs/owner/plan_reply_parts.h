#pragma once
// A plan reply of tens of megabytes decoded in parts at once. Its tasks array is cut where
// one task ends and the next begins, each part is decoded by a reader of its own, and the
// rest of the reply (the array emptied) is decoded whole; the parts' tasks, in order, are
// the plan's. Only a reply that decodes without a fault is taken this way: whatever cannot
// be cut or decoded is left to the whole decoding (decode_framed_reply), so that every
// error is that decoding's own, positioned in the frame as sent.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "model/plan.h"
#include "protocol/versioned.h"

namespace planner {

// Runs part(0) … part(count - 1), at once where it can, and returns once all have ended.
using PartRunner = std::function<void(std::size_t count, const std::function<void(std::size_t)>& part)>;

// How much of a frame has arrived: waits until at least `count` bytes have, or no more will
// come, and returns how many have. Parts decode while the rest of the frame still arrives.
using ArrivedBytes = std::function<std::size_t(std::size_t count)>;

// From this many bytes a frame is worth cutting.
inline constexpr std::size_t kPlanReplyPartsFrom = 1 << 20;

// `frame`, the whole body of a reply frame (its bytes read only once `arrived` says they
// have come), decoded in at most `parts` parts run by `run`: the very value
// decode_framed_reply<Plan> gives for it. None when the frame is not an Ok reply whose
// plan's tasks can be cut into two parts or more, when it does not all arrive, or when any
// part or the rest does not decode: the whole decoding then tells what is wrong.
std::optional<OwnerReply<Plan>> decode_plan_reply_in_parts(std::string_view frame, std::size_t parts,
                                                           const PartRunner& run, const ArrivedBytes& arrived);
// The same with all of `frame` at hand.
std::optional<OwnerReply<Plan>> decode_plan_reply_in_parts(std::string_view frame, std::size_t parts,
                                                           const PartRunner& run);

}  // namespace planner
