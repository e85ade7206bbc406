#!/usr/bin/env bash
# Installs OpenEXR's command-line tools (exrheader), with which a test reads a lens map the project wrote
# using a reader the project did not write. Idempotent and quiet when the package is present.
set -euo pipefail

package=openexr

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: $package"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$package" >/dev/null
