#!/usr/bin/env bash
# Fails on an include against the layer order (see the README's Layout section) or into another library's
# private folder, and on the links an include check cannot see: a weak definition anywhere in the tree and a
# link group that the linker rescans in any CMake file. The rules are in scripts/check-layers.cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec cmake -DZU_SOURCE_DIR="$root" -P "$root/scripts/check-layers.cmake"
