#!/usr/bin/env bash
# A ten-minute game played by the bot, exported as a file and as a text, each imported into a
# fresh data folder: the game then starts from the same state in all three folders.
# Usage: save_roundtrip.sh GEARSTACK_BINARY [WORK_DIR]
set -euo pipefail
exe="$1"
work="${2:-$(mktemp -d)}"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
play=(--headless --intro off --ads instant --seed 7)
"$exe" "${play[@]}" --autoplay --seconds 600 --dt 0.1 --data-dir played >/dev/null 2>&1
"$exe" --export-save save.json --data-dir played 2>/dev/null
"$exe" --export-save - --data-dir played >save.txt 2>/dev/null
"$exe" --import-save save.json --data-dir from-file 2>/dev/null
"$exe" --import-save - --data-dir from-text <save.txt 2>/dev/null
echo "save text: $(wc -c <save.txt) characters"
# Every folder is started at the same later moment: each is credited the capped time away and
# its buffs have run out alike, whatever its own leave time.
later=$(($(date +%s) + 7200))
for d in played from-file from-text; do
  "$exe" "${play[@]}" --frames 30 --clock "$later" --data-dir "$d" --dump-state "$d.json" \
    >/dev/null 2>&1
done
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
dumps = {d: json.load(open(f"{work}/{d}.json")) for d in ("played", "from-file", "from-text")}
base = dumps["played"]
assert base["status"] == "Running", base["status"]
assert base["wallet"]["coin"] > 0 and base["playSeconds"] >= 500, (base["wallet"], base["playSeconds"])
def diff(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if path == "" and k == "lastTime":
                continue
            yield from diff(a.get(k), b.get(k), f"{path}.{k}")
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            yield from diff(x, y, f"{path}[{i}]")
    elif a != b:
        yield f"{path}: {a!r} != {b!r}"
bad = 0
for name in ("from-file", "from-text"):
    for line in diff(base, dumps[name]):
        print(f"{name} {line}")
        bad += 1
sys.exit(1 if bad else 0)
PY
echo "the three dumps are equal"
