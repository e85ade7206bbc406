#!/usr/bin/env bash
# Installs the independent USD text parsers (npm: @kroxilon/usda-parser and TinyUSDZ) that the USD layer's tests run over every .usda file
# they write. Pinned by the lock file beside package.json; does nothing when it is already installed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
parser_dir="$here/core/tests/export/usd/parser"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "Installing: nodejs npm"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi

if [ -f "$parser_dir/node_modules/@kroxilon/usda-parser/package.json" ] && [ -f "$parser_dir/node_modules/tinyusdz/package.json" ]; then
  exit 0
fi
echo "Installing the USD text parsers into $parser_dir/node_modules"
npm ci --prefix "$parser_dir" --ignore-scripts --no-audit --no-fund --loglevel=error
