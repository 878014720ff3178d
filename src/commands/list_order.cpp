#include "commands/list_order.h"

#include <tuple>

namespace planner {

bool before_in_list_order(const Task& a, const Task& b) {
  // An absent optional sorts before every present value.
  return std::tie(a.start, a.time, a.completed, a.priority, a.id) <
         std::tie(b.start, b.time, b.completed, b.priority, b.id);
}

}  // namespace planner
