#!/usr/bin/env bash
# Fails when a source that uses compiler-specific features no longer compiles with clang: target attributes and
# pragmas, intrinsics headers, __builtin functions, vector extensions and forced inlining, where GCC and clang
# differ most. The sources are found by pattern, with every source that includes a header that matches, so new
# ones are checked too. They are compiled to objects with the flags of the project's own build (warnings as
# errors), which a syntax-only pass would not do: clang reports a missing target feature only when it
# generates code. The fuzz targets are built with clang, so this keeps them buildable between fuzz runs.
#   scripts/check-clang.sh     environment: ZU_CLANG_CHECK_DIR (build-clang-check), ZU_JOBS (all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${ZU_CLANG_CHECK_DIR:-$root/build-clang-check}
jobs=${ZU_JOBS:-$(nproc)}
command -v clang++ >/dev/null || bash scripts/install-deps.sh

features='gnu::(target|flatten|always_inline|vector_size)|__attribute__ *\(\( *(__)?(target|flatten|always_inline|vector_size)'
features="$features|#pragma +(GCC|clang)|intrin\.h|__builtin_|ext_vector_type"
source_types=('*.cpp' '*.cc' '*.h' '*.hpp')

# Tracked files when this is a clone; every file outside the build folders otherwise.
matching_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git grep -lE "$1" -- "${source_types[@]}"
    else
        find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) \
            -print0 | xargs -0 -r grep -lE "$1" | sed 's|^\./||'
    fi
}

mapfile -t hits < <(matching_files "$features" | sort -u)
sources=()
for file in "${hits[@]}"; do
    case $file in
    *.h | *.hpp)
        # The sources that include the header instantiate what it declares.
        name=$(basename "$file")
        mapfile -t -O "${#sources[@]}" sources < <(matching_files "#include +[\"<]([^\">]*/)?${name//./\\.}[\">]" |
            grep -E '\.(cpp|cc)$' || true)
        ;;
    *) sources+=("$file") ;;
    esac
done
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)

# The normal build's flags (warnings as errors), one entry per source: a configure, no build.
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZU_UNITY_BUILD=OFF -DZU_WARNINGS_AS_ERRORS=ON -DZU_BUILD_FUZZERS=ON >/dev/null

# Each source's compile command without its output and input. The precompiled test header is not built
# here: a test source reads the headers themselves.
declare -A commands
while IFS=$'\t' read -r file command; do
    commands[$file]=$command
done < <(awk '
    /^  "command": / { sub(/^  "command": "/, ""); sub(/",$/, ""); gsub(/\\"/, "\""); gsub(/\\\\/, "\\"); command = $0 }
    /^  "file": / { sub(/^  "file": "/, ""); sub(/"$/, ""); sub(/ -o [^ ]+ -c [^ ]+$/, "", command)
                    gsub(/ -Xclang -include-pch -Xclang [^ ]+/, "", command); print $0 "\t" command }
' "$build/compile_commands.json")

# Sources with the same flags are compiled together, one batch each, as the batched build does (every file's
# local names are its own): the heavy headers are read once. A source no target compiles has nothing to check.
declare -A batches
count=0
for file in "${sources[@]}"; do
    command=${commands[$root/$file]:-}
    [ -z "$command" ] && continue
    batches[$command]+="#include \"$root/$file\""$'\n'
    count=$((count + 1))
done
mkdir -p "$build/clang-check"
rm -f "$build"/clang-check/*
index=0
for command in "${!batches[@]}"; do
    index=$((index + 1))
    printf '%s' "${batches[$command]}" >"$build/clang-check/batch$index.cpp"
    printf '%s' "$command" >"$build/clang-check/batch$index.command"
done
if [ "$index" = 0 ]; then
    echo "clang: no source uses compiler-specific code"
    exit 0
fi
compile_batch() {
    local batch=$1
    (cd "$ZU_CLANG_CHECK_BUILD" && eval "$(cat "${batch%.cpp}.command")" -c "$batch" -o "${batch%.cpp}.o") \
        >"${batch%.cpp}.log" 2>&1 || { cat "${batch%.cpp}.log"; return 1; }
}
export -f compile_batch
export ZU_CLANG_CHECK_BUILD=$build
if ! printf '%s\0' "$build"/clang-check/batch*.cpp | xargs -0 -r -n 1 -P "$jobs" bash -c 'compile_batch "$1"' _; then
    echo "clang: sources with compiler-specific code do not compile (see above)"
    exit 1
fi
echo "clang: the $count sources with compiler-specific code compile ($index batches)"
