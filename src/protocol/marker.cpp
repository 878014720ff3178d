/*
 * Renders a marker on one line for diagnostics, with the incarnation bytes as decimal numbers and
 * the sequence last.
 */
#include "protocol/marker.h"

namespace planner {

std::string marker_diagnostic(const Marker& marker) {
  std::string out = "Marker { incarnation: [";
  for (std::size_t i = 0; i < marker.incarnation.size(); ++i) {
    if (i != 0) out += ", ";
    out += std::to_string(marker.incarnation[i]);
  }
  out += "], sequence: " + std::to_string(marker.sequence) + " }";
  return out;
}

}  // namespace planner
