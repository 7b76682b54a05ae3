#!/usr/bin/env python3
"""Plays a day of game time headless with the bot and watches memory, pools and the log.

    scripts/soak.py [--hours 24] [--binary build/release/gearstack] [--out DIR]

The game runs at 20 Hz logic with `--progress`, whose line gives the game time once a wall
second; the resident memory of the process is read from /proc at each line. At the end it
prints the peak resident memory of the first and of the last game hour, the scene objects and
pooled objects of the final state dump, and the size of the log with its rotated part. Exits 1
when the last hour's peak is more than --tolerance percent above the first hour's.
"""
import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

GAME_TIME = re.compile(r"^game (?:(\d+):)?(\d+):(\d+)")


def rss_kib(pid: int):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def main() -> int:
    here = Path(__file__).resolve().parent.parent
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hours", type=float, default=24)
    ap.add_argument("--binary", default=str(here / "build/release/gearstack"))
    ap.add_argument("--out", help="folder for the save, the log and the dump (default: temporary)")
    ap.add_argument("--tolerance", type=float, default=5.0, help="allowed growth of peak memory, %%")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    out = Path(args.out or tempfile.mkdtemp(prefix="gs-soak-"))
    out.mkdir(parents=True, exist_ok=True)
    log = out / "soak.log"
    for old in (log, Path(str(log) + ".1")):
        old.unlink(missing_ok=True)
    dump = out / "end.json"
    seconds = args.hours * 3600
    cmd = [args.binary, "--headless", "--autoplay", "--dt", "0.05", "--seconds", str(seconds),
           "--seed", str(args.seed), "--progress", "--data-dir", str(out / "save"),
           "--log", str(log), "--dump-state", str(dump)]
    proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    samples = []  # (game seconds, RSS KiB)
    for line in proc.stderr:
        m = GAME_TIME.match(line)
        if not m:
            continue
        t = int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + int(m.group(3))
        rss = rss_kib(proc.pid)
        if rss is not None:
            samples.append((t, rss))
        share = 100 * t / seconds if seconds else 100
        print(f"\rsoak: game {t / 3600:5.2f} h of {args.hours:g} h ({share:3.0f}%), "
              f"resident {rss or 0:,} KiB", end="", file=sys.stderr, flush=True)
    code = proc.wait()
    print(file=sys.stderr)
    if code != 0 or not samples:
        print(f"soak: the game ended with exit code {code}", file=sys.stderr)
        return 1

    hour = min(3600.0, seconds / 4)
    first = [r for t, r in samples if t <= hour]
    last = [r for t, r in samples if t >= samples[-1][0] - hour]
    first_peak, last_peak = max(first or [0]), max(last or [0])
    growth = 100.0 * (last_peak - first_peak) / first_peak if first_peak else 0.0
    state = json.loads(dump.read_text()) if dump.exists() else {}
    scene = state.get("scene") or {}
    pools = scene.get("pools") or {}
    log_bytes = sum(p.stat().st_size for p in (log, Path(str(log) + ".1")) if p.exists())

    print(f"game time: {args.hours:g} h, wall samples: {len(samples)}")
    print(f"peak resident memory, first {hour / 3600:g} h: {first_peak:,} KiB")
    print(f"peak resident memory, last {hour / 3600:g} h: {last_peak:,} KiB ({growth:+.1f} %)")
    print(f"scene objects at the end: {scene.get('objects', '?')}, pooled: {sum(pools.values())} "
          f"in {len(pools)} pools, robots: {len(scene.get('robots', []))}, "
          f"cash piles: {scene.get('cashPiles', '?')}")
    print(f"log with its rotated part: {log_bytes / 1048576:.1f} MiB")
    if not args.out:
        import shutil
        shutil.rmtree(out, ignore_errors=True)
    return 0 if growth <= args.tolerance else 1


if __name__ == "__main__":
    sys.exit(main())
