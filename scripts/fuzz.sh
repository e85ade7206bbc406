#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer on),
# writes their seeds with the recording writer and runs every target for a while. Not run by CI.
#   scripts/fuzz.sh [seconds per target] [target ...]
# Environment: ZU_FUZZ_BUILD_DIR (build-fuzz), ZU_FUZZ_PARALLEL (targets at once, 3),
# ZU_FUZZ_BUILD_JOBS (4), ZU_FUZZ_SKIP_BUILD=1 to run what is built already. Findings land in <build>/fuzz-findings/<target>/, new inputs in
# <build>/fuzz-corpus/<target>/, the runs' output in <build>/fuzz-logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZU_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-600}
shift || true
parallel=${ZU_FUZZ_PARALLEL:-3}

# Each target and the seed folder it starts from.
declare -A seed_folders=(
    [ZuFuzzTakeFile]=take_file
    [ZuFuzzPreferencesText]=preferences_text
    [ZuFuzzTimecodeRange]=timecode_range
    [ZuFuzzSampleWalk]=sample_walk
    [ZuFuzzTakeArchive]=take_archive
    [ZuFuzzImagePacket]=image_packet
)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(ZuFuzzTakeFile ZuFuzzPreferencesText ZuFuzzTimecodeRange ZuFuzzSampleWalk ZuFuzzTakeArchive
             ZuFuzzImagePacket)
fi

if [ "${ZU_FUZZ_SKIP_BUILD:-0}" != 1 ]; then
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Every sanitizer check stops the run, but pointer overflow is recoverable so that the one known report
# inside RapidJSON can be suppressed (fuzz/ubsan.supp); halt_on_error stops the run on any other.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
sanitize="$sanitize -fsanitize-recover=pointer-overflow"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DZU_SANITIZE= -DZU_BUILD_FUZZERS=ON -DZU_BUILD_TESTS=OFF -DZU_BUILD_BENCHMARKS=OFF -DZU_UNITY_BUILD=ON >/dev/null
nice ninja -C "$build" -j"${ZU_FUZZ_BUILD_JOBS:-4}" ZuFuzzSeeds "${targets[@]}"
fi

export UBSAN_OPTIONS="suppressions=$root/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"
rm -rf "$build/fuzz-seeds"
"$build/bin/ZuFuzzSeeds" "$build/fuzz-seeds"
mkdir -p "$build/fuzz-logs"

run_target() {
    local target=$1
    local corpus="$build/fuzz-corpus/$target"
    local findings="$build/fuzz-findings/$target"
    mkdir -p "$corpus" "$findings"
    # A reader may never take much more memory than its input: 512 MB for one allocation is a finding.
    nice "$build/bin/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$build/fuzz-seeds/${seed_folders[$target]}" \
        >"$build/fuzz-logs/$target.log" 2>&1 || echo "$target: stopped with a finding, see $build/fuzz-logs/$target.log"
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz-logs/$target.log" |
        sed "s/^/$target: /" || true
}

running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
