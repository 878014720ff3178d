/*
 * Starts threads in three forms: detached, joined as a group, and held by a handle that can stop
 * them. Most paths go through named_thread, which turns the exceptions of std::thread into an
 * IoError; the overload with a stack size uses pthread_create instead, since std::thread offers no
 * way to choose a stack. A StoppableThread and its body share one atomic flag, and the handle sets
 * it and joins before it lets a running thread go.
 */
#include "platform/thread_start.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace planner {

namespace {

// A thread running `body` under `name` (thread names hold at most 15 bytes besides the
// terminating NUL), or the system's refusal.
Result<std::thread, IoError> named_thread(std::string_view name, std::function<void()> body) {
  // Cut first, because pthread_setname_np refuses a longer name outright instead of shortening it.
  std::string short_name(name.substr(0, 15));
  try {
    return std::thread([short_name = std::move(short_name), body = std::move(body)] {
      ::pthread_setname_np(::pthread_self(), short_name.c_str());
      body();
    });
  } catch (const std::system_error& failure) {
    // A failure without a code of its own is reported as EAGAIN, the usual code for a thread that
    // could not be started.
    return err(IoError::from_os(failure.code().value() != 0 ? failure.code().value() : EAGAIN));
  } catch (const std::bad_alloc&) {
    return err(IoError::from_os(ENOMEM));
  }
}

}  // namespace

std::size_t usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // When the affinity cannot be read, one processor is assumed, so callers can divide work by the
  // result.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<std::size_t>(count) : 1;
}

void run_in_parallel(std::string_view name, std::size_t count, const std::function<void(std::size_t)>& body) {
  std::vector<std::thread> threads;
  std::vector<std::size_t> here;
  for (std::size_t part = 1; part < count; ++part) {
    // The thread borrows `body` by reference, which holds because the joins below finish before
    // this function returns.
    auto thread = named_thread(name, [&body, part] { body(part); });
    if (thread.ok())
      threads.push_back(std::move(thread).value());
    else
      here.push_back(part);
  }
  // Runs only after the other threads have been started, so that part 0 works alongside them
  // rather than ahead of them.
  if (count > 0) body(0);
  for (const std::size_t part : here) body(part);
  for (std::thread& thread : threads) thread.join();
}

Status<IoError> start_named_thread(std::string_view name, std::function<void()> body) {
  auto thread = named_thread(name, std::move(body));
  PLANNER_TRY(thread);
  thread->detach();
  return Unit{};
}

namespace {

// What a thread started through pthread_create runs: its name, then its body.
struct ThreadStart {
  std::string name;
  std::function<void()> body;
};

extern "C" void* run_thread_start(void* raw) {
  // Takes ownership from the raw pointer, so the start data is freed when the body ends.
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(raw));
  ::pthread_setname_np(::pthread_self(), start->name.c_str());
  start->body();
  return nullptr;
}

std::size_t whole_pages(std::size_t bytes) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::size_t size = page > 0 ? static_cast<std::size_t>(page) : 4096;
  // With 4096-byte pages, 307201 bytes become 76 pages, 311296 bytes. The lower bound is there
  // because pthread_attr_setstacksize rejects anything under PTHREAD_STACK_MIN.
  return std::max((bytes + size - 1) / size * size, static_cast<std::size_t>(PTHREAD_STACK_MIN));
}

}  // namespace

Status<IoError> start_named_thread(std::string_view name, std::size_t stack_bytes, std::function<void()> body) {
  std::unique_ptr<ThreadStart> start;
  try {
    start = std::make_unique<ThreadStart>(ThreadStart{std::string(name.substr(0, 15)), std::move(body)});
  } catch (const std::bad_alloc&) {
    return err(IoError::from_os(ENOMEM));
  }
  pthread_attr_t attributes;
  if (const int code = ::pthread_attr_init(&attributes); code != 0) return err(IoError::from_os(code));
  int code = ::pthread_attr_setstacksize(&attributes, whole_pages(stack_bytes));
  // Each step runs only if the one before gave 0; pthread calls return their error code instead of
  // setting errno.
  if (code == 0) code = ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread{};
  if (code == 0) code = ::pthread_create(&thread, &attributes, run_thread_start, start.get());
  ::pthread_attr_destroy(&attributes);
  // On failure no thread took the data, so `start` still owns it and frees it here.
  if (code != 0) return err(IoError::from_os(code));
  (void)start.release();  // the thread owns it now
  return Unit{};
}

Result<StoppableThread, IoError> StoppableThread::start(std::string_view name, Body body) {
  StopFlag stop = std::make_shared<std::atomic<bool>>(false);
  // The thread holds its own share of the flag, so the reference given to the body stays valid
  // after a detached handle is gone.
  auto thread = named_thread(name, [stop, body = std::move(body)] { body(*stop); });
  PLANNER_TRY(thread);
  return StoppableThread(std::move(stop), std::move(thread).value());
}

StoppableThread& StoppableThread::operator=(StoppableThread&& other) noexcept {
  if (this != &other) {
    // The old thread must be finished first: assigning over a joinable std::thread ends the
    // process.
    stop_and_join();
    stop_ = std::move(other.stop_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

StoppableThread::~StoppableThread() { stop_and_join(); }

void StoppableThread::request_stop() const {
  // A default-constructed or moved-from handle has no flag.
  if (stop_) stop_->store(true);
}

void StoppableThread::join() {
  if (thread_.joinable()) thread_.join();
}

void StoppableThread::detach() {
  if (thread_.joinable()) thread_.detach();
}

void StoppableThread::stop_and_join() {
  // Returning before the flag is set lets a detached thread run on when its handle is destroyed.
  if (!thread_.joinable()) return;
  request_stop();
  thread_.join();
}

}  // namespace planner
