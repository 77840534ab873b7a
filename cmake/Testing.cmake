# Registers a GoogleTest binary with ctest, each test case a test of its own:
#   kelvaro_add_gtest(target [PREFIX prefix] [TIMEOUT seconds])
# Cases run with LeakSanitizer's suppressions for what third-party libraries
# keep until exit; a case that calls GTEST_SKIP counts as skipped.
include(GoogleTest)

# LeakSanitizer's options for every test and every program a test starts:
# the suppressions, and a scan of thread-local storage, where GLib keeps its
# per-thread data (g_thread_self's record, the thread-default context queue,
# the GPrivate values). gcc 12's LeakSanitizer crashes ("Tracer caught signal
# 11") reading the dynamic TLS of a process that loads Qt with Debian 12's
# glibc, so with gcc 12 (and older) TLS is not scanned, and what TLS alone
# holds is reported as a leak unless tests/lsan.supp names it; that errs on
# the strict side. gcc 14 (Debian 13) scans it, and must: GLib 2.76 and later
# allocate that data with plain g_malloc or from a function without a symbol,
# which no suppression by function can name under the fast unwinder. The
# suppressions used are not listed: the tools' tests read their standard
# error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(KELVARO_LSAN_TLS 0)
else()
  set(KELVARO_LSAN_TLS 1)
endif()
set(KELVARO_LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:use_tls=${KELVARO_LSAN_TLS}:print_suppressions=0")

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
