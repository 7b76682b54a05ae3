#!/usr/bin/env python3
"""Writes the interface icon atlas "UI": flat two-tone icons on a 128 px grid with a 6 px outline
and a soft drop shadow, one SVG each under assets/ui/Sprites/Atlas/UI (the build rasterises
them to Atlas/UI/<name>.png). Every icon is a recipe of a few shapes in the game's palette, so
the set stays coherent: change a recipe or the palette here and run the script, never edit an
output file by hand.

    tools/sprites/gen_icons.py            # write the icons (and remove stale ones)
    tools/sprites/gen_icons.py --check    # write nothing; fail when the files differ
"""
import argparse
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "ui" / "Sprites" / "Atlas" / "UI"

# The palette of the interface (fill, outline).
COIN = ("#ffd23f", "#c98a12")
COIN_DEEP = ("#f0a818", "#c98a12")
GEM = ("#5ee7ff", "#1f7fb3")
GEM_LIGHT = "#a8ecff"
GREEN = ("#6fdc6a", "#2e8b3a")
ORANGE = ("#ff9f1c", "#c46a00")
RED = ("#ff5a4f", "#b32424")
NAVY = ("#2b3a66", "#141d38")
WHITE = ("#ffffff", "#8a97b8")
PAPER = ("#f4f1e8", "#8a8577")
VIOLET = ("#b48cff", "#6a3fc1")
WOOD = ("#c77d3a", "#7a4418")
STEEL = ("#b9c6dc", "#5b6b8c")
TEAL = ("#48d1b5", "#1f8a78")
NOTE = ("#8ee08a", "#3c8c3a")

STROKE = 6


def style(colors, width=STROKE):
    fill, line = colors
    return f'fill="{fill}" stroke="{line}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def circle(cx, cy, r, colors, width=STROKE):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" {style(colors, width)}/>'


def rect(x, y, w, h, colors, rx=8, width=STROKE):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" {style(colors, width)}/>'


def path(d, colors, width=STROKE):
    return f'<path d="{d}" {style(colors, width)}/>'


def line(d, color, width=STROKE):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def poly(points, colors, width=STROKE):
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'<polygon points="{pts}" {style(colors, width)}/>'


def text(x, y, value, size, color, weight="bold"):
    return (f'<text x="{x:g}" y="{y:g}" font-family="DejaVu Sans" font-size="{size:g}" '
            f'font-weight="{weight}" fill="{color}" text-anchor="middle">{value}</text>')


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / n)
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts


def gear_path(cx, cy, outer, inner, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((round(cx + r * math.sin(a), 2), round(cy - r * math.cos(a), 2)))
    return "M" + " L".join(f"{x:g} {y:g}" for x, y in pts) + " Z"


# ---- shape recipes -------------------------------------------------------------------------

def coin(cx=64, cy=64, r=48, mark=True):
    parts = [circle(cx, cy + 5, r, (COIN[1], COIN[1])),
             circle(cx, cy, r, COIN),
             circle(cx, cy, r * 0.68, ("none", COIN_DEEP[0]))]
    if mark:
        s = r / 48
        parts.append(rect(cx - 7 * s, cy - 20 * s, 14 * s, 40 * s, (COIN_DEEP[0], COIN_DEEP[0]), rx=3 * s, width=0))
    return parts


def gem(cx=64, cy=64, s=1.0):
    def p(x, y):
        return (cx + x * s, cy + y * s)
    outline = [p(-44, -14), p(-24, -38), p(24, -38), p(44, -14), p(0, 44)]
    # The middle facet catches the light: a second, paler cyan.
    return [poly(outline, GEM),
            poly([p(-18, -14), p(18, -14), p(0, 40)], (GEM_LIGHT, GEM_LIGHT), 0),
            line(f"M{cx - 44 * s:g} {cy - 14 * s:g} H{cx + 44 * s:g}", GEM[1], 4),
            line(f"M{cx - 18 * s:g} {cy - 14 * s:g} L{cx:g} {cy + 40 * s:g} L{cx + 18 * s:g} {cy - 14 * s:g}", GEM[1], 4),
            poly([p(-20, -32), p(-10, -32), p(-18, -20)], ("#e8fcff", "#e8fcff"), 0)]


def bolt(cx=64, cy=64, s=1.0, colors=COIN):
    pts = [(cx + x * s, cy + y * s) for x, y in
           [(8, -52), (-30, 6), (-4, 6), (-12, 52), (30, -10), (4, -10)]]
    return [poly(pts, colors)]


def arrow_up(cx=64, cy=64, s=1.0, colors=GREEN):
    pts = [(cx + x * s, cy + y * s) for x, y in
           [(0, -40), (32, -6), (13, -6), (13, 36), (-13, 36), (-13, -6), (-32, -6)]]
    return [poly(pts, colors)]


def chevron(direction, colors=WHITE):
    sgn = -1 if direction == "left" else 1
    pts = [(64 + sgn * 30, 64), (64 - sgn * 14, 22), (64 - sgn * 30, 38),
           (64 - sgn * 4, 64), (64 - sgn * 30, 90), (64 - sgn * 14, 106)]
    return [poly(pts, colors)]


def clock(cx=64, cy=64, r=44, colors=WHITE, hand=NAVY[0]):
    return [circle(cx, cy, r, colors),
            line(f"M{cx:g} {cy - r + 14:g} V{cy:g} L{cx + r * 0.45:g} {cy + r * 0.25:g}", hand),
            circle(cx, cy, 4, (hand, hand), 0)]


def stopwatch(cx=64, cy=70, r=42, colors=WHITE):
    return [rect(cx - 10, cy - r - 20, 20, 14, STEEL, rx=4, width=4),
            line(f"M{cx + r * 0.7:g} {cy - r * 0.78:g} l8 -8", STEEL[1], 8),
            *clock(cx, cy, r, colors)]


def magnet(cx=64, cy=60, s=1.0):
    d = (f"M{cx - 40 * s:g} {cy - 30 * s:g} V{cy + 6 * s:g} A{40 * s:g} {40 * s:g} 0 0 0 {cx + 40 * s:g} {cy + 6 * s:g} "
         f"V{cy - 30 * s:g} H{cx + 16 * s:g} V{cy + 6 * s:g} A{16 * s:g} {16 * s:g} 0 0 1 {cx - 16 * s:g} {cy + 6 * s:g} "
         f"V{cy - 30 * s:g} Z")
    return [path(d, RED),
            rect(cx - 40 * s, cy - 44 * s, 24 * s, 16 * s, STEEL, rx=2, width=5),
            rect(cx + 16 * s, cy - 44 * s, 24 * s, 16 * s, STEEL, rx=2, width=5)]


def chest(cx=64, cy=70, colors=WOOD, open_lid=False):
    parts = []
    if open_lid:
        parts.append(path(f"M{cx - 46} {cy - 14} L{cx - 40} {cy - 50} H{cx + 40} L{cx + 46} {cy - 14} Z", colors))
        parts += [circle(cx - 18, cy - 14, 12, COIN, 4), circle(cx + 2, cy - 18, 12, COIN, 4),
                  circle(cx + 22, cy - 12, 12, COIN, 4)]
    else:
        parts.append(path(f"M{cx - 46} {cy - 10} V{cy - 26} A46 26 0 0 1 {cx + 46} {cy - 26} V{cy - 10} Z", colors))
    parts += [rect(cx - 46, cy - 12, 92, 50, colors, rx=6),
              rect(cx - 46, cy - 12, 92, 12, COIN_DEEP, rx=3, width=4),
              rect(cx - 10, cy - 16, 20, 24, COIN, rx=4, width=4)]
    return parts


def gold_bar(cx, cy, s=1.0):
    pts = [(cx + x * s, cy + y * s) for x, y in [(-34, 14), (-22, -14), (22, -14), (34, 14)]]
    return [poly(pts, COIN), line(f"M{cx - 14 * s:g} {cy - 7 * s:g} H{cx + 6 * s:g}", "#fff3b0", 4)]


def sparkle(cx, cy, r, color="#ffffff"):
    return [poly(star_points(cx, cy, r, r * 0.3, 4, -90), (color, color), 0)]


def banknote(cx=64, cy=64, w=100, h=60, colors=NOTE):
    return [rect(cx - w / 2, cy - h / 2, w, h, colors, rx=8),
            circle(cx, cy, h * 0.28, ("none", colors[1]), 5),
            circle(cx - w / 2 + 14, cy - h / 2 + 14, 4, (colors[1], colors[1]), 0),
            circle(cx + w / 2 - 14, cy + h / 2 - 14, 4, (colors[1], colors[1]), 0)]


def flask(cx=64, cy=64, colors=VIOLET):
    d = (f"M{cx - 14} {cy - 46} V{cy - 14} L{cx - 42} {cy + 36} A8 8 0 0 0 {cx - 35} {cy + 46} "
         f"H{cx + 35} A8 8 0 0 0 {cx + 42} {cy + 36} L{cx + 14} {cy - 14} V{cy - 46} Z")
    return [path(d, WHITE),
            path(f"M{cx - 27} {cy + 10} H{cx + 27} L{cx + 38} {cy + 38} H{cx - 38} Z", colors, 0),
            line(f"M{cx - 22} {cy - 46} H{cx + 22}", WHITE[1]),
            circle(cx - 8, cy + 24, 5, ("#ffffff", "#ffffff"), 0),
            circle(cx + 10, cy + 30, 3, ("#ffffff", "#ffffff"), 0)]


def badge(cx, cy, label, colors=RED, r=20, size=22):
    return [circle(cx, cy, r, colors, 4), text(cx, cy + size * 0.36, label, size, "#ffffff")]


def tag(cx=64, cy=64):
    d = f"M{cx - 40} {cy - 40} H{cx + 4} L{cx + 46} {cy + 2} L{cx + 2} {cy + 46} L{cx - 40} {cy + 4} Z"
    return [path(d, ORANGE), circle(cx - 20, cy - 20, 8, ("#fff4e0", ORANGE[1]), 4)]


def bars():
    return [rect(18, 70, 24, 40, TEAL, rx=4), rect(52, 50, 24, 60, TEAL, rx=4),
            rect(86, 28, 24, 82, TEAL, rx=4), line("M14 110 H114", NAVY[1])]


def conveyor():
    return [rect(10, 70, 108, 30, STEEL, rx=15),
            circle(28, 85, 8, (NAVY[0], NAVY[0]), 0), circle(64, 85, 8, (NAVY[0], NAVY[0]), 0),
            circle(100, 85, 8, (NAVY[0], NAVY[0]), 0),
            rect(42, 30, 44, 36, WOOD, rx=4),
            line("M12 40 H30 M6 54 H30", WHITE[0], 6)]


def trophy():
    return [path("M34 18 H94 V48 A30 30 0 0 1 34 48 Z", COIN),
            line("M34 28 H20 A14 14 0 0 0 38 58 M94 28 H108 A14 14 0 0 1 90 58", COIN[1]),
            rect(56, 76, 16, 18, COIN_DEEP, rx=2, width=4),
            rect(36, 94, 56, 18, WOOD, rx=4),
            poly(star_points(64, 42, 12, 5), ("#fff3b0", "#fff3b0"), 0)]


def clipboard(mark="check"):
    parts = [rect(22, 16, 84, 100, WOOD, rx=10), rect(32, 28, 64, 80, PAPER, rx=4, width=4),
             rect(46, 8, 36, 18, STEEL, rx=5, width=5)]
    if mark == "check":
        parts.append(line("M44 70 L58 84 L86 50", GREEN[1], 10))
    return parts


def factory():
    return [path("M14 112 V56 L40 40 V56 L66 40 V56 L92 40 V112 Z", ORANGE),
            rect(94, 20, 18, 92, STEEL, rx=3),
            rect(26, 78, 16, 16, ("#fff4c2", ORANGE[1]), rx=2, width=4),
            rect(54, 78, 16, 16, ("#fff4c2", ORANGE[1]), rx=2, width=4),
            circle(103, 14, 7, (WHITE[0], WHITE[0]), 0)]


def rebuild():
    # A small factory inside a turning arrow, with a star for the level it gains.
    def at(r, deg):
        a = math.radians(deg)
        return 64 + r * math.cos(a), 64 + r * math.sin(a)
    x0, y0 = at(50, 200)
    x1, y1 = at(50, 500 - 360 + 20)
    hx, hy = at(50, 160)
    arc = f"M{x0:.1f} {y0:.1f} A50 50 0 1 1 {x1:.1f} {y1:.1f}"
    return [line(arc, GREEN[1], 16), line(arc, GREEN[0], 8),
            poly([(hx - 14, hy - 10), (hx + 16, hy - 4), (hx - 2, hy + 20)], GREEN, 5),
            path("M38 92 V62 L52 54 V62 L66 54 V62 L80 54 V92 Z", ORANGE, 5),
            rect(82, 44, 10, 48, STEEL, rx=2, width=4),
            poly(star_points(98, 28, 20, 9), COIN, 5)]


def bag(colors=GREEN):
    return [line("M46 44 V34 A18 18 0 0 1 82 34 V44", colors[1], 8),
            path("M22 44 H106 L98 112 H30 Z", colors),
            circle(46, 58, 5, (colors[1], colors[1]), 0), circle(82, 58, 5, (colors[1], colors[1]), 0)]


def wheel():
    colors = [COIN[0], RED[0], GEM[0], GREEN[0], VIOLET[0], ORANGE[0]]
    parts = []
    for i, c in enumerate(colors):
        a0, a1 = math.radians(i * 60 - 90), math.radians((i + 1) * 60 - 90)
        x0, y0 = 64 + 46 * math.cos(a0), 68 + 46 * math.sin(a0)
        x1, y1 = 64 + 46 * math.cos(a1), 68 + 46 * math.sin(a1)
        parts.append(f'<path d="M64 68 L{x0:.2f} {y0:.2f} A46 46 0 0 1 {x1:.2f} {y1:.2f} Z" fill="{c}"/>')
    parts += [circle(64, 68, 46, ("none", NAVY[1])), circle(64, 68, 10, WHITE, 4),
              poly([(52, 8), (76, 8), (64, 30)], RED, 4)]
    return parts


def bubble(label):
    return [path("M20 22 H108 A8 8 0 0 1 116 30 V84 A8 8 0 0 1 108 92 H56 L34 112 V92 H20 "
                 "A8 8 0 0 1 12 84 V30 A8 8 0 0 1 20 22 Z", ORANGE),
            text(64, 80, label, 56, "#ffffff")]


def newspaper():
    return [rect(14, 20, 100, 88, PAPER, rx=6),
            rect(24, 32, 80, 16, (NAVY[0], NAVY[0]), rx=2, width=0),
            rect(24, 58, 34, 38, STEEL, rx=2, width=0),
            line("M68 62 H104 M68 76 H104 M68 90 H96", STEEL[1], 5)]


def flame(colors=ORANGE):
    return [path("M64 10 C86 38 104 52 100 80 A36 36 0 0 1 28 80 C26 62 40 52 44 36 "
                 "C52 48 56 52 60 54 C58 38 60 24 64 10 Z", colors),
            path("M64 62 C76 74 82 82 80 92 A16 16 0 0 1 48 92 C48 82 56 74 64 62 Z",
                 ("#ffe066", "#ffe066"), 0)]


def cursor():
    return [circle(52, 46, 30, ("none", GEM[0]), 5), circle(52, 46, 16, ("none", GEM[0]), 5),
            path("M52 46 L58 112 L72 92 L88 116 L100 108 L84 84 L108 80 Z", WHITE)]


def padlock(colors=COIN):
    return [line("M40 58 V42 A24 24 0 0 1 88 42 V58", STEEL[1], 12),
            line("M40 58 V42 A24 24 0 0 1 88 42 V58", STEEL[0], 5),
            rect(26, 56, 76, 58, colors, rx=10),
            circle(64, 80, 8, (colors[1], colors[1]), 0), rect(60, 82, 8, 18, (colors[1], colors[1]), rx=3, width=0)]


def cross(colors=RED):
    return [circle(64, 64, 50, colors), line("M44 44 L84 84 M84 44 L44 84", "#ffffff", 12)]


def check(colors=GREEN):
    return [circle(64, 64, 50, colors), line("M40 66 L58 84 L90 48", "#ffffff", 12)]


def play(colors=ORANGE):
    return [rect(12, 26, 104, 76, colors, rx=18), poly([(52, 44), (52, 84), (86, 64)], WHITE, 4)]


def gift(colors=RED):
    return [rect(20, 52, 88, 60, colors, rx=6), rect(14, 36, 100, 22, colors, rx=6),
            rect(56, 36, 16, 76, COIN, rx=2, width=4),
            path("M64 36 C50 10 26 18 40 36 Z M64 36 C78 10 102 18 88 36 Z", COIN, 5)]


def mystery_box():
    return [rect(20, 30, 88, 84, VIOLET, rx=10), text(64, 94, "?", 64, "#ffffff")]


def speaker(on=True):
    parts = [path("M18 48 H40 L70 22 V106 L40 80 H18 Z", WHITE)]
    if on:
        parts.append(line("M84 44 A26 26 0 0 1 84 84 M96 30 A44 44 0 0 1 96 98", WHITE[1], 7))
    else:
        parts.append(line("M84 48 L112 80 M112 48 L84 80", RED[1], 9))
    return parts


def phone_shake(on=True):
    parts = [rect(40, 14, 48, 100, NAVY, rx=10), rect(48, 26, 32, 70, GEM, rx=3, width=0)]
    if on:
        parts.append(line("M24 44 L16 54 L24 64 L16 74 L24 84 M104 44 L112 54 L104 64 L112 74 L104 84",
                          ORANGE[1], 6))
    else:
        parts.append(line("M18 110 L110 18", RED[1], 9))
    return parts


def robot():
    return [rect(28, 36, 72, 60, TEAL, rx=24), circle(50, 62, 9, WHITE, 4), circle(78, 62, 9, WHITE, 4),
            line("M64 36 V18", TEAL[1], 6), circle(64, 16, 7, RED, 4), rect(40, 96, 48, 18, TEAL, rx=8)]


def hourglass():
    return [rect(28, 10, 72, 14, WOOD, rx=4, width=5), rect(28, 104, 72, 14, WOOD, rx=4, width=5),
            path("M38 24 H90 C90 52 70 58 70 64 C70 70 90 76 90 104 H38 C38 76 58 70 58 64 "
                 "C58 58 38 52 38 24 Z", WHITE),
            path("M50 98 C52 84 64 78 64 72 C64 78 76 84 78 98 Z", COIN, 0),
            path("M48 36 H80 C78 46 66 52 64 56 C62 52 50 46 48 36 Z", COIN, 0)]


def dot():
    return [circle(64, 64, 40, RED)]


def panel():
    return [rect(8, 8, 112, 112, ("#2b3a66e6", "#141d38"), rx=24)]


def button_face():
    # White with a grey rim: the image's colour tints it, so one face serves every button.
    return [rect(6, 6, 116, 112, ("#ffffff", "#9aa3b5"), rx=26)]


# ---- the atlas -----------------------------------------------------------------------------

ICONS = {
    # Currencies and their flying rewards.
    "coin_02": lambda: coin(),
    "coin_34": lambda: coin(76, 78, 36) + coin(52, 60, 36) + coin(70, 40, 30),
    "diamond_11": lambda: gem(),
    "energy": lambda: bolt(),
    "Bonus_5B": lambda: magnet() + sparkle(100, 96, 14, COIN[0]) + sparkle(24, 100, 10, COIN[0]),
    "CustomUI/profit": lambda: coin(56, 70, 40) + arrow_up(92, 52, 0.7),
    "CustomUI/zidongdianji": lambda: cursor(),
    "CustomUI/jingzhungongji": lambda: flame(),
    # Tips.
    "chest_16": lambda: chest(),
    "Upgrade_MineralTreasure": lambda: gold_bar(64, 94) + gold_bar(44, 66, 0.8) + gold_bar(84, 66, 0.8)
    + sparkle(96, 26, 14) + sparkle(30, 32, 9),
    "tip!03": lambda: bubble("!"),
    "iconNews": lambda: newspaper(),
    # The round plate under a waiting tip, with its shadow.
    "TipBg": lambda: ['<circle cx="64" cy="68" r="58" fill="#b35f12"/>',
                      '<circle cx="64" cy="62" r="58" fill="#ffffff"/>'],
    # The advert mark on buttons that pay after an advert.
    "iconAD": lambda: [rect(10, 26, 108, 76, ("#ffffff", "#9a4f0c"), rx=14, width=6),
                       '<path d="M52 46 L84 64 L52 82 Z" fill="#f28c28"/>'],
    # Research, one per kind of profit.
    "Research_ConveyorSpeed": lambda: conveyor(),
    "Research_ProductPrice": lambda: tag(),
    "Research_Revenue": lambda: bars() + arrow_up(100, 34, 0.5),
    "Research_GoldProduct": lambda: gold_bar(64, 80, 1.3) + sparkle(98, 36, 16) + sparkle(28, 44, 10),
    "Research_AutoCollectTime": lambda: magnet(60, 56, 0.85) + clock(94, 94, 24),
    "Research_BoostTime": lambda: stopwatch() + bolt(64, 72, 0.45, COIN),
    "Research_ResearchCost": lambda: flask(52, 64) + badge(98, 96, "-", GREEN, 22, 36),
    "Research_FreeCash": lambda: banknote(64, 72, 104, 58) + banknote(64, 52, 104, 58),
    # Guide tips, one per feature.
    "Guide_Achievement": lambda: trophy(),
    "Guide_Mission": lambda: clipboard(),
    "Guide_Farm": lambda: factory(),
    "Guide_Shop": lambda: bag(),
    "Guide_GoldItem": lambda: chest(64, 76, WOOD, open_lid=True),
    "Guide_Spin": lambda: wheel(),
    # Buttons and marks of the windows.
    "btn_shop": lambda: bag(),
    "btn_research": lambda: flask(),
    "btn_achievement": lambda: trophy(),
    "btn_mission": lambda: clipboard(),
    "btn_spin": lambda: wheel(),
    "btn_settings": lambda: [path(gear_path(64, 64, 52, 40, 8), STEEL), circle(64, 64, 16, NAVY)],
    "btn_close": lambda: cross(),
    "btn_prev": lambda: chevron("left"),
    "btn_next": lambda: chevron("right"),
    "icon_ad": lambda: play(),
    "icon_lock": lambda: padlock(),
    "icon_check": lambda: check(),
    "icon_star": lambda: [poly(star_points(64, 66, 52, 22), COIN)],
    "icon_rebuild": lambda: rebuild(),
    "icon_gift": lambda: gift(),
    "icon_timewarp": lambda: hourglass(),
    "icon_boost": lambda: [circle(64, 64, 50, ORANGE), text(64, 82, "x2", 50, "#ffffff")],
    "icon_speed": lambda: [circle(64, 64, 50, GEM), *bolt(64, 64, 0.7, COIN)],
    "icon_visitor": lambda: robot(),
    "icon_sound_on": lambda: speaker(True),
    "icon_sound_off": lambda: speaker(False),
    "icon_vibration_on": lambda: phone_shake(True),
    "icon_vibration_off": lambda: phone_shake(False),
    "spin_item": lambda: mystery_box(),
    "red_dot": lambda: dot(),
    "panel": lambda: panel(),
    "btn_face": lambda: button_face(),
}

SHADOW = ('<filter id="shadow" x="-10%" y="-10%" width="120%" height="130%">'
          '<feColorMatrix type="matrix" values="0 0 0 0 0.04 0 0 0 0 0.07 0 0 0 0 0.15 0 0 0 0.35 0"/>'
          '</filter>')


def render(shapes):
    body = "\n    ".join(shapes)
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
            "  <!-- written by tools/sprites/gen_icons.py -->\n"
            f"  <defs>\n    {SHADOW}\n    <g id=\"icon\">\n    {body}\n    </g>\n  </defs>\n"
            "  <use xlink:href=\"#icon\" transform=\"translate(0 4)\" filter=\"url(#shadow)\"/>\n"
            "  <use xlink:href=\"#icon\"/>\n"
            "</svg>\n")


def expected():
    return {OUT / f"{name}.svg": render(recipe()) for name, recipe in ICONS.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail on a difference")
    args = parser.parse_args()
    files = expected()
    existing = set(OUT.rglob("*.svg")) if OUT.exists() else set()
    stale = sorted(existing - set(files))
    changed = sorted(f for f, content in files.items()
                     if not f.exists() or f.read_text(encoding="utf-8") != content)
    if args.check:
        for f in changed:
            print(f"out of date: {f.relative_to(ROOT)}")
        for f in stale:
            print(f"not written by the generator: {f.relative_to(ROOT)}")
        if changed or stale:
            print("run tools/sprites/gen_icons.py and commit its output", file=sys.stderr)
            return 1
        return 0
    for f, content in files.items():
        f.parent.mkdir(parents=True, exist_ok=True)
        f.write_text(content, encoding="utf-8")
    for f in stale:
        f.unlink()
    print(f"{len(files)} icons in {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
