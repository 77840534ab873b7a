# Registers a GoogleTest binary with ctest, each test case a test of its own:
#   kelvaro_add_gtest(target [PREFIX prefix] [TIMEOUT seconds])
# Cases run with LeakSanitizer's suppressions for what third-party libraries
# keep until exit; a case that calls GTEST_SKIP counts as skipped.
include(GoogleTest)

# LeakSanitizer's options for every test and every program a test starts:
# the suppressions, and no scan of thread-local storage. gcc 12's LeakSanitizer
# crashes ("Tracer caught signal 11") reading the dynamic TLS of a process that
# loads Qt with Debian 12's current glibc; what TLS alone holds is then
# reported as a leak instead, which errs on the strict side. The suppressions
# used are not listed: the tools' tests read their standard error.
set(KELVARO_LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:use_tls=0:print_suppressions=0")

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
      ENVIRONMENT "LSAN_OPTIONS=${KELVARO_LSAN_OPTIONS}")
endfunction()
