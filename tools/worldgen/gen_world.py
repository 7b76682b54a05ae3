#!/usr/bin/env python3
"""Writes the factory scene templates under assets/Prefab from the balancing tables and the
description in worldgen/. With --check it writes nothing and fails when the committed files
differ from what it would write (so generated files are never edited by hand).

  tools/worldgen/gen_world.py [--assets DIR] [--check]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # the check runs from the source tree; leave it clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worldgen import agents, effects, plaza  # noqa: E402
from worldgen.factory import factory_template  # noqa: E402
from worldgen.layout import layout_template  # noqa: E402
from worldgen.palette import Palette  # noqa: E402
from worldgen.scene import dumps  # noqa: E402
from worldgen.stage import floor_template  # noqa: E402
from worldgen.tables import read_table  # noqa: E402

# Folders this generator owns entirely; any other file in them is stale.
OWNED_DIRS = ["Prefab/Factory", "Prefab/Floor", "Prefab/Layout"]


def build(assets):
    """Relative path -> file text for every template."""
    factories = read_table(os.path.join(assets, "refdata/factory.txt"))
    floors = read_table(os.path.join(assets, "refdata/floor.txt"))
    layouts = read_table(os.path.join(assets, "refdata/layout.txt"))
    palettes = {int(f["Index"]): Palette(f["FactoryType"].upper(), int(f["Index"]))
                for f in factories}
    out = {}

    def put(path, tree):
        out[path + ".json"] = dumps(tree) + "\n"

    for f in factories:
        world = int(f["Index"])
        numbers = sorted(int(r["FloorNum"]) for r in floors if int(r["Factory"]) == world)
        put("Prefab/Factory/" + f["PrefabName"], factory_template(f["PrefabName"],
                                                                  palettes[world], numbers))
    cash = set()
    for r in floors:
        world, n = int(r["Factory"]), int(r["FloorNum"])
        put("Prefab/Floor/" + r["Prefab"], floor_template(r["Prefab"], palettes[world], n))
        cash.add(r["CashPrefab"])
    for name in sorted(cash):
        put("Prefab/Floor/" + name, agents.cash_pile(name))
    for r in layouts:
        put("Prefab/Layout/" + r["PrefabName"],
            layout_template(r["PrefabName"], palettes[int(r["FactoryID"])], int(r["Level"])))
    put("Prefab/Agent/player", agents.player())
    put("Prefab/Agent/Robot", agents.robot())
    put("Prefab/Particle/CoinFlyTxt", agents.coin_fly_text())
    put("Prefab/Particle/Cash", agents.flying_cash())
    put("Prefab/Particle/FxFly", effects.fly_icon())
    return out


def owned_files(assets):
    found = set()
    for d in OWNED_DIRS:
        root = os.path.join(assets, d)
        if not os.path.isdir(root):
            continue
        for base, _, files in os.walk(root):
            for name in files:
                found.add(os.path.relpath(os.path.join(base, name), assets).replace(os.sep, "/"))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    assets = os.path.normpath(args.assets)

    problems = plaza.check()
    if problems:
        for p in problems:
            print("plaza: " + p, file=sys.stderr)
        return 2
    files = build(assets)
    stale = sorted(owned_files(assets) - set(files))

    if args.check:
        bad = []
        for path, text in sorted(files.items()):
            full = os.path.join(assets, path)
            try:
                with open(full, encoding="utf-8") as fh:
                    if fh.read() != text:
                        bad.append(path + " differs")
            except FileNotFoundError:
                bad.append(path + " is missing")
        bad += [path + " is not generated" for path in stale]
        for line in bad:
            print(line, file=sys.stderr)
        if bad:
            print("%d generated template(s) out of date: run tools/worldgen/gen_world.py"
                  % len(bad), file=sys.stderr)
            return 1
        print("%d generated templates are current" % len(files))
        return 0

    for path in stale:
        os.remove(os.path.join(assets, path))
    written = 0
    for path, text in sorted(files.items()):
        full = os.path.join(assets, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        try:
            with open(full, encoding="utf-8") as fh:
                if fh.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(full, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
        written += 1
    print("%d templates, %d written, %d stale removed" % (len(files), written, len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
