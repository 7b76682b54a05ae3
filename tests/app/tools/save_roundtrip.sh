#!/usr/bin/env bash
# A ten-minute game played by the bot, exported as a file and as a text, each imported into a
# fresh data folder: the game then starts from the same state in all three folders. Where a
# display can be made (xvfb-run), the settings panel exports and imports the same save too.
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
cp -r played panel-export  # before the checks below start the played game again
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

# The same save through the settings panel of a window (under Xvfb): EXPORT writes the file
# beside the save, and a fresh game pastes the text with IMPORT and confirms it.
if command -v xvfb-run >/dev/null; then
  win=(--intro off --ads instant --seed 7 --window 540x960)
  cat >export.script <<'SCRIPT'
at 4
tap 92.6% 3.6%   # SETTINGS in the top bar (the game runs well before: a slow machine too)
at 5.5
tap 50% 53.1%    # EXPORT
SCRIPT
  xvfb-run -a "$exe" "${win[@]}" --seconds 6.5 --data-dir panel-export --input-script export.script \
    >panel-export.log 2>&1
  exported=$(ls panel-export/gearstack-save-*.json)
  python3 - "$exported" save.json <<'PY'
import json, sys
a, b = (json.load(open(p))["entries"] for p in sys.argv[1:])
for e in (a, b):
    e.pop("LastTime", None)
# The window ran a few seconds of its own before exporting: only what those seconds move may
# differ (time, coins the robots paid); every key is there.
assert set(a) == set(b), set(a) ^ set(b)
PY
  cat >import.script <<'SCRIPT'
at 4
clipboard save.txt
tap 92.6% 3.6%   # SETTINGS
at 5.5
tap 50% 60.4%    # IMPORT: the clipboard's text
at 7
tap 33.3% 70.3%  # REPLACE on the confirmation
SCRIPT
  # The game that imports quits for it and starts again from the imported save; that one plays
  # eight seconds and writes its state.
  xvfb-run -a "$exe" "${win[@]}" --seconds 8 --data-dir from-panel --input-script import.script \
    --dump-state from-panel.json >panel-import.log 2>&1
  grep -q "Importing a save of" panel-import.log
  grep -q "The imported save" panel-import.log
  ls from-panel/prefs.sqlite.before-import-* >/dev/null
  python3 - played.json from-panel.json <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
# Eight seconds of play move coins and counters; the progress itself is the played game's.
assert b["status"] == "Running", b["status"]
assert b["playSeconds"] == a["playSeconds"], (a["playSeconds"], b["playSeconds"])
assert b["currentFactory"] == a["currentFactory"]
assert b["wallet"]["diamond"] == a["wallet"]["diamond"]
assert b["wallet"]["coin"] >= a["wallet"]["coin"] * 0.5, (a["wallet"], b["wallet"])
key = lambda d: [[(f["floorNum"], f["state"], f["level"]) for f in fac["floors"]] for fac in d["factories"]]
assert key(a) == key(b), (key(a), key(b))
assert [r["level"] for r in a["research"]] == [r["level"] for r in b["research"]]
assert [m["missionId"] for m in a["missions"]["slots"]] == [m["missionId"] for m in b["missions"]["slots"]]
PY
  echo "the settings panel exported the save and imported its text"
fi

