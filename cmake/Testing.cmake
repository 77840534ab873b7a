# Registers a GoogleTest binary with ctest, each test case a test of its own:
#   kelvaro_add_gtest(target [PREFIX prefix] [TIMEOUT seconds])
# Cases run with LeakSanitizer's suppressions for what third-party libraries
# keep until exit; a case that calls GTEST_SKIP counts as skipped.
include(GoogleTest)

function(kelvaro_add_gtest target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  # Passed only when given: CMake 3.31 warns of an empty TEST_PREFIX.
  set(prefix)
  if(arg_PREFIX)
    set(prefix TEST_PREFIX "${arg_PREFIX}")
  endif()
  gtest_discover_tests(${target}
    ${prefix}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT ${arg_TIMEOUT}
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()
