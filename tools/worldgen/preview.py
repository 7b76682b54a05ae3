#!/usr/bin/env python3
"""Puts one world together the way the game shows it, for looking at templates without playing
up to them: writes a scratch asset root (links to the real assets) whose preview stage holds the
factory, a layout piece and its stages at chosen levels, shifted so that the focus point sits
where the camera looks at start-up. Then, for example:

  tools/worldgen/preview.py --world 1 --layout 3 --levels 10,8,5,1,0 --focus 0,6 --out /tmp/pv
  xvfb-run -a build/debug/gearstack --assets /tmp/pv --intro off --screenshot /tmp/pv.png --at 1
"""
import argparse
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worldgen import plaza  # noqa: E402
from worldgen.scene import dumps, node  # noqa: E402


def load(assets, path):
    with open(os.path.join(assets, path + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


def show_level(stage, level):
    for child in stage.get("children", []):
        name = child.get("name", "")
        if name.startswith("Level_"):
            wanted = name == "Level_%d" % level or (name == "Level_Unlocked" and level > 0)
            child["active"] = wanted
        if name == ("UnlockedUI" if level == 0 else "LockedUI"):
            child["active"] = False
    return stage


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    ap.add_argument("--world", type=int, default=1)
    ap.add_argument("--layout", type=int, default=1)
    ap.add_argument("--levels", default="1,0", help="level of floor 1, 2, ... (missing: hidden)")
    ap.add_argument("--focus", default="0,0", help="x,z of the plaza to put in the middle")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    os.makedirs(os.path.join(args.out, "Prefab", "Scene"), exist_ok=True)
    for entry in os.listdir(args.assets):
        link = os.path.join(args.out, entry)
        if entry != "Prefab" and not os.path.lexists(link):
            os.symlink(os.path.join(args.assets, entry), link)
    for entry in os.listdir(os.path.join(args.assets, "Prefab")):
        link = os.path.join(args.out, "Prefab", entry)
        if entry != "Scene" and not os.path.lexists(link):
            os.symlink(os.path.join(args.assets, "Prefab", entry), link)

    test = load(args.assets, "Prefab/Scene/TestFactory")
    light = [c for c in test["children"] if c.get("name") == "Directional Light"]
    factory = load(args.assets, "Prefab/Factory/Factory_%d" % args.world)
    layout = load(args.assets, "Prefab/Layout/Layout_%d_%d" % (args.world, args.layout))
    stages = []
    for n, level in enumerate(args.levels.split(","), start=1):
        if level == "":
            continue
        stage = show_level(load(args.assets, "Prefab/Floor/Stage_%d_%d" % (args.world, n)),
                           int(level))
        stage["position"] = list(plaza.stage_pos(n))
        stages.append(stage)
    player = load(args.assets, "Prefab/Agent/player")
    player["position"] = list(plaza.PERSON_BORN)
    fx, fz = (float(v) for v in args.focus.split(","))
    world = node("World", pos=(-fx, 0, -fz), children=[factory, layout] + stages + [player])
    scene = node("TestFactory", children=copy.deepcopy(light) + [world])
    with open(os.path.join(args.out, "Prefab", "Scene", "TestFactory.json"), "w") as fh:
        fh.write(dumps(scene) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
