"""The machines a stage shows, built from primitives at a slot on the platform (local origin on
the platform's top). `s` scales a machine, `power` (0..1) speeds up what turns and brightens
what glows, so the same machine reads livelier on a higher level."""
import math

from .palette import NEUTRAL, lighten, darken
from .scene import ball, box, cyl, group, node, shadow, shape, spinner, bobber, mesh

N = NEUTRAL


def press(p, s, power):
    return [
        shadow(0, 0, 2.0 * s),
        box("Bed", p.deep, (0, 0.15 * s, 0), (1.5 * s, 0.3 * s, 1.2 * s)),
        box("PostL", p.main, (-0.6 * s, 0.95 * s, 0), (0.22 * s, 1.3 * s, 0.5 * s)),
        box("PostR", p.main, (0.6 * s, 0.95 * s, 0), (0.22 * s, 1.3 * s, 0.5 * s)),
        box("Beam", p.main, (0, 1.7 * s, 0), (1.5 * s, 0.3 * s, 0.6 * s)),
        group("Ram", [cyl("Piston", N["metal"], (0, -0.55 * s, 0), 0.28 * s, 0.55 * s),
                      box("Plate", p.accent, (0, -0.62 * s, 0), (0.8 * s, 0.1 * s, 0.6 * s))],
              pos=(0, 1.55 * s, 0), comps=[bobber(0.22 * s, 1.6 - 0.9 * power)]),
    ]


def mixer(p, s, power):
    return [
        shadow(0, 0, 1.9 * s),
        cyl("Tank", p.second, (0, 0, 0), 1.3 * s, 1.3 * s),
        cyl("Band", p.deep, (0, 0.5 * s, 0), 1.36 * s, 0.22 * s),
        shape("Lid", "Cone", p.main, (0, 1.5 * s, 0), (1.35 * s, 0.45 * s, 1.35 * s)),
        group("Paddle", [box("Blade", p.accent, (0, 0, 0), (1.1 * s, 0.08 * s, 0.16 * s)),
                         cyl("Hub", N["steel"], (0, -0.1 * s, 0), 0.2 * s, 0.3 * s)],
              pos=(0, 1.85 * s, 0), comps=[spinner(60 + 300 * power)]),
    ]


def furnace(p, s, power, glow):
    return [
        shadow(0, 0, 2.0 * s),
        box("Body", p.deep, (0, 0.65 * s, 0), (1.5 * s, 1.3 * s, 1.2 * s)),
        box("Roof", p.main, (0, 1.38 * s, 0), (1.65 * s, 0.16 * s, 1.35 * s)),
        box("Mouth", glow, (0, 0.5 * s, -0.61 * s), (0.8 * s, 0.5 * s, 0.04), unlit=True),
        cyl("Flue", N["steel"], (0.45 * s, 1.45 * s, 0.25 * s), 0.3 * s, 0.7 * s),
    ]


def turbine(p, s, power):
    blades = [group("Arm%d" % i, [box("Blade", p.second, (0, 0.45 * s, 0),
                                      (0.22 * s, 0.9 * s, 0.06))], rot=(0, 0, 120 * i))
              for i in range(3)]
    rotor = group("Rotor", blades + [ball("Hub", p.accent, (0, 0, 0), 0.3 * s)],
                  pos=(0, 1.7 * s, -0.3 * s), comps=[spinner(-(90 + 420 * power), (0, 0, 1))])
    return [
        shadow(0, 0, 1.6 * s),
        cyl("Mast", N["steel"], (0, 0, 0), 0.26 * s, 1.7 * s),
        ball("Housing", p.main, (0, 1.7 * s, 0), 0.55 * s),
        rotor,
    ]


def arm(p, s, power):
    swing = group("Swing", [
        box("Lower", p.main, (0, 0.55 * s, 0.1 * s), (0.28 * s, 1.0 * s, 0.28 * s), rot=(15, 0, 0)),
        ball("Elbow", N["steel"], (0, 1.05 * s, 0.22 * s), 0.36 * s),
        box("Upper", p.second, (0, 1.05 * s, -0.28 * s), (0.24 * s, 0.24 * s, 1.0 * s)),
        box("Claw", p.accent, (0, 0.92 * s, -0.8 * s), (0.4 * s, 0.3 * s, 0.16 * s)),
    ], pos=(0, 0.3 * s, 0), comps=[spinner(40 + 160 * power)])
    return [
        shadow(0, 0, 1.7 * s),
        cyl("Base", p.deep, (0, 0, 0), 0.9 * s, 0.3 * s),
        swing,
    ]


def reactor(p, s, power, glow):
    posts = [box("Post%d" % i, N["steel"], (x * 0.55 * s, 0.8 * s, z * 0.55 * s),
                 (0.12 * s, 1.6 * s, 0.12 * s))
             for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return [shadow(0, 0, 1.8 * s),
            cyl("Base", p.deep, (0, 0, 0), 1.4 * s, 0.25 * s)] + posts + [
            box("Cap", p.main, (0, 1.65 * s, 0), (1.3 * s, 0.14 * s, 1.3 * s)),
            group("Core", [ball("Orb", glow, (0, 0, 0), 0.7 * s, unlit=True)],
                  pos=(0, 0.9 * s, 0), comps=[bobber(0.12 * s, 2.2 - 1.2 * power)]),
            group("Ring", [shape("Halo", "Cylinder", p.accent, (0, 0, 0),
                                 (1.0 * s, 0.03, 1.0 * s))],
                  pos=(0, 0.9 * s, 0), rot=(20, 0, 0), comps=[spinner(50 + 250 * power)]),
    ]


def chimney(p, height, smoke):
    # A busy chimney (two puffs and more) wears a lit band.
    lit = smoke >= 2
    parts = [
        shadow(0, 0, 1.2),
        cyl("Stack", p.deep, (0, 0, 0), 0.6, height),
        cyl("Band", p.glow if lit else p.trim, (0, height * 0.6, 0), 0.64, 0.14, unlit=lit),
        cyl("Cap", N["dark"], (0, height, 0), 0.74, 0.16),
    ]
    for i in range(smoke):
        d = 0.42 + 0.14 * i
        parts.append(group("Puff%d" % i, [ball("Smoke", "#f4f4f4c8", (0, 0, 0), d)],
                           pos=(0.08 * i, height + 0.45 + 0.5 * i, 0),
                           comps=[bobber(0.18, 2.4 - 0.3 * i, 0.33 * i)]))
    return parts


def conveyor(p, length, crates, power):
    parts = [
        shadow(0, 0, length * 0.6),
        box("Belt", N["rubber"], (0, 0.32, 0), (length, 0.14, 0.7)),
        box("Frame", N["steel"], (0, 0.17, 0), (length + 0.1, 0.18, 0.74)),
        cyl("RollerL", N["metal"], (-length / 2, 0.32, 0), 0.26, 0.4, rot=(90, 0, 0)),
        cyl("RollerR", N["metal"], (length / 2, 0.32, 0), 0.26, 0.4, rot=(90, 0, 0)),
    ]
    for i in range(crates):
        x = -length / 2 + (i + 0.5) * length / crates
        parts.append(box("Crate%d" % i, p.accent, (x, 0.58, 0), (0.36, 0.36, 0.36),
                         rot=(0, 10 * i, 0)))
    return parts


def gear(p, d, power):
    teeth = [box("Tooth%d" % i, p.second, (0, 0, 0), (d * 1.18, 0.16, 0.2), rot=(0, 60 * i, 0))
             for i in range(3)]
    wheel = group("Wheel", [cyl("Disc", p.main, (0, -0.08, 0), d, 0.16)] + teeth + [
        cyl("Axle", N["steel"], (0, -0.12, 0), d * 0.25, 0.24)],
        pos=(0, d * 0.62 + 0.1, 0), rot=(90, 0, 0), comps=[spinner(45 + 240 * power)])
    return [
        shadow(0, 0, d * 1.1),
        box("Stand", N["steel"], (0, (d * 0.62 + 0.1) / 2, 0.12), (0.18, d * 0.62 + 0.1, 0.18)),
        wheel,
    ]


def lamp(p, height, glow, lit=True):
    bulb = glow if lit else darken(p.trim, 0.25)
    return [
        cyl("Post", N["dark"], (0, 0, 0), 0.12, height),
        ball("Bulb", bulb, (0, height + 0.1, 0), 0.3, unlit=lit),
    ]


def crate_stack(p, count):
    spots = [(0, 0.22, 0), (0.46, 0.22, 0.06), (0.23, 0.66, 0.03), (-0.4, 0.22, 0.1)]
    return [shadow(0, 0, 1.3)] + [
        box("Crate%d" % i, p.accent if i % 2 == 0 else lighten(p.accent, 0.35), pos,
            (0.44, 0.44, 0.44), rot=(0, 12 * i, 0))
        for i, pos in enumerate(spots[:count])]


def rim_lights(p, radius, top, glow, count=10):
    """A ring of bulbs along the platform's edge."""
    parts = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        parts.append(ball("Bulb%d" % i, glow if i % 2 == 0 else p.accent,
                          (math.sin(a) * (radius - 0.18), top + 0.08, math.cos(a) * (radius - 0.18)),
                          0.2, unlit=True))
    return parts


def glow_inlay(p, radius, top, glow):
    """A glowing ring set into the platform's top: the stage at its best."""
    return [
        shape("Inlay", "Cylinder", glow, (0, top + 0.004, 0), (radius * 2 - 0.7, 0.006,
                                                             radius * 2 - 0.7), unlit=True),
        shape("InlayInner", "Cylinder", lighten(p.second, 0.15), (0, top + 0.008, 0),
              (radius * 2 - 1.1, 0.006, radius * 2 - 1.1)),
    ]


def crown(p, glow):
    return [
        group("Halo", [shape("Ring", "Cylinder", glow, (0, 0, 0), (1.6, 0.05, 1.6), unlit=True),
                       ball("Gem", p.accent, (0, 0.35, 0), 0.45, unlit=True)],
              comps=[spinner(90), bobber(0.15, 2.0)]),
    ]
