#pragma once

#include <vector>

namespace planner {

// Makes `target` equal to `source` while reusing target's elements and storage: cut to
// length, overwrite what remains, append copies of the rest.
template <typename T>
void clone_into(const std::vector<T>& source, std::vector<T>& target) {
  if (target.size() > source.size()) target.resize(source.size());
  for (std::size_t i = 0; i < target.size(); ++i) target[i] = source[i];
  target.insert(target.end(), source.begin() + static_cast<std::ptrdiff_t>(target.size()), source.end());
}

}  // namespace planner
