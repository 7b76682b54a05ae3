"""Colour families: one per factory type, shifted a little per world so that two worlds of the
same type still look like different places."""
import colorsys


def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, round(c * 255))) for c in rgb)


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def hue_shift(c, degrees):
    h, l, s = colorsys.rgb_to_hls(*hex_to_rgb(c))
    return rgb_to_hex(colorsys.hls_to_rgb((h + degrees / 360) % 1, l, s))


# The family of each factory type: main, second and deep tones of the stages, the trim, and the
# one accent colour the machines add.
FAMILIES = {
    "A": {"main": "#f28a2e", "second": "#ffb85c", "deep": "#c4561c", "trim": "#fff1dc",
          "accent": "#3f7fd8", "glow": "#ffe066"},
    "B": {"main": "#1fb5a0", "second": "#7fe3c6", "deep": "#117a6c", "trim": "#e6fff7",
          "accent": "#ffc94a", "glow": "#b8fff0"},
    "C": {"main": "#9a5bd6", "second": "#f27bb8", "deep": "#62379a", "trim": "#fbe9ff",
          "accent": "#42d7f5", "glow": "#ffb3e6"},
}

# Greys of a stage that is not bought yet.
LOCKED = {"main": "#9ea3ab", "second": "#b9bdc4", "deep": "#7b8089", "trim": "#d5d8dd"}

NEUTRAL = {"metal": "#c9d1d9", "steel": "#7d858f", "dark": "#3f454e", "rubber": "#2e3238",
           "white": "#f5f5f2", "cash": "#3cb96b", "cash_band": "#a8e8b8", "coin": "#ffcc33"}


class Palette:
    """The colours of one world."""

    def __init__(self, factory_type, world):
        family = FAMILIES[factory_type]
        # Worlds of the same type differ by a small hue turn (world 4 is a deeper amber than
        # world 1, world 5 a greener mint than world 2).
        shift = {1: 0, 2: 0, 3: 0, 4: -9, 5: 12}.get(world, 0)
        self.type = factory_type
        self.world = world
        for key, value in family.items():
            setattr(self, key, hue_shift(value, shift) if key != "trim" else value)
        # Each world has its own sky, tinted by its family.
        self.sky_zenith = mix("#5b8fd6", self.main, 0.18)
        self.sky_horizon = mix("#e4eef6", self.second, 0.22)
        self.ambient = mix("#5a6170", self.main, 0.08)
        self.ground = mix(self.deep, "#b8b2a6", 0.82)
        self.walkway = mix(self.second, "#efe6d2", 0.8)
        self.paving = mix(self.second, "#f4efe4", 0.72)
