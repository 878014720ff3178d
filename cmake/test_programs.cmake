# Registers a GoogleTest program with CTest under a label and environment.
#
# By default every test is a CTest test of its own (one process each). With
# PLANNER_TEST_SHARDS set to N > 0 the program runs instead as N CTest tests, each a process
# running every Nth test (GoogleTest's own sharding): every test still runs, in far fewer
# processes. A sanitized program spends about a second starting (registering its globals,
# scanning them for leaks at exit), which over a thousand tests is most of the run.
include(GoogleTest)

set(PLANNER_TEST_SHARDS 0 CACHE STRING "Run each test program as this many processes (0: one process per test)")

function(planner_register_tests target label environment)
  if(PLANNER_TEST_SHARDS GREATER 0)
    math(EXPR last "${PLANNER_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      set(name "${target}.shard${index}")
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
      set_tests_properties(${name} PROPERTIES LABELS ${label} ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${PLANNER_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    # Listing the tests when they run, not after every link, keeps rebuilds short.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${label} ENVIRONMENT "${environment}")
  endif()
endfunction()
