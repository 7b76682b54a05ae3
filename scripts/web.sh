#!/usr/bin/env bash
# Builds the browser version into build/web (index.html, gearstack.js/.wasm/.data) and serves it
# on this machine: http://127.0.0.1:8080/ by default. Options: --port N, --build-only.
# The page takes the game's options as its query: /?autoplay&ads=instant&seed=7&intro=off
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift 2
      ;;
    --port=*) port="${1#--port=}"; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (--port N, --build-only)" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port expects a number, got '$port'" >&2; exit 2 ;;
esac
./scripts/setup.sh web
[ "$serve" = 1 ] || exit 0
exec node tests/web/serve.mjs build/web --port "$port"
