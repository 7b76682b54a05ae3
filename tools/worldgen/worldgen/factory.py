"""A factory root: the anchors the factory view needs, the gate with its queue and two pads,
and the scenery around the plaza."""
from . import plaza
from .labels import gate_label
from .palette import NEUTRAL, darken, lighten, mix
from .pads import gear_icon, pad, stopwatch_icon
from .scene import ball, box, cast_shadows, casters, cyl, group, node, shadow, shape

N = NEUTRAL


def anchor(name, pos):
    return node(name, pos)


def gate(p):
    """An arch over the head of the queue with a ticket booth beside it."""
    x, _, z = plaza.GATE_HEAD
    gx, dz = plaza.GATE_ARCH_X, plaza.GATE_POST_DZ
    bx, _, bz = plaza.BOOTH_POS
    bw, bh, bd = plaza.BOOTH_SIZE
    parts = [
        shadow(gx, z, 4.2),
        box("PostS", p.deep, (gx, 1.5, z - dz), (0.4, 3.0, 0.4)),
        box("PostN", p.deep, (gx, 1.5, z + dz), (0.4, 3.0, 0.4)),
        box("Lintel", p.main, (gx, 3.15, z), (0.6, 0.5, 2 * dz + 0.6)),
        box("Sign", p.accent, (gx - 0.32, 3.15, z), (0.06, 0.36, 2 * dz - 0.4)),
        box("Turnstile", N["steel"], (gx, 0.5, z - 0.75), (0.3, 1.0, 0.3)),
        box("Bar", N["metal"], (gx - 0.35, 0.85, z - 0.75), (0.7, 0.08, 0.08)),
        shadow(bx, bz, bw + 1.0, name="BoothShadow"),
        box("Booth", p.second, (bx, bh / 2, bz), (bw, bh, bd)),
        box("BoothRoof", p.deep, (bx, bh + 0.15, bz), (bw + 0.4, 0.3, bd + 0.4)),
        box("Window", "#bfe9ff", (bx - bw / 2 - 0.02, bh * 0.6, bz), (0.04, 0.7, bd * 0.66),
            unlit=True),
        ball("Beacon", p.glow, (gx, 3.55, z), 0.3, unlit=True),
    ]
    post = {"type": "CircleCollider", "radius": plaza.GATE_POST_RADIUS}
    solids = [
        node("SolidS", (gx, 0, z - dz), comps=[dict(post)]),
        node("SolidN", (gx, 0, z + dz), comps=[dict(post)]),
        node("SolidBooth", (bx, 0, bz), comps=[{"type": "BoxCollider", "size": [bw, 2, bd]}]),
    ]
    # Lane markings along the queue: flat, so they stop nobody.
    lane = []
    length = plaza.GATE_QUEUE_STEP * (plaza.GATE_QUEUE_LENGTH - 1) + 1.2
    cx = x - length / 2 + 0.6
    for side in (-1, 1):
        lane.append(box("Lane%s" % ("S" if side < 0 else "N"), p.glow,
                        (cx, 0.03, z + side * 0.55), (length, 0.02, 0.09)))
    return group("Gate", casters(parts) + solids + lane)


def tree(name, pos, scale, leaf):
    x, _, z = pos
    return cast_shadows(group(name, [
        shadow(0, 0, 2.2),
        cyl("Trunk", "#8a5a3b", (0, 0, 0), 0.35, 1.0),
        shape("Crown", "Cone", leaf, (0, 1.0 + 1.1, 0), (1.8, 2.2, 1.8)),
        shape("Top", "Cone", lighten(leaf, 0.15), (0, 2.5 + 0.45, 0), (1.2, 1.2, 1.2)),
    ], pos=(x, 0, z), scale=scale))


def scenery(p):
    """Grass beyond the plaza, trees along its sides, arches where robots come and go."""
    w = plaza.PLAZA_MAX_X - plaza.PLAZA_MIN_X
    d = plaza.PLAZA_MAX_Z - plaza.PLAZA_MIN_Z
    cz = (plaza.PLAZA_MAX_Z + plaza.PLAZA_MIN_Z) / 2
    grass = mix("#7cc46b", p.second, 0.12)
    parts = [box("Grass", grass, (0, -0.06, cz), (w + 90, 0.1, d + 90))]
    leaves = [mix("#3f9a4f", p.main, 0.1), "#4fae5c", "#2f8a4a"]
    i = 0
    z = plaza.PLAZA_MIN_Z + 1
    while z < plaza.PLAZA_MAX_Z:
        for side in (-1, 1):
            x = side * (plaza.PLAZA_MAX_X + 2.2 + (i % 3) * 0.8)
            parts.append(tree("Tree%d" % i, (x, 0, z + (i % 2) * 1.7), 0.9 + (i % 3) * 0.15,
                              leaves[i % 3]))
            i += 1
        z += 6.5
    for j, x in enumerate((-12, -6, 0, 6, 12)):
        parts.append(tree("FrontTree%d" % j, (x + 2, 0, plaza.PLAZA_MIN_Z - 3.5), 1.0,
                          leaves[j % 3]))
    for name, (x, _, z) in (("EntranceArch", plaza.ROBOT_BORN), ("ExitArch", plaza.LEAVE_POS)):
        parts.append(cast_shadows(group(name, [
            box("PostW", p.deep, (-1.5, 1.4, 0), (0.35, 2.8, 0.35)),
            box("PostE", p.deep, (1.5, 1.4, 0), (0.35, 2.8, 0.35)),
            box("Top", p.main, (0, 2.95, 0), (3.6, 0.4, 0.5)),
            box("Band", p.glow, (0, 2.95, -0.26), (2.6, 0.16, 0.04), unlit=True),
        ], pos=(x, 0, z - 1.2))))
    return group("MainScene", parts)


# Layers that take no projected shadow: TransparentFX, SceneUI (labels), Water, UI.
SHADOW_IGNORE_LAYERS = 2 | 8 | 16 | 32
SHADOW_CASTER_LAYERS = 1 | 128  # Default and Cash, for a caster pass without command buffers


def shadow_projector():
    """The projected shadow: a square 46 units across seen from high above, leaning a little
    with the sun so that shadows fall beside what casts them and read from the camera."""
    return node("ProjectorShadow", (0, 20, 0), rot=(60, -75, 0), comps=[
        {"type": "Projector", "nearClipPlane": 4, "farClipPlane": 34,
         "ignoreLayers": SHADOW_IGNORE_LAYERS, "strength": 0.7, "softness": 2},
        {"type": "ProjectorShadow", "mProjectorSize": 23, "mRenderTexSize": 2048,
         "mLayerCaster": SHADOW_CASTER_LAYERS, "mLayerIgnoreReceiver": SHADOW_IGNORE_LAYERS},
    ])


def factory_template(name, p, floor_numbers):
    floors = group("Floors", [anchor("Floor_%d" % n, plaza.stage_pos(n)) for n in floor_numbers])
    base = {
        "type": "BaseFactory",
        "mFloors": "Floors",
        "mRobotBornPos": "RobotBornPos",
        "mPersonBornPos": "PersonBornPos",
        "mGatePos": "GatePos",
        "mLeavePos": "LeavePos",
        "mMainScene": "MainScene",
        "mSunBox": {"zenith": p.sky_zenith, "horizon": p.sky_horizon},
    }
    ui = {
        "type": "BaseFactoryUI",
        "mGateMainCoinTxt": "GateMainUI/Panel/Coin",
        "mGateMainInfoTxt": "GateMainUI/Panel/Info",
        "mGateCheckTimeCoinTxt": "GateCheckTimeUI/Panel/Coin",
        "mGateCheckTimeInfoTxt": "GateCheckTimeUI/Panel/Info",
    }
    mx, _, mz = plaza.GATE_MAIN_PAD
    tx, _, tz = plaza.GATE_TIME_PAD
    sun = node("Sun", (0, 10, 0), rot=(50, -30, 0), comps=[
        {"type": "Light", "color": "#fff6e8", "intensity": 0.95, "ambient": p.ambient}])
    return node(name, comps=[base, ui], children=[
        sun,
        shadow_projector(),
        floors,
        anchor("RobotBornPos", plaza.ROBOT_BORN),
        anchor("PersonBornPos", plaza.PERSON_BORN),
        anchor("GatePos", plaza.GATE_HEAD),
        anchor("LeavePos", plaza.LEAVE_POS),
        gate(p),
        pad("GateMainPad", p, "TriggerGateMainLV", gear_icon(p), plaza.GATE_MAIN_PAD),
        pad("GateCheckTimePad", p, "TriggerGateCheckTimeLV", stopwatch_icon(p),
            plaza.GATE_TIME_PAD),
        gate_label("GateMainUI", (mx, 0.1, mz - 1.3), "Gear"),
        gate_label("GateCheckTimeUI", (tx, 0.1, tz - 1.3), "Stopwatch"),
        scenery(p),
    ])
