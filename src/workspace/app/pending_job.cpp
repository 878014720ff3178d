/*
 * Wraps start_named_thread as a ThreadStarter, the form in which spawn_job takes its starter.
 */
#include "workspace/app/pending_job.h"

#include "platform/thread_start.h"

namespace planner::workspace {

ThreadStarter default_thread_starter() {
  return [](std::string_view name, std::function<void()> body) { return start_named_thread(name, std::move(body)); };
}

}  // namespace planner::workspace
