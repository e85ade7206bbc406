#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh <build-dir> [sanitizers]   e.g. scripts/build.sh build-asan address,undefined
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build}
sanitize=${2:-}
jobs=${ZU_JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$root/$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZU_SANITIZE="$sanitize" >/dev/null
cmake --build "$root/$build_dir" --parallel "$jobs"
