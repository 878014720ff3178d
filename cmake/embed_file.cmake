# Writes a C++ source that defines NAMESPACE::FUNCTION() returning the bytes of INPUT: as a
# std::string_view (FORM text, the default) or as a std::span<const unsigned char> (FORM
# bytes, for binary files such as fonts).
# Run as: cmake -DINPUT=... -DOUTPUT=... -DNAMESPACE=... -DFUNCTION=... [-DFORM=bytes] -P embed_file.cmake
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_length)
math(EXPR length "${hex_length} / 2")
if(FORM STREQUAL "bytes")
  if(length EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
  set(includes "#include <cstddef>\n#include <span>\n")
  set(array "constexpr unsigned char kBytes[${length}] = {${bytes}};\n")
  set(accessor "std::span<const unsigned char> ${FUNCTION}() { return std::span<const unsigned char>(kBytes, ${length}); }\n")
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
  set(includes "#include <string_view>\n")
  set(array "constexpr char kBytes[${length} + 1] = {${bytes}'\\0'};\n")
  set(accessor "std::string_view ${FUNCTION}() { return std::string_view(kBytes, ${length}); }\n")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} at build time; do not edit.\n"
  "${includes}\n"
  "namespace ${NAMESPACE} {\n\n"
  "namespace {\n"
  "${array}"
  "}  // namespace\n\n"
  "${accessor}\n"
  "}  // namespace ${NAMESPACE}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
