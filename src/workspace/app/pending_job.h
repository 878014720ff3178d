#pragma once
// Background jobs: each exchange with the owner runs on a thread of its own ("workspace-io")
// that hands its one reply back over a channel and asks the window for a repaint. The
// window looks at the channel without blocking; the program joins no thread (tests await
// theirs through the ThreadStarter they give).

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "base/result.h"
#include "platform/io_error.h"
#include "protocol/local_error.h"
#include "workspace/app/channel.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

template <typename T>
using JobReply = Result<T, LocalError>;

// The caller's handle of one running job.
template <typename T>
struct PendingJob {
  Receiver<JobReply<T>> reply;
  // Taken right after the thread was started.
  Clock::time_point started_at;
};

// Starts a thread with a name that the caller never joins (the program detaches it); the
// system's refusal is the error.
using ThreadStarter = std::function<Status<IoError>(std::string_view name, std::function<void()> body)>;
// start_named_thread.
ThreadStarter default_thread_starter();

// The text of a job whose thread ended without replying.
inline constexpr const char* kWorkerExitedText = "workspace worker exited";

// Runs `body` on a new "workspace-io" thread; its reply goes to the job's channel (and is
// dropped when the receiver is gone), then a repaint is requested. When the thread cannot
// be started, Unavailable with the system's text is put into the channel at once, so the
// caller meets it at its next look.
template <typename T>
PendingJob<T> spawn_job(const ThreadStarter& start_thread, const RepaintHandle& repaint,
                        std::function<JobReply<T>()> body) {
  auto [sender, receiver] = make_channel<JobReply<T>>();
  auto started = start_thread("workspace-io", [sender, repaint, body = std::move(body)] {
    sender.send(body());
    repaint.request_repaint();
  });
  if (!started.ok()) {
    sender.send(err(LocalError::unavailable(started.error().text())));
    repaint.request_repaint();
  }
  return PendingJob<T>{std::move(receiver), Clock::now()};
}

// Looks for the job's reply, waiting up to `timeout` (zero: only looks): the reply's value,
// nothing yet (an empty optional; the job stays pending), or its error. A thread that ended
// without replying gives UnknownOutcome "workspace worker exited".
template <typename T>
Result<std::optional<T>, LocalError> recv_job_reply(PendingJob<T>& job, Clock::duration timeout) {
  std::optional<JobReply<T>> reply;
  switch (job.reply.receive_for(timeout, reply)) {
    case ReceiveStatus::Value:
      if (!reply->ok()) return err(std::move(*reply).error());
      return std::optional<T>(std::move(*reply).value());
    case ReceiveStatus::Empty:
      return std::optional<T>();
    case ReceiveStatus::Disconnected:
      break;
  }
  return err(LocalError::unknown_outcome(kWorkerExitedText));
}

}  // namespace planner::workspace
