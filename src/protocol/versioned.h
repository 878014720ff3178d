#pragma once
// The owner's answers: a value together with the marker of the confirmed state it belongs
// to, or the owner's error; and the one answer a newly started owner gives its starter.

#include "base/result.h"
#include "protocol/local_error.h"
#include "protocol/marker.h"

namespace planner {

template <typename T>
struct Versioned {
  Marker marker;
  T value;

  bool operator==(const Versioned&) const = default;
};

// The reply to one request: Ok with the versioned value, or Err.
template <typename T>
using OwnerReply = Result<Versioned<T>, LocalError>;

// Ok (nothing) or Err: what a starting owner writes on its standard output.
using StartupReply = Status<LocalError>;

}  // namespace planner
