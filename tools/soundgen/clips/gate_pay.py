"""A robot pays at the gate: a small register click and one round bell, lighter than a pick-up
because robots pass all the time."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-10, reverb=(20, 60, 30))
    s.noise(0.0, 0.018, vol=0.5, band=(1800, 4500))
    s.noise(0.035, 0.014, vol=0.35, band=(1500, 3500))
    s.tone(0.04, "D6", 0.25, wave="triangle", vol=0.5, attack=0.003)
    s.tone(0.04, "A6", 0.12, wave="sine", vol=0.12, attack=0.003)
    return s
