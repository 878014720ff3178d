#pragma once
// A value or an error: the return type of every operation that can fail.
// Errors are values; nothing in the library throws across a module boundary.

#include <type_traits>
#include <utility>
#include <variant>

#include "base/check.h"

namespace planner {

template <typename E>
struct Err {
  E error;
};

template <typename E>
Err<std::decay_t<E>> err(E&& error) {
  return Err<std::decay_t<E>>{std::forward<E>(error)};
}

// Marker for a successful Result<void, E>.
struct Unit {
  bool operator==(const Unit&) const = default;
};

template <typename T, typename E>
class [[nodiscard]] Result {
 public:
  using value_type = T;
  using error_type = E;

  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  template <typename G>
  requires std::is_constructible_v<E, G&&> Result(Err<G> e) : state_(std::in_place_index<1>, E(std::move(e.error))) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    PLANNER_CHECK(ok(), "Result::value on an error");
    return std::get<0>(state_);
  }
  const T& value() const& {
    PLANNER_CHECK(ok(), "Result::value on an error");
    return std::get<0>(state_);
  }
  T&& value() && {
    PLANNER_CHECK(ok(), "Result::value on an error");
    return std::get<0>(std::move(state_));
  }
  const E& error() const& {
    PLANNER_CHECK(!ok(), "Result::error on a value");
    return std::get<1>(state_);
  }
  E&& error() && {
    PLANNER_CHECK(!ok(), "Result::error on a value");
    return std::get<1>(std::move(state_));
  }

  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // f(T) -> Result<U, E>
  template <typename F>
  auto and_then(F&& f) && -> std::invoke_result_t<F, T&&> {
    if (ok()) return std::forward<F>(f)(std::move(*this).value());
    return Err<E>{std::move(*this).error()};
  }
  // f(T) -> U, giving Result<U, E>
  template <typename F>
  auto map(F&& f) && -> Result<std::invoke_result_t<F, T&&>, E> {
    if (ok()) return std::forward<F>(f)(std::move(*this).value());
    return Err<E>{std::move(*this).error()};
  }
  // f(E) -> G, giving Result<T, G>
  template <typename F>
  auto map_error(F&& f) && -> Result<T, std::invoke_result_t<F, E&&>> {
    using G = std::invoke_result_t<F, E&&>;
    if (ok()) return std::move(*this).value();
    return Err<G>{std::forward<F>(f)(std::move(*this).error())};
  }

  bool operator==(const Result&) const = default;

 private:
  std::variant<T, E> state_;
};

// Result of an operation that yields nothing on success.
template <typename E>
using Status = Result<Unit, E>;

// Returns the error of `result` (a Result or Status, named or computed) from the enclosing
// function, whose own Result's error type must be constructible from it; goes on otherwise.
#define PLANNER_TRY(...)                                                     \
  do {                                                                       \
    if (auto&& planner_try_result = (__VA_ARGS__); !planner_try_result.ok()) \
      return ::planner::err(std::move(planner_try_result).error());          \
  } while (false)

}  // namespace planner
