#!/usr/bin/env python3
"""Renders one clip of the game's audio from its recipe in clips/ into an Ogg Vorbis file.
The build runs it once per recipe and again only when the recipe or this library changes.

  tools/soundgen/synth.py clips/cash_pickup.py OUT.ogg
"""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True  # the build runs it from the source tree; leave it clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def load_recipe(path):
    found = importlib.util.spec_from_file_location("recipe", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    if not hasattr(module, "score"):
        raise SystemExit(f"synth: {path} defines no score()")
    return module


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    recipe, out = argv[1], argv[2]
    try:
        load_recipe(recipe).score().render(out)
    except (RuntimeError, ValueError, OSError) as e:
        print(f"synth: {recipe}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
