"""Labels that float above the world: world-space canvases drawn on the scene-label layer."""
from .scene import node, vec

SCENE_UI_LAYER = 3
SPRITES = "ui/Sprites/World/"
COIN_YELLOW = "#ffd23f"
WORLD_SCALE = 0.0075  # world units per canvas unit


def rect(size, anchor=(0.5, 0.5), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": vec(anchor),
         "anchorMax": vec(anchor_max or anchor), "sizeDelta": vec(size)}
    if pivot is not None:
        r["pivot"] = vec(pivot)
    return r


def stretched():
    return rect((0, 0), (0, 0), anchor_max=(1, 1))


def image(sprite, color="#ffffff"):
    return {"type": "Image", "sprite": SPRITES + sprite, "color": color, "raycastTarget": False}


def text(value, size, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "wordWrap": False, "raycastTarget": False}


def icon(name, sprite, pos, size, anchor=(0, 0.5), color="#ffffff"):
    return node(name, pos=(pos[0], pos[1], 0), comps=[rect((size, size), anchor),
                                                       image(sprite, color)])


def label_text(name, value, pos, size, font, color="#ffffff", align="MiddleLeft",
               anchor=(0, 0.5), pivot=(0, 0.5)):
    return node(name, pos=(pos[0], pos[1], 0),
                comps=[rect(size, anchor, pivot), text(value, font, color, align)])


def canvas(name, pos, size, comps, children):
    return node(name, pos=pos, layer=SCENE_UI_LAYER, comps=[
        rect(size),
        {"type": "Canvas", "renderMode": "WorldSpace", "worldScale": WORLD_SCALE},
    ] + comps, children=children)


def panel(children, sprite="Panel"):
    return node("Panel", layer=SCENE_UI_LAYER, comps=[stretched(), image(sprite)],
                children=children)


def locked_label(name, pos):
    """Padlock and the price still to pay."""
    ui = {"type": "BaseFloorLockedUI", "mUIContainer": name + "/Panel",
          "mTxtCoin": name + "/Panel/Coin"}
    return canvas(name, pos, (340, 128), [ui], [panel([
        icon("Padlock", "Padlock", (52, 2), 84),
        icon("CoinIcon", "Coin", (124, 0), 52),
        label_text("Coin", "0", (154, 0), (176, 96), 50, COIN_YELLOW),
    ], sprite="PanelLocked")])


PRESTIGE_GOLD = "#ffd23f"


def unlocked_label(name, pos):
    """Level, visitors now watching of the capacity, and the price of the next level; a star
    with the prestige level beside the level once the floor has one."""
    ui = {"type": "BaseFloorUnlockedUI", "mUIContainer": name + "/Panel",
          "mTxtCoin": name + "/Panel/Coin", "mTxtLevel": name + "/Panel/Level",
          "mTxtVistor": name + "/Panel/Vistor", "mPrestigeBadge": name + "/Panel/Prestige",
          "mTxtPrestige": name + "/Panel/Prestige/Count"}
    badge = node("Prestige", pos=(136, -35, 0), active=False,
                 comps=[rect((84, 60), (0, 1), pivot=(0, 0.5))],
                 children=[icon("Star", "Star", (20, 0), 40),
                           label_text("Count", "1", (42, 0), (42, 56), 38, PRESTIGE_GOLD)])
    return canvas(name, pos, (360, 136), [ui], [panel([
        label_text("Level", "LV1", (20, -35), (140, 60), 48, align="MiddleLeft",
                   anchor=(0, 1), pivot=(0, 0.5)),
        badge,
        icon("VistorIcon", "Visitor", (-118, -35), 46, anchor=(1, 1)),
        label_text("Vistor", "0/0", (-16, -35), (90, 56), 40, "#b8ffe9", align="MiddleRight",
                   anchor=(1, 1), pivot=(1, 0.5)),
        icon("CoinIcon", "Coin", (42, 36), 42, anchor=(0, 0)),
        label_text("Coin", "0", (72, 36), (270, 56), 42, COIN_YELLOW, anchor=(0, 0),
                   pivot=(0, 0.5)),
    ])])


def prestige_label(name, pos):
    """What a level-10 floor's prestige pad sells: the word, the x2 and the price still to pay.
    It stands where the unlocked label does and takes its place while the pad is offered."""
    ui = {"type": "BaseFloorPrestigeUI", "mUIContainer": name + "/Panel",
          "mTxtCoin": name + "/Panel/Coin", "mTxtTitle": name + "/Panel/Title",
          "mTxtMul": name + "/Panel/Mul"}
    return canvas(name, pos, (360, 136), [ui], [panel([
        icon("Star", "Star", (44, -35), 54, anchor=(0, 1)),
        label_text("Title", "PRESTIGE", (76, -35), (190, 60), 40, PRESTIGE_GOLD,
                   anchor=(0, 1), pivot=(0, 0.5)),
        label_text("Mul", "\u00d72", (-18, -35), (80, 60), 44, align="MiddleRight",
                   anchor=(1, 1), pivot=(1, 0.5)),
        icon("CoinIcon", "Coin", (42, 36), 42, anchor=(0, 0)),
        label_text("Coin", "0", (72, 36), (270, 56), 42, COIN_YELLOW, anchor=(0, 0),
                   pivot=(0, 0.5)),
    ], sprite="PanelPrestige")])


def gate_label(name, pos, sprite):
    """One row: the gate attribute's icon and level, then the price of its next level."""
    return canvas(name, pos, (400, 86), [], [panel([
        icon("Icon", sprite, (40, 0), 54),
        label_text("Info", "LV1", (74, 0), (110, 70), 42),
        icon("CoinIcon", "Coin", (206, 0), 40),
        label_text("Coin", "0", (232, 0), (156, 70), 42, COIN_YELLOW),
    ])])
