#!/usr/bin/env bash
# Installs the FBX readers the tests open their files with: Blender (headless import of binary FBX),
# assimp's command-line tool (binary and ASCII FBX) and three.js FBXLoader run under node (npm `three`,
# pinned by the lock file beside core/tests/export/fbx/threejs/package.json). Idempotent and quiet when
# all are present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
threejs_dir="$here/core/tests/export/fbx/threejs"

packages=(blender assimp-utils)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ -f "$threejs_dir/node_modules/three/package.json" ]; then
  exit 0
fi
echo "Installing three.js into $threejs_dir/node_modules"
npm ci --prefix "$threejs_dir" --ignore-scripts --no-audit --no-fund --loglevel=error
