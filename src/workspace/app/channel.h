#pragma once
// An unbounded channel between threads: any number of senders, one receiver. The receiver
// learns when every sender is gone; a sender learns when the receiver is gone.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace planner::workspace {

template <typename T>
class ChannelState {
 public:
  bool push(T value) {
    {
      std::lock_guard lock(mutex_);
      if (!receiver_alive_) return false;
      queue_.push_back(std::move(value));
    }
    arrived_.notify_one();
    return true;
  }
  void sender_added() {
    std::lock_guard lock(mutex_);
    ++senders_;
  }
  void sender_gone() {
    {
      std::lock_guard lock(mutex_);
      --senders_;
    }
    arrived_.notify_one();
  }
  void receiver_gone() {
    std::lock_guard lock(mutex_);
    receiver_alive_ = false;
    queue_.clear();
  }
  // A value; nullopt with `disconnected` set when no sender is left and nothing is queued.
  template <typename Rep, typename Period>
  std::optional<T> pop_for(std::chrono::duration<Rep, Period> timeout, bool& disconnected) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [&] { return !queue_.empty() || senders_ == 0; });
    disconnected = false;
    if (!queue_.empty()) {
      T value = std::move(queue_.front());
      queue_.pop_front();
      return value;
    }
    disconnected = senders_ == 0;
    return std::nullopt;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<T> queue_;
  int senders_ = 0;
  bool receiver_alive_ = true;
};

template <typename T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) { state_->sender_added(); }
  Sender(const Sender& other) : Sender(other.state_) {}
  Sender(Sender&& other) noexcept = default;
  Sender& operator=(const Sender&) = delete;
  Sender& operator=(Sender&&) = delete;
  ~Sender() {
    if (state_) state_->sender_gone();
  }

  // False when the receiver is gone (the value is dropped).
  bool send(T value) const { return state_->push(std::move(value)); }

 private:
  std::shared_ptr<ChannelState<T>> state_;
};

// What a look at the channel found.
enum class ReceiveStatus { Value, Empty, Disconnected };

template <typename T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { release(); }

  // Waits up to `timeout` (zero: only looks) for a value.
  template <typename Rep, typename Period>
  ReceiveStatus receive_for(std::chrono::duration<Rep, Period> timeout, std::optional<T>& out) {
    bool disconnected = false;
    out = state_->pop_for(timeout, disconnected);
    if (out) return ReceiveStatus::Value;
    return disconnected ? ReceiveStatus::Disconnected : ReceiveStatus::Empty;
  }
  ReceiveStatus try_receive(std::optional<T>& out) { return receive_for(std::chrono::nanoseconds(0), out); }

 private:
  void release() {
    if (state_) state_->receiver_gone();
    state_.reset();
  }
  std::shared_ptr<ChannelState<T>> state_;
};

template <typename T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace planner::workspace
