# The libFuzzer build (KELVARO_FUZZ): a clang build directory of its own in which
# every target gets coverage instrumentation and the sanitizers; only the
# fuzzers in tests/fuzz link libFuzzer's driver.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KELVARO_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
if(KELVARO_SANITIZE)
  message(FATAL_ERROR "KELVARO_FUZZ brings its own sanitizers; leave KELVARO_SANITIZE off")
endif()
if(NOT BUILD_TESTING)
  message(FATAL_ERROR "KELVARO_FUZZ builds its targets from tests/fuzz; keep BUILD_TESTING on")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
