#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console from its staged folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The console alone (the executable and its staged folder); the test command builds the rest.
KELVANE_TARGET=Kelvane bash scripts/build.sh release -DKELVANE_BENCH=OFF
stage=build/release/stage
if [ ! -f "$stage/config.ini" ] && [ -f resources/config.ini ]; then
  cp resources/config.ini "$stage/config.ini"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: the console needs a desktop session (set DISPLAY, or run it under xvfb-run)." >&2
  exit 1
fi
exec "$stage/Kelvane"
