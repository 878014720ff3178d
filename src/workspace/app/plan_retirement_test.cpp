#include "workspace/app/plan_retirement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace planner::workspace {
namespace {

Plan plan_of(std::size_t tasks) {
  Plan plan;
  plan.tasks.resize(tasks);
  for (Task& task : plan.tasks) task.title = "a title too long to be kept inside the string";
  return plan;
}

// A large plan is freed by a thread of its own, a small one where it is let go of; a plan
// whose thread cannot start is freed there too (the sanitized build sees it freed once).
TEST(PlanRetirement, ALargePlanIsFreedOnAThreadOfItsOwn) {
  std::vector<std::string> started;
  std::thread::id freed_on;
  const ThreadStarter starter = [&](std::string_view name, std::function<void()> body) -> Status<IoError> {
    started.emplace_back(name);
    std::thread thread([&, body = std::move(body)]() mutable {
      body = nullptr;
      freed_on = std::this_thread::get_id();
    });
    thread.join();
    return Unit{};
  };
  retire_plan(starter, plan_of(kRetiredPlanThreadTasks - 1));
  EXPECT_TRUE(started.empty());
  retire_plan(starter, plan_of(kRetiredPlanThreadTasks));
  EXPECT_EQ(started, std::vector<std::string>{"plan-retire"});
  EXPECT_NE(freed_on, std::this_thread::get_id());

  const ThreadStarter refusing = [](std::string_view, std::function<void()>) -> Status<IoError> {
    return err(IoError::from_os(EAGAIN));
  };
  retire_plan(refusing, plan_of(kRetiredPlanThreadTasks));
}

}  // namespace
}  // namespace planner::workspace
