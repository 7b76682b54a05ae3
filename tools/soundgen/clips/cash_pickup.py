"""A cash pile picked up: two bright, quick coin blips, the second higher."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-5, reverb=(20, 60, 30))
    s.tone(0.00, "E6", 0.09, wave="sine", vol=0.6, attack=0.003)
    s.tone(0.00, "E7", 0.05, wave="sine", vol=0.15, attack=0.002)
    s.tone(0.065, "B6", 0.16, wave="sine", vol=0.7, attack=0.003)
    s.tone(0.065, "B7", 0.08, wave="sine", vol=0.15, attack=0.002)
    return s
