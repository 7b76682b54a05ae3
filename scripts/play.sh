#!/usr/bin/env bash
# Builds (installing what is missing) and starts the game. Extra arguments go to gearstack.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh release
exec ./build/release/gearstack "$@"
