#!/usr/bin/env bash
# Builds and runs every test. GS_ASAN=1 also runs the suite under Address and UB sanitizers,
# built once with GCC and once with clang (whose checks add float-to-integer and integer
# overflow). GS_WEB=1 also builds the browser version and runs its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh debug
ctest --preset debug -j "$(nproc)" --timeout 600
if [ "${GS_ASAN:-0}" = "1" ]; then
  ./scripts/setup.sh asan
  ctest --preset asan -j "$(nproc)" --timeout 900
  ./scripts/setup.sh asan-clang
  ctest --preset asan-clang -j "$(nproc)" --timeout 900
fi
if [ "${GS_WEB:-0}" = "1" ]; then
  ./scripts/setup.sh web
  node tests/web/run.mjs
fi
