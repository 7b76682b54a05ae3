#!/usr/bin/env python3
"""Lists every sprite the shipped content names and fails when one has no source.

Sprites are named in three places:
  - the balancing tables: research icons (upgrade.txt, column Icon) and guide tip icons
    (tipguide.txt, column IconStr), both in the atlas "UI";
  - the tuning asset Cfg/res_config.json: every Sprite_* field, atlas "UI" (and the guide
    tips' default icon "tip!03");
  - the templates (every .json under Prefab/ and ui/): each "sprite" field, a resource path.

A sprite "Atlas/<atlas>/<name>" has its source at ui/Sprites/Atlas/<atlas>/<name>.svg; any other
path P at P.svg (both rasterised by the build) or P.png.

    scripts/check_sprites.py [--assets DIR] [--list]
"""
import argparse
import json
import pathlib
import sys

TABLE_ICON_COLUMNS = {"upgrade": "Icon", "tipguide": "IconStr"}
DEFAULT_ICONS = ["tip!03"]


def table_column(path, column):
    """The values of one column of a table: line 1 describes it, line 2 names the columns."""
    lines = path.read_text(encoding="utf-8").splitlines()
    if len(lines) < 2:
        return []
    header = lines[1].split("\t")
    if column not in header:
        raise ValueError(f"{path.name}: no column {column}")
    at = header.index(column)
    values = []
    for number, row in enumerate(lines[2:], start=3):
        cells = row.split("\t")
        if len(cells) > at and cells[at].strip():
            values.append((cells[at].strip(), f"{path.name}:{number}"))
    return values


def template_sprites(node, where, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "sprite" and isinstance(value, str) and value:
                found.append((value, where))
            else:
                template_sprites(value, where, found)
    elif isinstance(node, list):
        for value in node:
            template_sprites(value, where, found)


def references(assets):
    """(sprite resource path, where it is named) for every sprite the content names."""
    refs = []
    for table, column in TABLE_ICON_COLUMNS.items():
        for name, where in table_column(assets / "refdata" / f"{table}.txt", column):
            refs.append((f"Atlas/UI/{name}", where))
    config = json.loads((assets / "Cfg" / "res_config.json").read_text(encoding="utf-8"))
    for field, value in config.get("fields", {}).items():
        if field.startswith("Sprite_") and isinstance(value, str) and value:
            refs.append((f"Atlas/UI/{value}", f"Cfg/res_config.json:{field}"))
    for name in DEFAULT_ICONS:
        refs.append((f"Atlas/UI/{name}", "default guide icon"))
    for folder in ("Prefab", "ui"):
        for file in sorted((assets / folder).rglob("*.json")):
            found = []
            template_sprites(json.loads(file.read_text(encoding="utf-8")), "", found)
            rel = file.relative_to(assets).as_posix()
            refs.extend((path, rel) for path, _ in found)
    return refs


def sources(assets, sprite):
    if sprite.startswith("Atlas/"):
        yield assets / "ui" / "Sprites" / f"{sprite}.svg"
    yield assets / f"{sprite}.svg"
    yield assets / f"{sprite}.png"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parents[1] / "assets",
                        type=pathlib.Path)
    parser.add_argument("--list", action="store_true", help="print every named sprite")
    args = parser.parse_args()
    try:
        refs = references(args.assets)
    except (OSError, ValueError, json.JSONDecodeError) as error:
        print(f"check_sprites: cannot read the content: {error}", file=sys.stderr)
        return 2
    missing = {}
    for sprite, where in refs:
        if not any(f.is_file() for f in sources(args.assets, sprite)):
            missing.setdefault(sprite, []).append(where)
    atlas_sources = args.assets / "ui" / "Sprites" / "Atlas"
    for source in sorted(atlas_sources.rglob("*.svg")) if atlas_sources.is_dir() else []:
        copy = args.assets / "Atlas" / source.relative_to(atlas_sources)
        if copy.is_file():
            print(f"note: {copy.relative_to(args.assets)} is shadowed by "
                  f"{source.relative_to(args.assets)} (the build uses the latter)")
    if args.list:
        for sprite in sorted({s for s, _ in refs}):
            print(sprite)
    for sprite, places in sorted(missing.items()):
        shown = ", ".join(sorted(set(places))[:3]) + (" …" if len(set(places)) > 3 else "")
        print(f"no source for sprite {sprite} (named by {shown})")
    if missing:
        print(f"{len(missing)} sprite(s) without a source: add an SVG (tools/sprites/gen_icons.py "
              "for the UI atlas)", file=sys.stderr)
        return 1
    print(f"{len({s for s, _ in refs})} named sprites, every one with a source")
    return 0


if __name__ == "__main__":
    sys.exit(main())
