/*
 * Turns an error's kind and message into one line: kind Io with message "disk full" gives "i/o:
 * disk full".
 */
#include "workspace/app_error.h"

namespace planner::workspace {

namespace {

const char* kind_name(AppError::Kind kind) {
  switch (kind) {
    case AppError::Kind::InvalidInput:
      return "invalid input";
    case AppError::Kind::Window:
      return "window";
    case AppError::Kind::Owner:
      return "owner";
    case AppError::Kind::Io:
      return "i/o";
    case AppError::Kind::OutOfRange:
      return "out of range";
    case AppError::Kind::Encoding:
      return "png encoding";
    case AppError::Kind::TimedOut:
      return "timed out";
    case AppError::Kind::Other:
      return "other";
  }
  // Reached for a value outside the enumerators. Having no default case lets compilers warn when a
  // new kind is left out of the switch.
  return "other";
}

}  // namespace

std::string AppError::diagnostic() const { return std::string(kind_name(kind)) + ": " + message; }

}  // namespace planner::workspace
