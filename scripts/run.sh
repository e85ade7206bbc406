#!/usr/bin/env bash
# Installs what is missing and builds everything. The main job runs here once
# the command-line program can list and export takes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build
echo "Built everything under build/bin. The command-line program cannot list or export takes yet."
