#!/usr/bin/env bash
# Builds (installing what is missing) and starts the game. Extra arguments go to gearstack.
# Without a display (no X11 or Wayland, e.g. over ssh) the bot plays an hour headless instead,
# with a progress line, so the command still shows the game running.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the bot plays headless" >&2
  echo "play: an hour of game time instead — run under a desktop to play yourself" >&2
  exec ./build/release/gearstack --headless --autoplay --dt 0.05 --seconds 3600 --progress "$@"
fi
exec ./build/release/gearstack "$@"
