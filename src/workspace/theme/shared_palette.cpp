#include "workspace/theme/shared_palette.h"

#include <mutex>
#include <shared_mutex>

namespace planner::workspace {

namespace {

struct SharedPalette {
  std::shared_mutex lock;
  Palette value = build_palette(Appearance::Nord, Accent::Theme);
};

// Created by its first user; the initialisation of a function-local static is thread-safe.
SharedPalette& shared_palette() {
  static SharedPalette shared;
  return shared;
}

}  // namespace

Palette read_palette() {
  SharedPalette& shared = shared_palette();
  std::shared_lock guard(shared.lock);
  return shared.value;
}

void publish_palette(const Palette& palette) {
  SharedPalette& shared = shared_palette();
  std::unique_lock guard(shared.lock);
  shared.value = palette;
}

}  // namespace planner::workspace
