#!/bin/sh
# Checks the whole tree against its style, and fails on any finding:
#   - every tracked C++ file is formatted as .clang-format says;
#   - clang-tidy (.clang-tidy) over every translation unit of ours in the
#     build's compile_commands.json (not moc, rcc or other generated files).
# Usage: sh tools/check-style.sh [build-dir]   (default build-test; configure it first)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-test}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style: $build/compile_commands.json is missing; configure first: cmake -S . -B $build" >&2
  exit 2
fi

status=0
echo "check-style: clang-format"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1

# Our sources are those under the source tree's own folders; the build folder's
# generated files (moc, rcc, autogen) are not.
ours="^$root/(app|store|platform|resources|tests|tools|bench)/"
echo "check-style: clang-tidy"
run-clang-tidy -quiet -j 2 -p "$build" -header-filter="$ours.*\\.h\$" "$ours.*\\.cpp\$" || status=1

[ "$status" -eq 0 ] && echo "check-style: clean"
exit "$status"
