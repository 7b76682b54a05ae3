"""The avatar, the cash pile a robot drops, and the two effect templates."""
from .labels import COIN_YELLOW, SCENE_UI_LAYER, rect, text
from .palette import NEUTRAL, lighten, darken
from .scene import ball, box, cast_shadows, cyl, group, node, shape, vec

CASH_LAYER = 7

SUIT = "#2f6fe0"
HELMET = "#ffd23f"
SKIN = "#f5f5f2"
VISOR = "#38e0ff"


def player():
    """A foreman: bigger than a robot, a blue suit and a yellow hard hat read on every plaza."""
    body = group("Body", [
        box("LegL", darken(SUIT, 0.35), (-0.2, 0.35, 0), (0.26, 0.7, 0.3)),
        box("LegR", darken(SUIT, 0.35), (0.2, 0.35, 0), (0.26, 0.7, 0.3)),
        shape("Torso", "Capsule", SUIT, (0, 1.15, 0), (0.78, 0.45, 0.6)),
        box("Belt", "#2a2f3a", (0, 0.86, 0), (0.8, 0.12, 0.62)),
        box("Pack", darken(SUIT, 0.2), (0, 1.2, -0.36), (0.5, 0.6, 0.2)),
        box("ArmL", SUIT, (-0.5, 1.15, 0), (0.18, 0.6, 0.22), rot=(0, 0, 10)),
        box("ArmR", SUIT, (0.5, 1.15, 0), (0.18, 0.6, 0.22), rot=(0, 0, -10)),
        ball("Head", SKIN, (0, 1.85, 0), 0.62),
        box("Visor", VISOR, (0, 1.86, 0.27), (0.42, 0.14, 0.1), unlit=True),
        shape("Helmet", "Sphere", HELMET, (0, 2.02, 0), (0.72, 0.42, 0.72)),
        box("Brim", HELMET, (0, 1.98, 0.3), (0.6, 0.06, 0.26)),
    ], comps=[{"type": "WalkerMotion", "bob": 0.14, "stepRate": 3.2, "lean": 10}])
    comps = [
        {"type": "Animator", "parameters": {"AnimType": 0}},
        {"type": "CharacterController", "radius": 0.45, "height": 2.2},
        {"type": "Person", "mAnimator": "", "mCharacterController": "", "mSpeed": 5},
    ]
    # The character controller is also the trigger volume: it reports the pads it stands on and
    # the piles it walks into.
    return node("player", tag="Player", comps=comps, children=[cast_shadows(body)])


def cash_note(name, pos, rot):
    return group(name, [
        box("Note", NEUTRAL["cash"], (0, 0, 0), (0.62, 0.07, 0.32)),
        box("Band", NEUTRAL["cash_band"], (0, 0.005, 0), (0.16, 0.075, 0.33)),
    ], pos=pos, rot=rot)


def cash_note_parts(pos, rot):
    """A banknote as the parts of a merged mesh: the note and its paper band."""
    note = {"mesh": "Box", "color": NEUTRAL["cash"], "scale": vec((0.62, 0.07, 0.32))}
    band = {"mesh": "Box", "color": NEUTRAL["cash_band"], "position": vec((0, 0.005, 0)),
            "scale": vec((0.16, 0.075, 0.33))}
    return {"position": vec(pos), "rotation": vec(rot), "parts": [note, band]}


def cash_pile(name):
    """Four banknotes in a loose stack. Piles are never merged and may lie about by the
    thousand, so each is one object: its notes are one merged mesh, one renderer."""
    notes = [cash_note_parts((dx, 0.06 + 0.075 * i, dz), (0, yaw, 0))
             for i, (dx, dz, yaw) in enumerate(((0, 0, 0), (0.03, -0.02, 14), (-0.02, 0.03, -9),
                                                (0.02, 0.01, 25)))]
    return cast_shadows(node(name, tag="Cash", layer=CASH_LAYER, comps=[
        {"type": "BaseFloorCash"},
        {"type": "CircleCollider", "radius": 0.6, "isTrigger": True},
        {"type": "MeshRenderer", "mesh": {"parts": notes}},
    ]))


def flying_cash():
    """One banknote of the stream that flies from the coin counter into a pad."""
    return node("Cash", comps=[{"type": "FxCashProxy"}], children=[
        cash_note("Note", (0, 0, 0), (20, 30, 0))], scale=1.4)


def coin_fly_text():
    """The "+12.3K" that rises over a gate or a pile."""
    return node("CoinFlyTxt", layer=SCENE_UI_LAYER, comps=[
        rect((360, 90)),
        {"type": "Canvas", "renderMode": "WorldSpace", "worldScale": 0.008},
        {"type": "FxEarnProxy"},
    ], children=[node("Text (TMP)", comps=[rect((0, 0), (0, 0), anchor_max=(1, 1)),
                                     text("+0", 64, COIN_YELLOW)])])


ROBOT_SHELLS = ["#ff8a5c", "#5cc8ff", "#9be36b", "#c98bff"]
ROBOT_TRIM = "#f4f1ea"
ROBOT_RADIUS = 0.35


def robot_shell(i, color):
    """One body colour: a round belly, a dome, a face plate with two friendly eyes."""
    return group("Shell_%d" % i, [
        ball("Belly", color, (0, 0.5, 0), 0.72),
        shape("Dome", "Sphere", lighten(color, 0.25), (0, 0.86, 0), (0.56, 0.42, 0.56)),
        shape("Face", "Sphere", ROBOT_TRIM, (0, 0.78, 0.16), (0.42, 0.3, 0.3)),
        ball("EyeL", "#26303f", (-0.09, 0.8, 0.3), 0.09, unlit=True),
        ball("EyeR", "#26303f", (0.09, 0.8, 0.3), 0.09, unlit=True),
        box("Mouth", "#ff6f91", (0, 0.72, 0.3), (0.1, 0.03, 0.02), unlit=True),
        cyl("Antenna", darken(color, 0.3), (0, 1.12, 0), 0.04, 0.2),
        ball("Tip", "#ffe066", (0, 1.24, 0), 0.11, unlit=True),
        ball("HandL", lighten(color, 0.15), (-0.38, 0.46, 0.04), 0.18),
        ball("HandR", lighten(color, 0.15), (0.38, 0.46, 0.04), 0.18),
    ], active=(i == 0))


def robot_wait_bar():
    """The bar over a queued robot that fills while it waits at the gate's head."""
    return node("RobotUI", pos=(0, 1.6, 0), layer=SCENE_UI_LAYER, comps=[
        rect((150, 30)),
        {"type": "Canvas", "renderMode": "WorldSpace", "worldScale": 0.0075},
    ], children=[node("Bar", layer=SCENE_UI_LAYER, comps=[rect((0, 0), (0, 0), anchor_max=(1, 1))],
                      children=[
        node("Back", layer=SCENE_UI_LAYER, comps=[
            rect((0, 0), (0, 0), anchor_max=(1, 1)),
            {"type": "Image", "color": "#26303fcc", "raycastTarget": False}]),
        node("Fill", layer=SCENE_UI_LAYER, comps=[
            rect((-8, -8), (0, 0), anchor_max=(1, 1)),
            {"type": "Image", "color": "#7cf29a", "raycastTarget": False, "imageType": "Filled",
             "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}]),
    ], active=False)])


def robot():
    """A visitor: small, round and friendly, in one of a few shell colours, bobbing as it
    walks and hopping while it watches a show."""
    shells = [robot_shell(i, c) for i, c in enumerate(ROBOT_SHELLS)]
    body = group("Body", shells,
                 comps=[{"type": "WalkerMotion", "bob": 0.1, "stepRate": 3.6, "lean": 6}])
    comps = [
        {"type": "Animator", "parameters": {"AnimType": 0}},
        # Robots steer around one another instead of pushing: a pushing crowd wedges into knots.
        # They meet no trigger: only the avatar picks up piles and stands on pads, and a pile
        # dropped under a robot would otherwise be a pair every step for as long as it lies.
        {"type": "CharacterController", "radius": ROBOT_RADIUS, "height": 1.3,
         "collideWithControllers": False, "triggerMask": 0},
        {"type": "Robot", "mAnimator": "", "mRobotUI": "RobotUI", "mRobotSkin": "Body",
         "mSpeed": 3, "mSkins": ["Body/Shell_%d" % i for i in range(len(shells))]},
    ]
    ui = robot_wait_bar()
    ui["components"].append({"type": "RobotUI", "mUIContainer": "RobotUI/Bar",
                             "mProgress": "RobotUI/Bar/Fill"})
    return node("Robot", comps=comps, children=[cast_shadows(body), ui])
