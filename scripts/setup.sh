#!/usr/bin/env bash
# Installs the Debian packages the console needs to build, test and run, where missing.
set -euo pipefail
# clang and its sanitizer runtime build the test command's third run; openbox is the window
# manager of the operator tests in a real X server.
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgtest-dev googletest libbenchmark-dev libx11-dev
      clang-format xvfb xauth libxtst6 openbox fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
