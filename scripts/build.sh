#!/usr/bin/env bash
# Configures and builds into build/<name> (default: build/release). Extra arguments go to cmake.
# KELVANE_TARGET=<target> builds that target alone (with what it needs); by default everything.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:-release}"; shift || true
cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
cmake --build "build/$name" -j"$(nproc)" ${KELVANE_TARGET:+--target "$KELVANE_TARGET"}
