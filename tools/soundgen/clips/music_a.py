"""Music of the first kind of factory: a bright, easy C major walk (I-vi-IV-V)."""
from soundgen.music import Tune


def score():
    return Tune(
        chords=[["C3", "C4", "E4", "G4"], ["A2", "A3", "C4", "E4"], ["F2", "F3", "A3", "C4"],
                ["G2", "G3", "B3", "D4"]],
        bpm=84, seed=11).score()
