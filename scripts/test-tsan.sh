#!/usr/bin/env bash
# Builds the project under ThreadSanitizer and runs the tests that exercise threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
# Debian's oneTBB is not built with the sanitizer; the file says which of its reports are dropped and why.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-suppressions.txt}
bash scripts/build.sh build-tsan thread
ctest --test-dir build-tsan --output-on-failure --parallel "${ZU_JOBS:-$(nproc)}" -L threads
