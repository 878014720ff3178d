#pragma once
// The desktop program's own errors: a kind and a message. main prints them after "Error: ".

#include <string>

namespace planner::workspace {

struct AppError {
  enum class Kind {
    InvalidInput,  // a command line other than none and --screenshot PATH
    Window,        // the window or its OpenGL context could not be made, or its loop failed
    Owner,         // owner mode failed
    Io,            // creating or writing the screenshot file
    OutOfRange,    // an image too large for a PNG
    Encoding,      // the PNG encoder failed
    TimedOut,      // no screenshot within the time limit
    Other,
  };

  Kind kind = Kind::Other;
  std::string message;

  // "invalid input: Usage: --screenshot <file.png>" and the like.
  std::string diagnostic() const;

  bool operator==(const AppError&) const = default;
};

}  // namespace planner::workspace
