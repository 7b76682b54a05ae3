"""Music of the second kind of factory: warm seventh chords around D minor and F major."""
from soundgen.music import Tune


def score():
    return Tune(
        chords=[["D3", "D4", "F4", "A4", "C5"], ["Bb2", "Bb3", "D4", "F4", "A4"],
                ["F2", "F3", "A3", "C4", "E4"], ["C3", "C4", "E4", "G4", "Bb4"]],
        bpm=76, seed=23, pad_wave="sine", arp_pattern=(0, 2, 1, 3, 0, 2, 1, 3),
        scale=["D5", "E5", "F5", "G5", "A5", "C6", "D6", "E6"]).score()
