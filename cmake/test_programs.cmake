# Registers a GoogleTest program with CTest under a label and environment.
#
# By default every test is a CTest test of its own (one process each). With
# PLANNER_TEST_SHARDS set to N > 0 the program runs instead as N CTest tests, each a process
# running every Nth test (GoogleTest's own sharding): every test still runs, in far fewer
# processes. A sanitized program spends about a second starting (registering its globals,
# scanning them for leaks at exit), which over a thousand tests is most of the run.
include(GoogleTest)

set(PLANNER_TEST_SHARDS 0 CACHE STRING "Run each test program as this many processes (0: one process per test)")

# Every test belongs to the build directory's run: it gets PLANNER_TEST_RUN, a tag of this
# build directory, in its environment (every process it starts inherits it), its temporary
# folders are named planner-test-TAG-* (tests/support/temporary_directory.h), and it
# requires the fixture whose cleanup, the test leftovers_check, CTest runs after every test
# of the fixture it runs, also under -j and label or name filters. That check fails when a
# process or a folder of the run is left (tests/leftovers/leftovers_check.py).
string(MD5 PLANNER_TEST_RUN "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${PLANNER_TEST_RUN}" 0 10 PLANNER_TEST_RUN)
set(PLANNER_TEST_RUN_PROPERTIES FIXTURES_REQUIRED planner_test_run
    ENVIRONMENT_MODIFICATION "PLANNER_TEST_RUN=set:${PLANNER_TEST_RUN}")

# Makes tests added with add_test members of the run.
function(planner_run_tests)
  set_tests_properties(${ARGN} PROPERTIES ${PLANNER_TEST_RUN_PROPERTIES})
endfunction()

# Every test runs in the top build directory, where the compiler ran: tests find their data
# beside their sources through __FILE__, which a compiler cache with a base directory makes
# relative to it.
function(planner_register_tests target label environment)
  if(PLANNER_TEST_SHARDS GREATER 0)
    math(EXPR last "${PLANNER_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      set(name "${target}.shard${index}")
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${name} PROPERTIES LABELS ${label} ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${PLANNER_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
      planner_run_tests(${name})
    endforeach()
  else()
    # Listing the tests when they run, not after every link, keeps rebuilds short.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES LABELS ${label} ENVIRONMENT "${environment}" ${PLANNER_TEST_RUN_PROPERTIES})
  endif()
endfunction()

# What every test program gets beside its sources and libraries: in a sanitized build its own
# code (GoogleTest's macros, the fixtures) is not instrumented for undefined behaviour, which
# is most of what that build compiles, while the code it tests is; and, with
# PLANNER_PRECOMPILED_HEADERS, the headers given (or the precompiled headers of the target
# given after REUSE_FROM) are compiled once for the program instead of once per file.
set(PLANNER_TEST_PROGRAM_HEADERS <gtest/gtest.h> <gmock/gmock.h> <chrono> <filesystem> <functional> <map>
    <memory> <optional> <string> <string_view> <thread> <vector>)
function(planner_test_program target)
  if(PLANNER_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  if(PLANNER_PRECOMPILED_HEADERS)
    if(ARGV1 STREQUAL "REUSE_FROM")
      target_precompile_headers(${target} REUSE_FROM ${ARGV2})
    elseif(ARGC GREATER 1)
      target_precompile_headers(${target} PRIVATE ${ARGN})
    else()
      target_precompile_headers(${target} PRIVATE ${PLANNER_TEST_PROGRAM_HEADERS})
    endif()
  endif()
endfunction()
