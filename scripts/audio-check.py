#!/usr/bin/env python3
"""Checks by ear-free measurement that the game is heard when the log says it plays a sound.

Runs the windowed game under Xvfb with SDL's disk audio driver (everything the mixer outputs
goes to a raw file, in real time), the bot playing, then compares with sox the loudness just
after each logged "PlaySound <name>" of the checked names with a quiet moment nearby where
the log shows no sound (the music alone).

  scripts/audio-check.py [--seconds 100] [--out DIR] [--names cash_pickup,purchase]
  scripts/audio-check.py --out DIR --no-run      # measure a previous run again

Exits 1 when fewer than 80% of the checked sounds stand out by at least 6 dB.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

RATE, CHANNELS = 44100, 2  # the mixer's output format (SDL2_mixer's defaults)
WINDOW = 0.2  # seconds measured from each moment
MIN_RISE_DB = 6.0
LINE = re.compile(r"^\[(\d+):(\d+):(\d+)\.(\d+)\] \[\w+\] (.*)$")
PLAY = re.compile(r"^PlaySound (\S+) \(output at ([\d.]+) s\)")


def read_log(path):
    """[(seconds into the recording, sound name)] of the last time the mixer opened. Each
    played sound is logged with the mixer's own position, so the recording's clock and the
    log's agree however the disk driver's pace drifts from the wall clock."""
    opened, sounds = False, []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.match(line.rstrip("\n"))
            if not m:
                continue
            text = m.group(5)
            if text.startswith("Audio: playing through"):
                opened, sounds = True, []  # a reopened mixer starts the file again
            elif opened and (play := PLAY.match(text)):
                sounds.append((float(play.group(2)), play.group(1)))
    if not opened:
        raise SystemExit("audio-check: the log shows no opened mixer (was SDL's disk driver "
                         "available?)")
    return sounds


def rms_db(wav, at, length=WINDOW):
    """RMS level in dB of [at, at + length] of the file, measured by sox."""
    out = subprocess.run(["sox", wav, "-n", "trim", f"{max(at, 0):.3f}", f"{length:.3f}",
                          "remix", "1,2", "stats"], capture_output=True, text=True)
    for line in out.stderr.splitlines():
        if line.startswith("RMS lev dB"):
            value = line.split()[-1]
            return float("-inf") if value == "-inf" else float(value)
    return float("-inf")


def clip_lengths(sound_dir):
    """Seconds each built clip lasts, by name; a missing folder gives none."""
    lengths = {}
    if os.path.isdir(sound_dir):
        for f in os.listdir(sound_dir):
            if f.endswith(".ogg"):
                out = subprocess.run(["soxi", "-D", os.path.join(sound_dir, f)],
                                     capture_output=True, text=True)
                if out.returncode == 0:
                    lengths[f[:-4]] = float(out.stdout)
    return lengths


def quiet_moment(at, sounds, lengths):
    """A window start shortly before `at` that no logged sound reaches into (the music
    alone), or None."""
    candidate = at - 0.3
    while candidate > at - 5.0:
        if candidate > 0.5 and all(
                t + lengths.get(name, 0.6) < candidate or t > candidate + WINDOW + 0.05
                for t, name in sounds):
            return candidate
        candidate -= 0.05
    return None


def run_game(args, raw, log):
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    for f in (raw, log):
        if os.path.exists(f):
            os.remove(f)
    shutil.rmtree(os.path.join(args.out, "data"), ignore_errors=True)  # a fresh save each run
    cmd = ["xvfb-run", "-a", args.game, "--autoplay", "--intro", "off", "--seconds",
           str(args.seconds), "--log", log, "--data-dir", os.path.join(args.out, "data")]
    print("audio-check: playing", args.seconds, "s with the disk audio driver ...", flush=True)
    with open(os.path.join(args.out, "console.txt"), "w") as console:
        subprocess.run(cmd, env=env, stdout=console, stderr=subprocess.STDOUT, check=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--seconds", type=float, default=100)
    p.add_argument("--out", default="/tmp/gearstack-audio-check")
    p.add_argument("--game", default=os.path.join(root, "build/debug/gearstack"))
    p.add_argument("--names", default="cash_pickup,purchase")
    p.add_argument("--no-run", action="store_true", help="measure the files already in --out")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    raw, log, wav = (os.path.join(args.out, n) for n in ("audio.raw", "log.txt", "audio.wav"))
    if not args.no_run:
        run_game(args, raw, log)
    subprocess.run(["sox", "-t", "raw", "-e", "signed", "-b", "16", "-c", str(CHANNELS), "-r",
                    str(RATE), raw, wav], check=True)
    duration = os.path.getsize(raw) / (RATE * CHANNELS * 2)
    sounds = read_log(log)
    lengths = clip_lengths(os.path.join(os.path.dirname(args.game), "sounds", "Sound"))
    names = set(args.names.split(","))
    print(f"audio-check: {duration:.1f} s of audio, {len(sounds)} sounds in the log")
    print(f"{'at (s)':>8}  {'sound':<14}{'then (dB)':>10}{'quiet (dB)':>11}{'rise':>7}")
    checked = heard = 0
    controls = []  # the same measure between two quiet moments: how much the music alone moves
    for at, name in sounds:
        if name not in names or at + WINDOW > duration:
            continue
        quiet = quiet_moment(at, sounds, lengths)
        if quiet is None:
            continue
        then, before = rms_db(wav, at), rms_db(wav, quiet)
        rise = then - before
        if (control := quiet_moment(quiet, sounds, lengths)) is not None:
            controls.append(abs(before - rms_db(wav, control)))
        checked += 1
        heard += rise >= MIN_RISE_DB
        mark = "" if rise >= MIN_RISE_DB else "   <- not heard"
        print(f"{at:8.2f}  {name:<14}{then:10.1f}{before:11.1f}{rise:7.1f}{mark}")
    if checked == 0:
        print("audio-check: none of", ",".join(sorted(names)), "was played; play longer")
        return 1
    if controls:
        print(f"audio-check: between two quiet moments the level moves by "
              f"{sum(controls) / len(controls):.1f} dB on average")
    print(f"audio-check: {heard} of {checked} sounds stand out by {MIN_RISE_DB:.0f} dB or more")
    return 0 if heard >= 0.8 * checked else 1


if __name__ == "__main__":
    sys.exit(main())
