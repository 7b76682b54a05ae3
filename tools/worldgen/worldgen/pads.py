"""Pads: flat rounded squares on the ground; standing on one pays into what it sells."""
import math

from . import plaza
from .palette import NEUTRAL
from .scene import ball, bobber, box, cyl, group, node, spinner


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


PRESTIGE = {"edge": "#4a2a86", "face": "#2e1a57", "ring": "#ffd23f", "star": "#ffcc33",
            "spark": "#fff1a8"}


def star_icon():
    """Five arms around a hub, in gold: the mark of a prestige."""
    arms = [box("Arm%d" % i, PRESTIGE["star"], (0, 0.12, 0), (0.26, 0.06, 1.1),
                rot=(0, 72 * i, 0)) for i in range(5)]
    return arms + [cyl("Hub", PRESTIGE["star"], (0, 0.1, 0), 0.5, 0.08),
                   cyl("HubFace", "#f0a818", (0, 0.18, 0), 0.3, 0.02)]


def beacon():
    """A gold post at the back of the pad with a turning star on top and sparks circling the
    pad's foot, so a prestige on offer is seen from across the plaza."""
    arms = []
    for i in range(5):
        a = math.radians(72 * i)
        arms.append(box("Arm%d" % i, PRESTIGE["star"], (0.28 * math.sin(a), 0.28 * math.cos(a), 0),
                        (0.22, 0.58, 0.12), rot=(0, 0, -72 * i), unlit=True))
    sparks = [ball("Spark%d" % i, PRESTIGE["spark"], (x, 0.5, z), 0.16, unlit=True)
              for i, (x, z) in enumerate(((0.95, 0), (-0.95, 0), (0, 0.95), (0, -0.95)))]
    return [
        group("Beacon", [
            cyl("Post", PRESTIGE["ring"], (0, 0, 0), 0.14, 1.7, unlit=True),
            group("Star", [group("Turn", arms, comps=[spinner(70)])], pos=(0, 2.1, 0),
                  comps=[bobber(0.15, 1.8)]),
        ], pos=(0, 0, 0.8)),
        group("Sparks", sparks, comps=[spinner(90)]),
    ]


def prestige_pad(name, tag, pos):
    """The pad of a level-10 floor that sells a prestige: royal purple and gold in every world,
    a star for its icon and a beacon above it. It takes the place of the floor's own pad."""
    s = plaza.PAD_SIZE
    view = rounded_square("Edge", PRESTIGE["edge"], s, 0, 0.08)
    view += [
        box("Face", PRESTIGE["face"], (0, 0.05, 0), (s - 0.24, 0.08, s - 0.24)),
        cyl("Ring", PRESTIGE["ring"], (0, 0.08, 0), 1.7, 0.02),
        cyl("RingInner", PRESTIGE["face"], (0, 0.09, 0), 1.44, 0.02),
    ] + star_icon() + beacon()
    collider = {"type": "BoxCollider", "isTrigger": True, "size": [s, 1, s]}
    return node(name, pos, tag=tag, comps=[collider], children=[group("View", view)],
                active=False)
