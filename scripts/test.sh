#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds and runs every test, then builds and runs
# them again under AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer, and
# once more built by clang under UndefinedBehaviorSanitizer with its dynamic type check (a fault
# that one compiler's code happens to survive fails with the other).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format.sh --check
export QT_QPA_PLATFORM=offscreen
# Every build treats a compiler warning as an error.
bash scripts/build.sh release -DKELVANE_WERROR=ON
(cd build/release && ctest --output-on-failure -j"$(nproc)" --timeout 300)
# The sanitizer run reports leaks too (tests/lsan.supp lists what the libraries leave at exit).
bash scripts/build.sh asan -DKELVANE_WERROR=ON -DKELVANE_SANITIZE=ON -DKELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build/asan && ctest --output-on-failure -j"$(nproc)" --timeout 600)
# clang, UndefinedBehaviorSanitizer alone (vptr included); any finding ends the program with a failure.
bash scripts/build.sh clang -DCMAKE_CXX_COMPILER=clang++ -DKELVANE_WERROR=ON -DKELVANE_SANITIZE=undefined -DKELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build/clang && ctest --output-on-failure -j"$(nproc)" --timeout 600)
