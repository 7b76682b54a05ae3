#!/usr/bin/env bash
# Builds and runs every test. GS_ASAN=1 also runs the suite under Address and UB sanitizers,
# built once with GCC and once with clang (whose checks add float-to-integer and integer
# overflow). Then the browser version is built (its libraries once per clone) and its tests run
# in headless Chromium; GS_WEB=0 skips that.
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
if [ "${GS_WEB:-1}" != "0" ]; then
  ./scripts/setup.sh web
  node tests/web/run.mjs
fi
