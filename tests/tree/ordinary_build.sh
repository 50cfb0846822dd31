#!/usr/bin/env bash
# The build a user or a packager makes without the presets: CMake's default generator, a Release
# build, the tests on, and the warnings left as warnings.
#   ordinary_build.sh SOURCE_DIR SCRATCH_DIR JOBS
set -euo pipefail
source=$1
scratch=$2
jobs=$3

rm -rf "$scratch"
mkdir -p "$scratch"
# Nothing of the caller's may choose the generator or the flags for it.
unset CMAKE_GENERATOR CMAKE_BUILD_TYPE CMAKE_TOOLCHAIN_FILE CXXFLAGS CFLAGS LDFLAGS
timeout 300 cmake -S "$source" -B "$scratch" -DCMAKE_BUILD_TYPE=Release >"$scratch/configure.log" ||
    { cat "$scratch/configure.log"; echo "FAIL: configuring" >&2; exit 1; }
cache=$scratch/CMakeCache.txt
grep -qx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$cache" ||
    { echo "FAIL: not the default generator: $(grep '^CMAKE_GENERATOR:' "$cache")" >&2; exit 1; }
grep -qx 'BUILD_TESTING:BOOL=ON' "$cache" || { echo "FAIL: the tests are off" >&2; exit 1; }
if grep -E '^CMAKE_(C|CXX)_FLAGS[A-Z_]*:|^CMAKE_COMPILE_WARNING_AS_ERROR:' "$cache" | grep -q 'Werror\|=ON$'; then
    echo "FAIL: warnings are errors in the ordinary build" >&2
    exit 1
fi
timeout 1200 cmake --build "$scratch" -j "$jobs" >"$scratch/build.log" 2>&1 ||
    { tail -n 60 "$scratch/build.log"; echo "FAIL: building" >&2; exit 1; }
echo "configured and built with Unix Makefiles, Release, the tests on, $jobs jobs"
