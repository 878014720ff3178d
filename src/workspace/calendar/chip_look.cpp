/*
 * Gives tasks of one project one palette swatch; projects 2 and 9 share swatch 2.
 */
#include "workspace/calendar/chip_look.h"

#include <cstddef>

namespace planner::workspace {

Color task_chip_color(const Palette& palette, const Task& task) {
  if (!task.project) return palette.text_faint;
  return palette.swatches[static_cast<std::size_t>(*task.project % kSwatchCount)];
}

}  // namespace planner::workspace
