#!/usr/bin/env python3
"""Plays a day of game time headless with the bot and watches memory, pools and the log.

    scripts/soak.py [--hours 24] [--binary build/release/gearstack] [--out DIR]

The game runs at 20 Hz logic with `--progress`, whose line gives the game time and the number
of scene objects once a wall second; the resident memory of the process is read from /proc at
each line, and every sample goes to OUT/memory.csv. At the end it prints the peak resident
memory of the first and of the last game hour, the same for the first hour after the scene
stopped growing (the factory fills up with robots and floors for a few hours, and memory rightly
follows it), the scene objects and pooled objects of the final state dump, and the size of the
log with its rotated part. Exits 1 when, once the scene is full, the last hour's peak is more
than --tolerance percent above that first full hour's.
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from progress_reading import read_progress, rss_kib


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
    samples = []  # (game seconds, RSS KiB, scene objects)
    for line in proc.stderr:
        progress = read_progress(line)
        if not progress:
            continue
        t, objects, _ = progress
        rss = rss_kib(proc.pid)
        if rss is not None:
            samples.append((t, rss, objects))
        share = 100 * t / seconds if seconds else 100
        print(f"\rsoak: game {t / 3600:5.2f} h of {args.hours:g} h ({share:3.0f}%), "
              f"resident {rss or 0:,} KiB", end="", file=sys.stderr, flush=True)
    code = proc.wait()
    print(file=sys.stderr)
    if code != 0 or not samples:
        print(f"soak: the game ended with exit code {code}", file=sys.stderr)
        return 1

    with open(out / "memory.csv", "w") as f:
        f.write("game_s,rss_kib,objects\n")
        for t, r, o in samples:
            f.write(f"{t},{r},{o}\n")

    hour = min(3600.0, seconds / 4)

    def peak(lo, hi):
        return max([r for t, r, _ in samples if lo <= t <= hi] or [0])

    def growth(a, b):
        return 100.0 * (b - a) / a if a else 0.0

    end = samples[-1][0]
    first_peak, last_peak = peak(0, hour), peak(end - hour, end)
    # Full: the first moment the scene holds 99 % of the objects it ends with.
    final_objects = samples[-1][2]
    full_at = next((t for t, _, o in samples if o >= 0.99 * final_objects), 0)
    full_peak = peak(full_at, full_at + hour)
    steady_growth = growth(full_peak, last_peak)
    state = json.loads(dump.read_text()) if dump.exists() else {}
    scene = state.get("scene") or {}
    pools = scene.get("pools") or {}
    log_bytes = sum(p.stat().st_size for p in (log, Path(str(log) + ".1")) if p.exists())

    print(f"game time: {args.hours:g} h, wall samples: {len(samples)}")
    print(f"peak resident memory, first {hour / 3600:g} h: {first_peak:,} KiB")
    print(f"peak resident memory, last {hour / 3600:g} h: {last_peak:,} KiB "
          f"({growth(first_peak, last_peak):+.1f} %)")
    print(f"scene full ({final_objects} objects) from {full_at / 3600:.2f} h; peak of the hour "
          f"after: {full_peak:,} KiB, last hour {steady_growth:+.1f} % on it")
    print(f"scene objects at the end: {scene.get('objects', '?')}, pooled: {sum(pools.values())} "
          f"in {len(pools)} pools, robots: {len(scene.get('robots', []))}, "
          f"cash piles: {scene.get('cashPiles', '?')}")
    print(f"log with its rotated part: {log_bytes / 1048576:.1f} MiB")
    if args.out:
        print(f"samples: {out / 'memory.csv'}")
    else:
        import shutil
        shutil.rmtree(out, ignore_errors=True)
    return 0 if steady_growth <= args.tolerance else 1


if __name__ == "__main__":
    sys.exit(main())
