"""An achievement or mission collected: a sparkling chime, four bells up a G major chord."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-4, reverb=(45, 40, 50))
    for i, note in enumerate(["G5", "B5", "D6", "G6"]):
        s.tone(i * 0.05, note, 0.6, wave="sine", vol=0.35, attack=0.003)
        s.tone(i * 0.05, note, 0.15, wave="triangle", vol=0.1, attack=0.002)
    s.tone(0.2, "D7", 0.45, wave="sine", vol=0.12, attack=0.01, effects=("tremolo", 18, 60))
    return s
