#!/usr/bin/env bash
# Installs every build and test dependency from Debian 12 packages.
# Idempotent: does nothing (and asks no registry) when all is present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libboost1.81-dev
  libboost-serialization1.81-dev libboost-regex1.81-dev libboost-thread1.81-dev
  libboost-system1.81-dev libboost-locale1.81-dev
  rapidjson-dev libfmt-dev libeigen3-dev libcrypto++-dev
  libopencv-core-dev libopenexr-dev libtbb-dev libhowardhinnant-date-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libopencv-calib3d-dev locales
  clang
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale that writes a decimal comma, so tests can show number texts ignore the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
