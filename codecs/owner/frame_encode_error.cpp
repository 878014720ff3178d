/*
 * Maps frame encoding errors to views of string literals, which never dangle.
 */
#include "codecs/owner/frame_encode_error.h"

namespace planner {

std::string_view code(FrameEncodeError error) {
  switch (error) {
    case FrameEncodeError::writer_failed:
      break;
  }
  // Also reached by a value that matches no case.
  return "writer_failed";
}

std::string_view message(FrameEncodeError error) {
  switch (error) {
    case FrameEncodeError::writer_failed:
      break;
  }
  return "a value's JSON writer failed";
}

}  // namespace planner
