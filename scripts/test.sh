#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build (GCC), and one under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
# Readers and tools that only the tests use (file-format readers, image tools).
for tool_script in scripts/deps/test-*.sh; do
    [ -e "$tool_script" ] && bash "$tool_script"
done

# Only globals of different sizes count as an ODR violation: test programs link parts of the core both
# statically and through its shared library, so clang's runtime sees one global registered twice.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_odr_violation=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${ZU_JOBS:-$(nproc)}
# Both flavours build warning-free or not at all.
export ZU_WARNINGS_AS_ERRORS=ON

run_flavour() {
    local dir=$1 sanitize=$2
    local start=$SECONDS
    # The stress test loads the machine on purpose: it runs once, in the normal build.
    local once=()
    [ -n "$sanitize" ] && once=(-LE stress)
    echo "== build $dir ${sanitize:+($sanitize)}"
    bash scripts/build.sh "$dir" "$sanitize"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${once[@]}" ${ZU_CTEST_ARGS:-}
    echo "== $dir took $((SECONDS - start)) s"
}

# Source checks first: they take seconds (the clang one compiles only the sources with compiler-specific code).
# A failure is reported now and fails the run at its end, so the builds and tests still say all they have to say.
checks_failed=0
bash scripts/check-format.sh || checks_failed=1
bash scripts/check-layers.sh || checks_failed=1
bash scripts/check-doc-names.sh || checks_failed=1
bash scripts/check-clang.sh || checks_failed=1

run_flavour build ""
# The sanitizer flavour is built with clang: it compiles the instrumented code in about half GCC's time, and
# the tree then builds with both compilers on every run.
CC=clang CXX=clang++ run_flavour build-asan "address,undefined"
if [ "${ZU_WITH_TSAN:-0}" = 1 ]; then
    bash scripts/test-tsan.sh
fi
if [ "$checks_failed" != 0 ]; then
    echo "== source checks failed (see above)"
    exit 1
fi
