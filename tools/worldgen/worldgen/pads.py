"""Pads: flat rounded squares on the ground; standing on one pays into what it sells."""
from . import plaza
from .palette import NEUTRAL
from .scene import box, cyl, group, node


def rounded_square(name, color, size, y, height, r=0.3):
    parts = [
        box(name + "X", color, (0, y + height / 2, 0), (size, height, size - 2 * r)),
        box(name + "Z", color, (0, y + height / 2, 0), (size - 2 * r, height, size)),
    ]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(cyl("%s%d" % (name, i), color, (x * (size / 2 - r), y, z * (size / 2 - r)),
                         2 * r, height))
    return parts


def coin_icon():
    return [
        cyl("Coin", NEUTRAL["coin"], (0, 0.1, 0), 0.95, 0.07),
        cyl("CoinFace", "#f0a818", (0, 0.17, 0), 0.62, 0.02),
    ]


def gear_icon(p):
    teeth = [box("Tooth%d" % i, p.accent, (0, 0.13, 0), (1.2, 0.06, 0.24), rot=(0, 30 * i, 0))
             for i in range(6)]
    return teeth + [
        cyl("Gear", p.accent, (0, 0.1, 0), 0.95, 0.07),
        cyl("GearHole", p.trim, (0, 0.17, 0), 0.36, 0.02),
    ]


def stopwatch_icon(p):
    return [
        cyl("Dial", NEUTRAL["white"], (0, 0.1, 0), 1.0, 0.07),
        cyl("Bezel", p.accent, (0, 0.09, 0), 1.12, 0.06),
        box("Crown", p.accent, (0, 0.12, 0.64), (0.22, 0.06, 0.2)),
        box("HandLong", NEUTRAL["dark"], (0, 0.18, 0.17), (0.07, 0.02, 0.38)),
        box("HandShort", NEUTRAL["dark"], (0.12, 0.18, 0), (0.26, 0.02, 0.07)),
    ]


def pad(name, p, tag, icon, pos):
    s = plaza.PAD_SIZE
    view = rounded_square("Edge", p.deep, s, 0, 0.08)
    view += [
        box("Face", p.trim, (0, 0.05, 0), (s - 0.24, 0.08, s - 0.24)),
        cyl("Ring", p.main, (0, 0.08, 0), 1.6, 0.02),
        cyl("RingInner", p.trim, (0, 0.09, 0), 1.38, 0.02),
    ] + icon
    collider = {"type": "BoxCollider", "isTrigger": True, "size": [s, 1, s]}
    return node(name, pos, tag=tag, comps=[collider], children=[group("View", view)])
