"""A window opening: a soft rising swoosh ending on a light pop."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-8, reverb=(25, 60, 30))
    s.noise(0.0, 0.2, vol=0.25, attack=0.12, release=0.08, band=(600, 3000))
    s.tone(0.0, 320.0, 0.16, wave="sine", to=760.0, vol=0.35, attack=0.06, release=0.06)
    s.tone(0.15, "E6", 0.09, wave="sine", vol=0.35, attack=0.002)
    return s
