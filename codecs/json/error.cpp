#include "codecs/json/error.h"

namespace planner::json {

std::string ReadError::display() const {
  return message + " at line " + std::to_string(position.line) + " column " + std::to_string(position.column);
}

}  // namespace planner::json
