/*
 * Starts a detached thread that names itself and then runs the given body.
 */
#include "local/posix/thread_start.h"

#include <pthread.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

namespace planner {

Status<IoError> start_named_thread(std::string_view name, std::function<void()> body) {
  // Thread names hold at most 15 bytes besides the terminating NUL.
  std::string short_name(name.substr(0, 15));
  try {
    // The closure owns the name and the body, because the detached thread can outlive this call.
    std::thread([short_name = std::move(short_name), body = std::move(body)] {
      ::pthread_setname_np(::pthread_self(), short_name.c_str());
      body();
    }).detach();
  } catch (const std::system_error& failure) {
    // EAGAIN stands in for a code of 0, which would mean no error.
    return err(IoError::from_os(failure.code().value() != 0 ? failure.code().value() : EAGAIN));
  }
  return Unit{};
}

}  // namespace planner
