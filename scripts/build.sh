#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh <build-dir> [sanitizers] [targets...]   e.g. scripts/build.sh build-asan address,undefined
# Without targets it builds everything (libraries, programs, tests and, outside sanitizer builds, benchmarks).
# ZU_WARNINGS_AS_ERRORS=ON makes every compiler warning fail the build (the test command sets it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build}
sanitize=${2:-}
targets=("${@:3}")
jobs=${ZU_JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Sanitizer builds compile at -O1: half the compile time of -O2, and still fast enough to run.
# They leave out the benchmarks, which only the normal build needs. Test programs compile at -O0 (a quarter
# less compile time than -O1, and their own code is never what a test waits on); the code they test keeps
# the build's level.
optimisation="-O2"
test_optimisation="-O0"
benchmarks=ON
if [ -n "$sanitize" ]; then
    optimisation="-O1"
    benchmarks=OFF
fi
cmake -S "$root" -B "$root/$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="$optimisation -DNDEBUG" -DZU_SANITIZE="$sanitize" \
    -DZU_BUILD_BENCHMARKS="$benchmarks" -DZU_UNITY_BUILD=ON \
    -DZU_TEST_OPTIMIZATION="$test_optimisation" -DZU_WARNINGS_AS_ERRORS="${ZU_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$root/$build_dir" --parallel "$jobs" ${targets[@]:+--target "${targets[@]}"}
