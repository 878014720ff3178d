# Build-time embedding of binary files (fonts and the like) as byte arrays.
#
#   planner_embed_binary(TARGET tgt FILE path NAMESPACE ns FUNCTION fn)
#
# adds to `tgt` a generated source that defines
#   std::span<const unsigned char> ns::fn();
# returning the file's bytes. The bytes live in static storage for the whole run: callers
# may hand them to code that keeps a pointer without copying. The declaration belongs in a
# header of the caller's own. The source is generated again whenever the file changes.
set(PLANNER_EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(planner_embed_binary)
  cmake_parse_arguments(EMBED "" "TARGET;FILE;NAMESPACE;FUNCTION" "" ${ARGN})
  foreach(required TARGET FILE NAMESPACE FUNCTION)
    if(NOT EMBED_${required})
      message(FATAL_ERROR "planner_embed_binary: ${required} is missing")
    endif()
  endforeach()
  if(NOT EXISTS ${EMBED_FILE})
    message(FATAL_ERROR "planner_embed_binary: ${EMBED_FILE} does not exist")
  endif()
  string(REPLACE "::" "_" stem "${EMBED_NAMESPACE}_${EMBED_FUNCTION}")
  set(output ${CMAKE_BINARY_DIR}/generated/embedded/${stem}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${EMBED_FILE} -DOUTPUT=${output}
            -DNAMESPACE=${EMBED_NAMESPACE} -DFUNCTION=${EMBED_FUNCTION} -DFORM=bytes -P ${PLANNER_EMBED_FILE_SCRIPT}
    DEPENDS ${EMBED_FILE} ${PLANNER_EMBED_FILE_SCRIPT}
    COMMENT "Embedding ${EMBED_FILE}")
  target_sources(${EMBED_TARGET} PRIVATE ${output})
endfunction()
