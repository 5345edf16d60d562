#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds and runs every test, then builds and runs
# them again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format.sh --check
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh release
(cd build/release && ctest --output-on-failure -j"$(nproc)" --timeout 300)
bash scripts/build.sh asan -DKELVANE_SANITIZE=ON -DKELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build/asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$(nproc)" --timeout 600)
