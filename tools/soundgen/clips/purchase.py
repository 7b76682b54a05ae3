"""A purchase completed (a floor opened or levelled, a gate attribute up): a full, warm major
chord strummed upwards with a bell on top."""
from soundgen.score import Score


def score():
    s = Score(peak_db=-3, reverb=(45, 50, 60), finish=("lowpass", 5000))
    s.chord(0.0, ["C4", "G4", "C5", "E5", "G5"], 0.9, spread=0.025, wave="pluck", vol=0.35)
    s.chord(0.0, ["C4", "E4", "G4"], 0.7, wave="triangle", vol=0.12, attack=0.02)
    s.tone(0.11, "C6", 0.8, wave="sine", vol=0.35, attack=0.004)
    s.tone(0.11, "G6", 0.4, wave="sine", vol=0.08, attack=0.004)
    return s
