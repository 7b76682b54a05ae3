#!/usr/bin/env python3
"""Leaves a game alone for an hour of game time and tells whether a frame costs more at the end.

    scripts/idle_hour.py [--save DIR] [--minutes 60] [--dt 0.05] [--windowed]
                         [--binary build/release/gearstack]

Nobody touches the game: no bot, no input, so cash piles lie where they drop. Without --save the
game is a fresh install; with it, a copy of that data folder (the save of a `gearstack
simulate` run, say, for a full factory) is played on, with the clock 40 days after the
simulations' start, so the start credits its offline time as the game does. Headless by default (logic
at 1 / dt Hz as fast as the machine goes); --windowed draws every frame in a real window under
Xvfb with the same fixed steps.

The game's progress line (`--progress-every 0.1`: ten a wall second) gives the game time, the
scene's objects and the wall time a frame took since the line before; the resident memory is
read from /proc at each line. Printed: the wall time per frame over the game
minute starting at minute 5 and at minute `--minutes` - 2, their ratio, and the resident memory
and scene objects at both. Exits 1 when the late frame costs more than --tolerance percent above
the early one.
"""
import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from progress_reading import read_progress, rss_kib


def at_minute(samples, minute):
    """(us a frame, RSS, objects) over the game minute from `minute`: the lines within it, else
    the first line after its start."""
    lo, hi = minute * 60, (minute + 1) * 60
    inside = [s for s in samples if lo < s[0] <= hi] or [s for s in samples if s[0] > lo][:1]
    if not inside:
        return 0.0, 0, 0
    cost = sum(s[3] for s in inside) / len(inside)
    return cost, inside[-1][1], inside[-1][2]


def main():
    here = Path(__file__).resolve().parent.parent
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--save", help="a data folder to play on (copied; default: a fresh install)")
    ap.add_argument("--minutes", type=int, default=60)
    ap.add_argument("--dt", type=float, default=0.05, help="seconds of game time a frame")
    ap.add_argument("--windowed", action="store_true", help="a real window under Xvfb")
    ap.add_argument("--binary", default=str(here / "build/release/gearstack"))
    ap.add_argument("--tolerance", type=float, default=20.0,
                    help="allowed growth of the frame cost, %%")
    args = ap.parse_args()
    if args.minutes < 8:
        ap.error("--minutes must be at least 8")

    work = Path(tempfile.mkdtemp(prefix="gs-idle-"))
    data = work / "data"
    clock = 1798761600  # 2027-01-01 00:00 UTC, as the simulations start
    if args.save:
        shutil.copytree(args.save, data)
        clock += 40 * 86400  # after any simulated month
    else:
        data.mkdir()
    seconds = args.minutes * 60
    cmd = [args.binary, "--intro", "off", "--dt", str(args.dt), "--seconds", str(seconds),
           "--clock", str(clock), "--progress-every", "0.1", "--data-dir", str(data),
           "--log", str(work / "game.log")]
    if args.windowed:
        # A screenshot run steps the game by --dt per drawn frame; the picture is taken at the end.
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + cmd + [
            "--window", "540x960", "--screenshot", str(work / "end.png"), "--at",
            str(seconds - 1)]
    else:
        cmd.insert(1, "--headless")
    proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    game_pid = proc.pid
    samples = []  # (game s, RSS KiB, objects, us a frame)
    for line in proc.stderr:
        progress = read_progress(line)
        if not progress:
            continue
        if args.windowed and game_pid == proc.pid:
            # xvfb-run starts the game as a child of its shell: find it once.
            found = subprocess.run(["pgrep", "-n", "-f", str(data)], capture_output=True,
                                   text=True).stdout.split()
            game_pid = int(found[0]) if found else proc.pid
        t, objects, frame = progress
        if frame is None:
            continue
        samples.append((t, rss_kib(game_pid) or 0, objects, frame))
        print(f"\ridle: game {t / 60:5.1f} of {args.minutes} min", end="", file=sys.stderr,
              flush=True)
    code = proc.wait()
    print(file=sys.stderr)
    if code != 0 or len(samples) < 2:
        print(f"idle: the game ended with exit code {code}; files in {work}", file=sys.stderr)
        return 2

    early, late = 5, args.minutes - 2
    e_cost, e_rss, e_obj = at_minute(samples, early)
    l_cost, l_rss, l_obj = at_minute(samples, late)
    growth = 100 * (l_cost - e_cost) / e_cost if e_cost else 0
    kind = "windowed" if args.windowed else "headless"
    print(f"{kind}, {'save ' + args.save if args.save else 'fresh install'}, "
          f"{args.minutes} min at {1 / args.dt:g} Hz")
    for name, minute, cost, rss, obj in (("early", early, e_cost, e_rss, e_obj),
                                         ("late", late, l_cost, l_rss, l_obj)):
        print(f"minute {minute:3d} ({name}): {cost:9.1f} us a frame, "
              f"resident {rss:,} KiB, {obj} objects")
    print(f"frame cost {growth:+.1f} %, resident memory "
          f"{100 * (l_rss - e_rss) / e_rss if e_rss else 0:+.1f} %, peak "
          f"{max(s[1] for s in samples):,} KiB")
    shutil.rmtree(work, ignore_errors=True)
    return 0 if growth <= args.tolerance else 1


if __name__ == "__main__":
    sys.exit(main())
