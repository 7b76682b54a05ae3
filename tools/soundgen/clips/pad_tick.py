"""One instalment paid on a pad: a soft, short tick that does not tire five times a second."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-14)
    s.tone(0.0, "G6", 0.035, wave="sine", vol=0.6, attack=0.001)
    s.noise(0.0, 0.012, vol=0.3, band=(2500, 6000))
    return s
