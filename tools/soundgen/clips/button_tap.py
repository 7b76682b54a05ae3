"""A button tap: a short, soft wooden pop that falls in pitch."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-9)
    s.tone(0.0, 900.0, 0.05, wave="sine", to=480.0, vol=0.7, attack=0.001)
    s.noise(0.0, 0.008, vol=0.2, band=(1000, 3000))
    return s
