#pragma once
// Where the characters a user sees (grapheme clusters: a letter with its combining marks, an
// emoji sequence joined by zero-width joiners, a flag) begin in a UTF-8 text, so that a caret
// never stops inside one and a deletion takes one whole.

#include <cstddef>
#include <string_view>
#include <vector>

namespace planner {

// The first cluster boundary after `at` (the text's size at its end).
std::size_t next_cluster_boundary(std::string_view text, std::size_t at);
// The last cluster boundary before `at` (0 at the start).
std::size_t previous_cluster_boundary(std::string_view text, std::size_t at);
// The cluster boundaries from `begin` to `end` (both included when they are boundaries), in
// order; `begin` and `end` are taken as boundaries when they lie inside a cluster.
std::vector<std::size_t> cluster_boundaries(std::string_view text, std::size_t begin, std::size_t end);

}  // namespace planner
