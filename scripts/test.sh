#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
# Readers and tools that only the tests use (file-format readers, image tools).
for tool_script in scripts/deps/test-*.sh; do
    [ -e "$tool_script" ] && bash "$tool_script"
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${ZU_JOBS:-$(nproc)}

run_flavour() {
    local dir=$1 sanitize=$2
    local start=$SECONDS
    echo "== build $dir ${sanitize:+($sanitize)}"
    bash scripts/build.sh "$dir" "$sanitize"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" ${ZU_CTEST_ARGS:-}
    echo "== $dir took $((SECONDS - start)) s"
}

run_flavour build ""
run_flavour build-asan "address,undefined"
if [ "${ZU_WITH_TSAN:-0}" = 1 ]; then
    bash scripts/test-tsan.sh
fi
