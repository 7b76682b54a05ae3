"""Background loops: a soft pad, a round bass, a plucked arpeggio and a sparse bell melody over
a chord progression. Nothing is loud or sharp and the melody is different in every pass of the
progression, so the loop can run for an hour without wearing on the ear."""
import random

from soundgen.score import Score, midi


class Tune:
    def __init__(self, chords, bpm, bars_per_chord=2, passes=3, seed=1, scale=None,
                 pad_wave="triangle", arp_wave="pluck", arp_pattern=(0, 1, 2, 1, 3, 2, 1, 2),
                 arp_rest=0.2, melody_every=2, melody_chance=0.55, peak_db=-15.0):
        """chords: one list of note names per chord, lowest first (the first is the root).
        passes: how often the progression runs in one loop; each pass gets its own melody.
        scale: note names the melody walks on (default: the tones of every chord)."""
        self.chords = chords
        self.beat = 60.0 / bpm
        self.bars_per_chord = bars_per_chord
        self.passes = passes
        self.seed = seed
        self.scale = scale
        self.pad_wave = pad_wave
        self.arp_wave = arp_wave
        self.arp_pattern = arp_pattern
        self.arp_rest = arp_rest
        self.melody_every = melody_every
        self.melody_chance = melody_chance
        self.peak_db = peak_db

    def score(self):
        chord_len = 4 * self.beat * self.bars_per_chord
        length = chord_len * len(self.chords) * self.passes
        s = Score(length=length, loop=True, peak_db=self.peak_db, reverb=(60, 60, 80),
                  finish=("lowpass", 5000), quality=3)
        rng = random.Random(self.seed)
        scale = sorted({midi(n) + 12 for c in self.chords for n in c[1:]}) \
            if self.scale is None else [midi(n) for n in self.scale]
        step = len(scale) // 2
        for p in range(self.passes):
            for c, chord in enumerate(self.chords):
                t0 = (p * len(self.chords) + c) * chord_len
                self._pad(s, t0, chord_len, chord)
                self._bass(s, t0, chord)
                self._arp(s, t0, chord, rng, octave_up=(p % 2 == 1))
                step = self._melody(s, t0, chord_len, chord, scale, rng, step)
        return s

    def _pad(self, s, t0, chord_len, chord):
        # Each chord swells in and overlaps the next, so the harmony never drops out.
        for note in chord[1:]:
            s.tone(t0, note, chord_len + 1.2, wave=self.pad_wave, vol=0.07, attack=1.0,
                   release=1.6)

    def _bass(self, s, t0, chord):
        root = midi(chord[0])
        for bar in range(self.bars_per_chord):
            t = t0 + bar * 4 * self.beat
            s.tone(t, root, 3.5 * self.beat, wave="sine", vol=0.32, attack=0.03,
                   release=2.0 * self.beat)
            s.tone(t + 2.5 * self.beat, root + 7, 1.2 * self.beat, wave="sine", vol=0.14,
                   attack=0.03)

    def _arp(self, s, t0, chord, rng, octave_up):
        tones = [midi(n) + (12 if octave_up else 0) for n in chord[1:]]
        eighth = self.beat / 2
        for bar in range(self.bars_per_chord):
            for i, k in enumerate(self.arp_pattern):
                if rng.random() < self.arp_rest:
                    continue
                t = t0 + bar * 4 * self.beat + i * eighth
                vol = 0.16 if i % 2 == 0 else 0.11  # the off-beats lean back
                s.tone(t, tones[k % len(tones)], eighth * 2.5, wave=self.arp_wave, vol=vol)

    def _melody(self, s, t0, chord_len, chord, scale, rng, step):
        chord_pcs = {midi(n) % 12 for n in chord[1:]}
        t = t0
        while t < t0 + chord_len - 0.01:
            if rng.random() < self.melody_chance:
                step = max(0, min(len(scale) - 1, step + rng.choice((-2, -1, -1, 1, 1, 2))))
                note = scale[step]
                # On the chord's first beat the melody lands on a chord tone.
                if t == t0 and note % 12 not in chord_pcs:
                    note = min((n for n in scale if n % 12 in chord_pcs),
                               key=lambda n: abs(n - note))
                s.tone(t, note, self.beat * 2.5, wave="sine", vol=0.13, attack=0.01)
                s.tone(t, note + 12, self.beat * 0.8, wave="sine", vol=0.03, attack=0.01)
            t += self.melody_every * self.beat
        return step
