"""A floor template: the show stage of one floor of one world, with its eleven levels, the
unlocked lights, the buying pad and the two labels above it."""
from . import machines as m
from . import plaza
from .labels import locked_label, prestige_label, unlocked_label
from .pads import coin_icon, pad, prestige_pad
from .palette import LOCKED, NEUTRAL, darken, lighten, mix
from .scene import box, cast_shadows, casters, cyl, group, node, shadow, shape

TOP = 0.5  # height of the platform's top, where machines stand
FRAME_HEIGHT, FRAME_X, FRAME_Z = 2.9, 2.65, 1.95  # the gantry at the back of the stage

# Slots on the platform (x, z): tall things stand at the back, so the front ones stay visible.
SLOTS = {
    "centre": (0.0, 0.25),
    "left": (-1.7, 0.45),
    "right": (1.7, 0.45),
    "front": (0.0, -1.75),
    "back_left": (-1.85, 1.75),
    "back_right": (1.85, 1.75),
    "front_left": (-1.95, -1.05),
    "front_right": (1.95, -1.05),
}

MAIN_KINDS = ["press", "mixer", "furnace", "turbine", "arm", "reactor"]


def kinds_for_floor(n):
    """Each stage of a world has its own pair of machines."""
    main = MAIN_KINDS[(n - 1) % len(MAIN_KINDS)]
    second = MAIN_KINDS[(n + 2) % len(MAIN_KINDS)]
    return main, second


def recipe(n, level):
    """Slot -> (kind, size, extra) for a level; every level adds or grows something."""
    main, second = kinds_for_floor(n)
    r = {}
    if level >= 1:
        r["centre"] = (main, 0.8)
    if level >= 2:
        r["centre"] = (main, 0.95)
        r["front"] = ("conveyor", 2.3, 0)
    if level >= 3:
        r["back_left"] = ("chimney", 1.4, 0)
    if level >= 4:
        r["right"] = (second, 0.75)
    if level >= 5:
        r["left"] = ("gear", 0.8)
        r["front"] = ("conveyor", 2.3, 2)
    if level >= 6:
        r["centre"] = (main, 1.1)
        r["back_left"] = ("chimney", 2.2, 1)
    if level >= 7:
        r["right"] = (second, 0.95)
        r["back_right"] = ("chimney", 1.7, 1)
        r["front_left"] = ("crates", 2)
    if level >= 8:
        r["left"] = ("gear", 1.1)
        r["back_left"] = ("chimney", 2.7, 2)
        r["front"] = ("conveyor", 2.3, 3)
        r["front_right"] = ("crates", 3)
    if level >= 9:
        r["centre"] = (main, 1.22)
        r["rim"] = ("neon",)
        r["back_right"] = ("chimney", 2.4, 2)
    if level >= 10:
        r["crown"] = ("crown",)
        r["inlay"] = ("inlay",)
        r["front_left"] = ("crates", 4)
        r["back_left"] = ("chimney", 3.1, 3)
    return r


# How each machine kind is built from its recipe arguments.
BUILDERS = {
    "press": lambda p, a, power, glow: m.press(p, a[0], power),
    "mixer": lambda p, a, power, glow: m.mixer(p, a[0], power),
    "furnace": lambda p, a, power, glow: m.furnace(p, a[0], power, glow),
    "turbine": lambda p, a, power, glow: m.turbine(p, a[0], power),
    "arm": lambda p, a, power, glow: m.arm(p, a[0], power),
    "reactor": lambda p, a, power, glow: m.reactor(p, a[0], power, glow),
    "chimney": lambda p, a, power, glow: m.chimney(p, a[0], a[1]),
    "conveyor": lambda p, a, power, glow: m.conveyor(p, a[0], a[1], power),
    "gear": lambda p, a, power, glow: m.gear(p, a[0], power),
    "crates": lambda p, a, power, glow: m.crate_stack(p, a[0]),
}


def level_node(p, n, level):
    """The machines of one level; each level child holds its whole set."""
    power = level / 10
    # Glow warms up with the level: dim at first, bright and saturated at the top.
    glow = mix(darken(p.glow, 0.35), p.glow, min(1.0, 0.25 + power))
    children = []
    for slot, part in recipe(n, level).items():
        kind, args = part[0], part[1:]
        if kind == "neon":
            children.append(group("RimLights", m.rim_lights(p, plaza.STAGE_RADIUS, TOP, p.glow)))
            continue
        if kind == "crown":
            children.append(cast_shadows(group("Crown", m.crown(p, p.glow),
                                               pos=(0, TOP + 2.9, 0.25))))
            continue
        if kind == "inlay":
            children.append(group("Inlay", m.glow_inlay(p, plaza.STAGE_RADIUS, TOP, p.glow)))
            continue
        x, z = SLOTS[slot]
        name = "%s_%s" % (kind.capitalize(), "".join(w.capitalize() for w in slot.split("_")))
        children.append(cast_shadows(group(name, BUILDERS[kind](p, args, power, glow),
                                           pos=(x, TOP, z))))
    return group("Level_%d" % level, children, active=False)


def platform(colors, name):
    r = plaza.STAGE_RADIUS
    return [
        shadow(0, 0, r * 2 + 1.6, name=name + "Shadow"),
        cyl(name, colors["main"], (0, 0, 0), r * 2, TOP - 0.08),
        cyl(name + "Top", colors["second"], (0, TOP - 0.08, 0), r * 2 - 0.5, 0.08),
        cyl(name + "Rim", colors["deep"], (0, 0, 0), r * 2 + 0.2, 0.16),
    ]


def frame(colors, lit, glow):
    """The gantry at the back of the stage; its lamps are the stage's lights."""
    h, x, z = FRAME_HEIGHT, FRAME_X, FRAME_Z
    parts = [
        box("PostL", colors["deep"], (-x, TOP + h / 2, z), (0.3, h, 0.3)),
        box("PostR", colors["deep"], (x, TOP + h / 2, z), (0.3, h, 0.3)),
        box("Beam", colors["main"], (0, TOP + h, z), (2 * x + 0.5, 0.36, 0.4)),
    ]
    for i in range(5):
        lx = -x + 0.5 + i * (2 * x - 1) / 4
        parts.append(shape("Lamp%d" % i, "Sphere", glow if lit else colors["trim"],
                           (lx, TOP + h - 0.3, z - 0.1), 0.26, unlit=lit))
    return casters(parts)


def stage_lights(p):
    colors = {"main": p.main, "second": p.second, "deep": p.deep, "trim": p.trim}
    parts = platform(colors, "Platform") + frame(colors, True, p.glow)
    for side in (-1, 1):
        parts.append(cast_shadows(group("FrontLamp%s" % ("L" if side < 0 else "R"),
                                        m.lamp(p, 1.2, p.glow),
                                        pos=(side * (plaza.STAGE_RADIUS - 0.3), TOP, -1.5))))
    return group("Level_Unlocked", parts, active=False)


def locked_stage(p):
    parts = platform(LOCKED, "Platform") + frame(LOCKED, False, None)
    # Markers of a site still to be bought.
    for i, (x, z) in enumerate(((-1.2, -0.6), (1.3, 0.4), (0.1, 1.4))):
        parts.append(cast_shadows(shape("Cone%d" % i, "Cone", "#e9a23b" if i != 1 else "#d9d9d9",
                                        (x, TOP + 0.3, z), (0.4, 0.6, 0.4))))
    return group("Level_0", parts, active=False)


def floor_template(name, p, n):
    label_at = (0, 0.35, plaza.PAD_OFFSET_Z - 1.75)
    base = {
        "type": "BaseFloor",
        "mScaledLockedView": "Models/Pad/View",
        "mModels": "Models",
        "mBaseFloorUnlockedUI": "UnlockedUI",
        "mBaseFlooLockedUI": "LockedUI",
        "mBaseFloorPrestigeUI": "PrestigeUI",
        "mFloorPad": "Models/Pad",
        "mPrestigePad": "Models/PrestigePad",
        "mScaledPrestigeView": "Models/PrestigePad/View",
    }
    solid = node("Solid", comps=[{"type": "CircleCollider", "radius": plaza.STAGE_RADIUS + 0.1}])
    levels = [locked_stage(p)] + [level_node(p, n, k) for k in range(1, 11)] + [stage_lights(p)]
    # The level children sit right under the root: the new-floor window's preview shows level 1
    # with the surroundings (mModels: the pad) hidden.
    return node(name, comps=[base], children=levels + [
        group("Models", [pad("Pad", p, "TriggerFloor", coin_icon(),
                                          (0, 0, plaza.PAD_OFFSET_Z)),
                         prestige_pad("PrestigePad", "TriggerFloorPrestige",
                                      (0, 0, plaza.PAD_OFFSET_Z))]),
        solid,
        locked_label("LockedUI", label_at),
        unlocked_label("UnlockedUI", label_at),
        prestige_label("PrestigeUI", label_at),
    ])
