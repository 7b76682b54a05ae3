"""Layout pieces: the plaza's ground. Every piece lets robots walk the whole plaza (the layout
level starts at 1 and only rises when that purchase is offered), and each level paves the lot
of one more stage, so the plaza visibly grows with the layout."""
from . import plaza
from .palette import darken, lighten, mix
from .scene import box, cyl, group, node, num, vec

WALL = 0.6


def nav_area():
    w = plaza.PLAZA_MAX_X - plaza.PLAZA_MIN_X
    d = plaza.PLAZA_MAX_Z - plaza.PLAZA_MIN_Z
    cz = (plaza.PLAZA_MAX_Z + plaza.PLAZA_MIN_Z) / 2
    circles = [{"center": vec((x, z)), "radius": num(plaza.STAGE_RADIUS + 0.2)}
               for x, _, z in (plaza.stage_pos(n) for n in range(1, plaza.FLOOR_COUNT + 1))]
    gx, gz = plaza.GATE_ARCH_X, plaza.GATE_HEAD[2]
    circles += [{"center": vec((gx, gz + side * plaza.GATE_POST_DZ)),
                 "radius": num(plaza.GATE_POST_RADIUS)} for side in (-1, 1)]
    bx, _, bz = plaza.BOOTH_POS
    rects = [{"center": vec((bx, bz)), "size": vec((plaza.BOOTH_SIZE[0] + 0.1,
                                                   plaza.BOOTH_SIZE[2] + 0.1))}]
    # The turnstile closes the arch to walkers: robots leaving go round the booth instead of
    # squeezing past the head of the queue, where the ones just let in come out.
    rects.append({"center": vec((gx, gz)), "size": vec((0.3, 2 * plaza.GATE_POST_DZ))})
    return {"type": "NavMeshArea",
            "walkable": [{"center": vec((0, cz)), "size": vec((w, d))}],
            "obstacles": rects,
            "circles": circles}


def walls():
    """Low kerbs around the plaza keep the avatar on it."""
    w = plaza.PLAZA_MAX_X - plaza.PLAZA_MIN_X
    d = plaza.PLAZA_MAX_Z - plaza.PLAZA_MIN_Z
    cz = (plaza.PLAZA_MAX_Z + plaza.PLAZA_MIN_Z) / 2
    sides = [
        ("WallW", (plaza.PLAZA_MIN_X - WALL / 2, cz), (WALL, d + 2 * WALL)),
        ("WallE", (plaza.PLAZA_MAX_X + WALL / 2, cz), (WALL, d + 2 * WALL)),
        ("WallS", (0, plaza.PLAZA_MIN_Z - WALL / 2), (w, WALL)),
        ("WallN", (0, plaza.PLAZA_MAX_Z + WALL / 2), (w, WALL)),
    ]
    return [node(name, (x, 0, z), comps=[
        {"type": "MeshRenderer", "mesh": "Box", "color": "#d9d2c3"},
        {"type": "BoxCollider", "size": vec((sx, 1, sz))}], scale=(sx, 0.3, sz))
        for name, (x, z), (sx, sz) in sides]


def lot(p, n, paved):
    x, _, z = plaza.stage_pos(n)
    r = plaza.WATCH_RING_MAX + 0.3
    if paved:
        parts = [
            cyl("Paving", p.paving, (0, 0.005, 0), 2 * r, 0.02),
            cyl("Ring", p.main, (0, 0.012, 0), 2 * plaza.WATCH_RING_MIN + 0.3, 0.02),
            cyl("Inner", p.paving, (0, 0.018, 0), 2 * plaza.WATCH_RING_MIN - 0.1, 0.02),
        ]
    else:
        # A lawn with a kerb until the layout paves it: finished, just plainer.
        lawn = mix("#86c46f", p.second, 0.1)
        parts = [cyl("Kerb", "#e2dccd", (0, 0.005, 0), 2 * r, 0.02),
                 cyl("Lawn", lawn, (0, 0.012, 0), 2 * r - 0.3, 0.02)]
    return group("Lot_%d" % n, parts, pos=(x, 0, z))


def layout_template(name, p, level):
    w = plaza.PLAZA_MAX_X - plaza.PLAZA_MIN_X
    d = plaza.PLAZA_MAX_Z - plaza.PLAZA_MIN_Z
    cz = (plaza.PLAZA_MAX_Z + plaza.PLAZA_MIN_Z) / 2
    # The walkway reaches as far as the last paved stage.
    last_z = plaza.stage_pos(min(level, plaza.FLOOR_COUNT))[2]
    walk_end = last_z + 4
    walk_len = walk_end - plaza.PLAZA_MIN_Z
    ground = [
        box("Ground", p.ground, (0, -0.01, cz), (w, 0.02, d)),
        box("Walkway", p.walkway, (0, 0.004, plaza.PLAZA_MIN_Z + walk_len / 2),
            (3.2, 0.02, walk_len)),
    ]
    lots = [lot(p, n, n <= level) for n in range(1, plaza.FLOOR_COUNT + 1)]
    # The piece carries its own navigation surface: robots walk the mesh of the live layout.
    surface = {"type": "NavMeshSurface", "cellSize": 0.2, "agentRadius": 0.3}
    return node(name, comps=[{"type": "Layout", "mFloors": "Floors"}, nav_area(), surface],
                children=[
        group("Ground", ground + lots),
        group("Walls", walls()),
        node("Floors"),
    ])
