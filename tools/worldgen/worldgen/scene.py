"""Scene-object nodes in the prefab format, and a stable, diff-friendly JSON writer."""
import json

SHADOW = "#00000050"


def num(x):
    """A number rounded to millimetres; whole values print without a fraction."""
    x = round(float(x), 3)
    if x == 0:
        return 0
    return int(x) if x == int(x) else x


def vec(v):
    return [num(c) for c in v]


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None,
         layer=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if pos is not None and any(pos):
        n["position"] = vec(pos)
    if rot is not None and any(rot):
        n["rotation"] = vec(rot)
    if scale is not None:
        n["scale"] = num(scale) if isinstance(scale, (int, float)) else vec(scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh(kind, color, unlit=False):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if unlit:
        c["unlit"] = True
    return c


def shape(name, kind, color, pos, scale, rot=None, unlit=False, comps=None):
    return node(name, pos, rot, scale, [mesh(kind, color, unlit)] + (comps or []))


def box(name, color, pos, size, rot=None, unlit=False):
    return shape(name, "Box", color, pos, size, rot, unlit)


def cyl(name, color, pos, diameter, height, rot=None, unlit=False):
    """A cylinder standing on pos (its base), diameter across, height tall."""
    x, y, z = pos
    d = diameter if isinstance(diameter, (list, tuple)) else (diameter, diameter)
    return shape(name, "Cylinder", color, (x, y + height / 2, z), (d[0], height / 2, d[1]), rot,
                 unlit)


def ball(name, color, pos, diameter, unlit=False):
    return shape(name, "Sphere", color, pos, diameter, unlit=unlit)


def shadow(x, z, diameter, name="Shadow", y=0.02):
    return shape(name, "SoftDisc", SHADOW, (x, y, z), (diameter, 1, diameter), unlit=True)


def group(name, children, pos=None, rot=None, scale=None, comps=None, active=None):
    return node(name, pos, rot, scale, comps, children, active=active)


def spinner(speed, axis=(0, 1, 0)):
    return {"type": "Spinner", "speed": num(speed), "axis": vec(axis)}


def bobber(height, period, phase=0.0):
    return {"type": "Bobber", "height": num(height), "period": num(period), "phase": num(phase)}


def dumps(n, indent=0):
    """One line per leaf node, children indented under their parent."""
    pad = "  " * indent
    head = {k: v for k, v in n.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    kids = n.get("children")
    if not kids:
        return pad + text
    lines = [pad + text[:-1] + ', "children": [']
    lines.append(",\n".join(dumps(c, indent + 1) for c in kids))
    lines.append(pad + "]}")
    return "\n".join(lines)


def _is_blob(n):
    comps = n.get("components", [])
    return (not n.get("children") and len(comps) == 1 and comps[0].get("type") == "MeshRenderer"
            and comps[0].get("mesh") == "SoftDisc")


def cast_shadows(n):
    """The node as a shadow caster: every lit, opaque mesh under it draws into the projected
    shadow (a RenderVis beside its renderer), which takes the place of its blob shadows."""
    if "children" in n:
        n["children"] = [cast_shadows(c) for c in n["children"] if not _is_blob(c)]
    comps = n.get("components", [])
    for c in comps:
        color = c.get("color", "#ffffff")
        opaque = not (isinstance(color, str) and len(color) == 9 and color[7:] != "ff")
        if c.get("type") == "MeshRenderer" and not c.get("unlit") and opaque:
            comps.append({"type": "RenderVis"})
            break
    return n


def casters(parts):
    """A list of nodes as shadow casters, without their blob shadows."""
    return [cast_shadows(part) for part in parts if not _is_blob(part)]
