#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says; lists the files that are not.
#   scripts/check-format.sh          check every tracked C++ file
#   scripts/check-format.sh --fix    rewrite them in place instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if ! command -v clang-format >/dev/null; then
    sudo_command=""
    if [ "$(id -u)" -ne 0 ]; then sudo_command="sudo"; fi
    $sudo_command apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_command apt-get install -y -qq --no-install-recommends clang-format
fi

# Tracked files when this is a clone; every file outside the build folders otherwise.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \
        -o -name '*.cc' \) -print | sed 's|^\./||' | sort)
fi

if [ "${1:-}" = "--fix" ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i
    exit 0
fi

mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -r -n 1 -P "$(nproc)" sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format says (scripts/check-format.sh --fix rewrites them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "Formatting: all ${#files[@]} C++ files follow .clang-format"
