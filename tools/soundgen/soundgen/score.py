"""A score: timed tones and noises rendered with sox into one mono clip.

Every event becomes one small sox synthesis; the events are summed in one float buffer,
finished (reverb, filters, level) and encoded as Ogg Vorbis. In a looping score what rings past
the end is folded onto the start, and the reverb runs over two periods of which the second is
kept, so the tails of the end ring on into the start and the loop has no seam.
"""
import array
import os
import shutil
import subprocess
import tempfile

RATE = 44100

_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C5', 'F#3', 'Bb4' -> MIDI note number (A4 = 69)."""
    letter, rest = name[0].upper(), name[1:]
    semis = _NAMES[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def freq(pitch):
    """A note name, a MIDI number or a frequency in Hz (a float) -> Hz."""
    if isinstance(pitch, str):
        pitch = midi(pitch)
    if isinstance(pitch, int):
        return 440.0 * 2 ** ((pitch - 69) / 12)
    return float(pitch)


class Score:
    def __init__(self, length=None, loop=False, peak_db=-6.0, reverb=None, finish=(),
                 quality=4):
        """length: seconds (required for a loop; otherwise the longest event decides).
        reverb: sox reverb arguments, e.g. (40, 50, 70) for reverberance, damping, room size.
        finish: further sox effects for the mixed clip, e.g. ("lowpass", 6000)."""
        self.length = length
        self.loop = loop
        self.peak_db = peak_db
        self.reverb = reverb
        self.finish = list(finish)
        self.quality = quality
        self.events = []  # (start, duration, sox synth arguments, effects)

    def tone(self, t, pitch, dur, wave="sine", vol=0.5, attack=0.005, release=None, to=None,
             effects=()):
        """A tone starting at t seconds. release: fade-out length (default: all of it after the
        attack, a plucked decay). to: a pitch to glide to over the tone."""
        f0 = freq(pitch)
        sweep = f"{f0:.3f}" if to is None else f"{f0:.3f}-{freq(to):.3f}"
        self._add(t, dur, [wave, sweep], vol, attack, release, effects)

    def noise(self, t, dur, color="pinknoise", vol=0.3, attack=0.002, release=None,
              band=None, effects=()):
        """A noise burst; band=(low, high) in Hz band-limits it."""
        fx = list(effects)
        if band:
            fx = ["sinc", f"{band[0]}-{band[1]}"] + fx
        self._add(t, dur, [color], vol, attack, release, fx)

    def chord(self, t, pitches, dur, spread=0.0, **kw):
        """Several tones, each `spread` seconds after the one before."""
        for i, p in enumerate(pitches):
            self.tone(t + i * spread, p, dur, **kw)

    def _add(self, t, dur, synth, vol, attack, release, effects):
        if dur <= 0:
            raise ValueError("an event needs a positive duration")
        release = dur - attack if release is None else release
        attack = min(attack, dur)
        release = max(0.0, min(release, dur - attack))
        fx = ["fade", "q", f"{attack:.4f}", f"{dur:.4f}", f"{release:.4f}", "vol", f"{vol:.4f}"]
        self.events.append((float(t), float(dur), synth, fx + [str(e) for e in effects]))

    # ---- rendering -----------------------------------------------------------------------

    def render(self, out_path):
        if not self.events:
            raise ValueError("an empty score")
        if self.loop and not self.length:
            raise ValueError("a loop needs its length")
        work = tempfile.mkdtemp(prefix="soundgen-")
        try:
            self._render(work, out_path)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def _render(self, work, out_path):
        dry = self._mix_dry(work)
        effects = []
        if self.loop:
            # Two periods through the reverb, the second kept: its start holds the tails of
            # the end, as it will when the clip plays on repeat.
            effects += ["repeat", "1"]
        elif self.reverb:
            effects += ["pad", "0", "0.8"]  # room for the tail
        if self.reverb:
            effects += ["reverb"] + [str(v) for v in self.reverb]
        effects += [str(e) for e in self.finish]
        if self.loop:
            effects += ["trim", f"{self.length:.4f}", f"{self.length:.4f}"]
        effects += ["norm", f"{self.peak_db:.2f}"]
        if not self.loop:
            # Trailing near-silence costs voices and bytes; at -70 dB the cut is inaudible.
            effects += ["reverse", "silence", "1", "0.005", "-70d", "reverse"]
        finished = os.path.join(work, "final.wav")
        _sox(["-D"] + _RAW + [dry, "-b", "16", finished] + effects)
        os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
        tmp_out = out_path + ".tmp.ogg"
        _sox([finished, "-C", str(self.quality), tmp_out])
        os.replace(tmp_out, out_path)

    def _mix_dry(self, work):
        """Sums every event at its start into one float buffer. A loop's events that ring past
        its end are folded back onto its start."""
        end = max(start + dur for start, dur, _, _ in self.events)
        total = self.length if self.length else end
        size = int(round(total * RATE)) + (0 if self.loop else 1)
        buffer = array.array("f", bytes(4 * size))
        part = os.path.join(work, "part.raw")
        for start, dur, synth, fx in self.events:
            _sox(["-n", "-r", str(RATE), "-c", "1"] + _RAW + [part, "synth", f"{dur:.4f}"] +
                 synth + fx)
            samples = array.array("f")
            with open(part, "rb") as f:
                samples.frombytes(f.read())
            offset = int(round(start * RATE))
            for i, v in enumerate(samples):
                j = offset + i
                if j >= size:
                    if not self.loop:
                        break
                    j %= size
                buffer[j] += v
        dry = os.path.join(work, "dry.raw")
        with open(dry, "wb") as f:
            buffer.tofile(f)
        return dry


_RAW = ["-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", "1"]


def _sox(args):
    # A fixed seed (-R) for the noise, and no dither in the final pass (-D), keep the output
    # the same on every build.
    cmd = ["sox", "-R", "--no-show-progress"] + args
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"sox failed ({' '.join(cmd)}): {result.stderr.strip()}")
