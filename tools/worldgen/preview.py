#!/usr/bin/env python3
"""Sets up a game run that shows one world at chosen stage levels, for looking at the templates
without playing up to them: a scratch asset root (links to the real assets) whose factory
template has the avatar's spawn moved to the focus point (the camera follows the avatar), and a
data folder whose saves hold the world, its layout level and its floor levels. Then, e.g.:

  tools/worldgen/preview.py --world 3 --layout 3 --levels 10,6,0 --focus=4.5,20 --out /tmp/pv
  xvfb-run -a build/debug/gearstack --assets /tmp/pv/assets --data-dir /tmp/pv/data \\
      --intro off --screenshot /tmp/pv.png --at 2

A floor level of 0 shows the floor locked; floors after the first locked one are not shown, as
in the game. The game must have run once with the data folder (the script does that with
--game) or the saves are created by the script in the store's table layout.
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys

sys.dont_write_bytecode = True  # the check runs from the source tree; leave it clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worldgen.scene import dumps  # noqa: E402
from worldgen.tables import read_table  # noqa: E402


def link_tree(src, dst, patched):
    """Mirrors src in dst with symbolic links, descending only where a file is patched."""
    os.makedirs(dst, exist_ok=True)
    for entry in os.listdir(src):
        s, d = os.path.join(src, entry), os.path.join(dst, entry)
        inner = [p for p in patched if p.startswith(entry + "/")]
        if inner:
            link_tree(s, d, [p[len(entry) + 1:] for p in inner])
        elif entry not in patched and not os.path.lexists(d):
            os.symlink(s, d)


def find_node(tree, name):
    for child in tree.get("children", []):
        if child.get("name") == name:
            return child
    raise KeyError(name)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(root, "assets"))
    ap.add_argument("--game", default=os.path.join(root, "build", "debug", "gearstack"))
    ap.add_argument("--world", type=int, default=1)
    ap.add_argument("--layout", type=int, default=1)
    ap.add_argument("--levels", default="1", help="level of floor 1, 2, ...")
    ap.add_argument("--focus", help="x,z where the avatar (and the camera) starts")
    ap.add_argument("--coins", type=float, help="coins the player holds")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    factories = {int(f["Index"]): f for f in read_table(os.path.join(args.assets,
                                                                    "refdata/factory.txt"))}
    floors = [r for r in read_table(os.path.join(args.assets, "refdata/floor.txt"))
              if int(r["Factory"]) == args.world]
    name = "Prefab/Factory/%s.json" % factories[args.world]["PrefabName"]
    with open(os.path.join(args.assets, name), encoding="utf-8") as fh:
        factory = json.load(fh)
    if args.focus:
        x, z = (float(v) for v in args.focus.split(","))
        find_node(factory, "PersonBornPos")["position"] = [x, 0, z]
    assets = os.path.join(args.out, "assets")
    link_tree(args.assets, assets, [name])
    with open(os.path.join(assets, name), "w", encoding="utf-8") as fh:
        fh.write(dumps(factory) + "\n")

    data = os.path.join(args.out, "data")
    store = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(store):
        subprocess.run([args.game, "--headless", "--frames", "2", "--data-dir", data,
                        "--assets", assets], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
    values = {"FacMgr_CurFacID": args.world, "Fac_Unlocked_%d" % args.world: 1,
              "Fac_Layout_Level_%d" % args.world: args.layout}
    by_num = {int(r["FloorNum"]): int(r["FloorID"]) for r in floors}
    for n, level in enumerate(args.levels.split(","), start=1):
        if level != "" and n in by_num:
            values["Floor_LV_%d_%d" % (args.world, by_num[n])] = int(level)
    db = sqlite3.connect(store)
    for key, value in values.items():
        db.execute("insert or replace into prefs(key, type, value) values(?, 0, ?)", (key, value))
    if args.coins is not None:
        db.execute("insert or replace into prefs(key, type, value) values('Coin', 2, ?)",
                   (repr(args.coins),))
    db.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
