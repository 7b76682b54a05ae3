"""The wheel's prize: a bright rising arpeggio into a held major chord."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-3, reverb=(50, 50, 60), finish=("lowpass", 5000))
    for i, note in enumerate(["C5", "E5", "G5", "C6"]):
        s.tone(i * 0.09, note, 0.25, wave="pluck", vol=0.45)
    s.chord(0.36, ["C5", "E5", "G5", "C6"], 1.1, wave="triangle", vol=0.14, attack=0.01,
            release=0.8)
    s.chord(0.36, ["E6", "G6"], 0.9, wave="sine", vol=0.18, attack=0.004)
    return s
