#!/usr/bin/env python3
"""Kills the game at random moments while the bot plays on one data folder, and restarts it.

After every kill the save must open as a sound SQLite database, nothing may have been set aside
as damaged, and the progress read from the save just before the kill (what the game had
committed) must still be there. Each run gets its own clock, the previous run's clock at the kill
plus a fixed time away, and the time away the next start credits must not include the play time
of the killed run again. Prints one progress line, then the figures:

    scripts/kill_test.py --kills 200 [--binary build/release/gearstack] [--seed 1]
"""
import argparse
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Counters the game only ever raises: lifetime earnings and the stored play time.
PROGRESS_KEYS = ("Mission_Global_TotalEarn", "PlaySeconds")


def read_progress(store: Path):
    """The committed progress, or None while the save does not exist yet."""
    if not store.exists():
        return None
    con = sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=2)
    try:
        rows = dict(con.execute(
            "select key, value from prefs where key in (?, ?)", PROGRESS_KEYS).fetchall())
    finally:
        con.close()
    return tuple(float(rows.get(k, 0) or 0) for k in PROGRESS_KEYS)


def credited_away(log: Path, offset: int):
    """The time away ("passTime N") the run whose log starts at `offset` credited, or None."""
    if not log.exists():
        return None
    with open(log, "rb") as f:
        f.seek(offset)
        found = re.findall(rb"passTime (-?\d+)", f.read())
    return int(found[-1]) if found else None


def integrity(store: Path) -> str:
    con = sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=2)
    try:
        return con.execute("pragma integrity_check").fetchone()[0]
    finally:
        con.close()


def main() -> int:
    here = Path(__file__).resolve().parent.parent
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--binary", default=str(here / "build/release/gearstack"))
    ap.add_argument("--data-dir", help="the data folder (default: a fresh temporary one)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--min-life", type=float, default=0.3, help="shortest run before a kill (s)")
    ap.add_argument("--max-life", type=float, default=2.5, help="longest run before a kill (s)")
    ap.add_argument("--clock", type=int, default=1767225600,
                    help="the first run's clock (Unix seconds); each run moves it on by its game time")
    ap.add_argument("--away", type=int, default=1000,
                    help="seconds between a kill and the next start, on the game's clock")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    data = Path(args.data_dir or tempfile.mkdtemp(prefix="gs-kill-"))
    data.mkdir(parents=True, exist_ok=True)
    store = data / "prefs.sqlite"
    log = data / "game.log"
    game = [args.binary, "--headless", "--autoplay", "--dt", "0.05",
            "--seed", str(args.seed), "--data-dir", str(data), "--log", str(log)]
    corrupt = lost = early_exits = paid_twice = 0
    clock = args.clock
    # A first session that quits normally stores a leave time, as a player's earlier session
    # would; the killed sessions after it are then measured from something.
    seed_seconds = 20
    subprocess.run(game + ["--seconds", str(seed_seconds), "--clock", str(clock)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    # The clock reading the leave time in the save is at least: first the seed's start, then
    # the clock of the last play-time step read before a kill (a step stores it), less a few
    # seconds for the frames before the clock starts and the rounding to whole seconds.
    slack = 5
    leave_at_least = clock
    clock += seed_seconds + args.away
    start_play = (read_progress(store) or (0.0, 0.0))[1]
    first = last = None
    tty = sys.stderr.isatty()
    for k in range(1, args.kills + 1):
        log_start = log.stat().st_size if log.exists() else 0
        proc = subprocess.Popen(game + ["--seconds", "1000000", "--clock", str(clock)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(args.min_life, args.max_life))
        try:
            before = read_progress(store)
        except sqlite3.Error:
            before = None  # a reader may meet a lock; this kill then checks integrity only
        if proc.poll() is not None:
            early_exits += 1
            print(f"kill {k}: the game had already ended (exit {proc.returncode})", file=sys.stderr)
        else:
            proc.send_signal(signal.SIGKILL)
        proc.wait()

        problem = None
        if store.exists():
            verdict = integrity(store)
            if verdict != "ok":
                corrupt += 1
                problem = f"integrity check says {verdict!r}"
        aside = sorted(p.name for p in data.glob("prefs.sqlite.corrupt-*"))
        if aside:
            corrupt += 1
            problem = f"the save was set aside: {aside}"
        after = read_progress(store)
        if before is not None and after is not None and any(a < b for a, b in zip(after, before)):
            lost += 1
            problem = f"progress went back from {before} to {after}"
        away = credited_away(log, log_start)
        if away is not None and away > clock - leave_at_least + slack:
            paid_twice += 1
            problem = (f"the start credited {away} s away, more than the "
                       f"{clock - leave_at_least} s since the last play-time step")
        # The killed run's clock advanced at least by the play time it committed, and its last
        # committed step stored a leave time at least that late.
        played = int(before[1] - start_play) if before is not None else 0
        if played > 0:
            leave_at_least = clock + played
        clock += played + args.away
        start_play = after[1] if after is not None else start_play
        if after is not None:
            first = first or after
            last = after
        if problem:
            print(f"\nkill {k}: {problem}", file=sys.stderr)
        line = (f"kill {k}/{args.kills}: corrupt {corrupt}, progress lost {lost}, "
                f"play time credited again {paid_twice}")
        print(("\r" + line) if tty else line, end="" if tty else "\n", file=sys.stderr, flush=True)
    if tty:
        print(file=sys.stderr)

    print(f"kills: {args.kills}")
    print(f"corrupt stores: {corrupt}")
    print(f"kills that lost committed progress: {lost}")
    print(f"runs that ended before their kill: {early_exits}")
    print(f"starts that credited a killed run's play time as time away: {paid_twice}")
    if first and last:
        print(f"lifetime earnings {first[0]:.0f} -> {last[0]:.0f}, play seconds {first[1]:.0f} -> {last[1]:.0f}")
    if not args.data_dir:
        import shutil
        shutil.rmtree(data, ignore_errors=True)
    grew = first is not None and last is not None and last[0] > first[0]
    ok = (corrupt == 0 and lost == 0 and early_exits == 0 and paid_twice == 0
          and (args.kills < 2 or grew))
    if not grew and args.kills >= 2:
        print("the game made no progress across the kills", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
