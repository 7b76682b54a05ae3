"""The wheel spins: ratchet clicks that slow down as the wheel does (about four seconds)."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-7)
    t, gap = 0.0, 0.035
    while t < 4.0:
        s.noise(t, 0.012, vol=0.4, band=(1500, 5000))
        s.tone(t, 1400.0, 0.02, wave="triangle", vol=0.25, attack=0.001)
        t += gap
        gap *= 1.075
    return s
