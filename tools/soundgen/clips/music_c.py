"""Music of the third kind of factory: a calm, lower A minor night shift on soft mallets."""
from soundgen.music import Tune


def score():
    return Tune(
        chords=[["A2", "A3", "C4", "E4"], ["F2", "F3", "A3", "C4"], ["C3", "G3", "C4", "E4"],
                ["G2", "G3", "B3", "D4"]],
        bpm=68, seed=37, arp_wave="triangle", arp_pattern=(0, 2, 1, 2, 0, 2, 1, 2),
        arp_rest=0.3, melody_chance=0.45,
        scale=["A4", "C5", "D5", "E5", "G5", "A5", "C6"]).score()
