"""A reward credited while the coins fly to the counter: a cascade of coin blips climbing a
pentatonic scale."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-4, reverb=(30, 50, 40))
    for i, note in enumerate(["G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]):
        s.tone(i * 0.055, note, 0.14, wave="sine", vol=0.45, attack=0.002)
        s.tone(i * 0.055, note, 0.06, wave="triangle", vol=0.12, attack=0.002)
    s.tone(0.44, "C7", 0.35, wave="sine", vol=0.3, attack=0.003)
    return s
