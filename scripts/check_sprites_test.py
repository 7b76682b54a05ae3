#!/usr/bin/env python3
"""The sprite checker on a small content tree: one source missing from each kind of place."""
import json
import pathlib
import subprocess
import sys
import tempfile

CHECKER = pathlib.Path(__file__).resolve().parent / "check_sprites.py"


def write(root, rel, text):
    path = root / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def run(root):
    return subprocess.run([sys.executable, str(CHECKER), "--assets", str(root)],
                          capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        write(root, "refdata/upgrade.txt", "Research.\nIndex\tIcon\n1\tRes_A\n2\tRes_Gone\n")
        write(root, "refdata/tipguide.txt", "Guides.\nIndex\tIconStr\n1\tGuide_A\n")
        write(root, "Cfg/res_config.json", json.dumps(
            {"type": "ResConfig", "fields": {"Sprite_Coin": "coin", "Sprite_News": "CustomUI/news",
                                             "WatchSecs": 3}}))
        write(root, "ui/Win_Test.json", json.dumps(
            {"name": "Win_Test", "children": [
                {"components": [{"type": "Image", "sprite": "ui/Sprites/Here"}]},
                {"components": [{"type": "Image", "sprite": "Atlas/UI/tpl_gone"}]}]}))
        write(root, "Prefab/Floor/Label.json", json.dumps(
            {"components": [{"type": "Image", "sprite": "ui/Sprites/World/Png"}]}))
        for name in ("Res_A", "Guide_A", "coin", "tip!03"):
            write(root, f"ui/Sprites/Atlas/UI/{name}.svg", "<svg/>")
        write(root, "ui/Sprites/Here.svg", "<svg/>")
        write(root, "ui/Sprites/World/Png.png", "png")

        result = run(root)
        expected = ["no source for sprite Atlas/UI/Res_Gone (named by upgrade.txt:4)",
                    "no source for sprite Atlas/UI/CustomUI/news (named by Cfg/res_config.json:Sprite_News)",
                    "no source for sprite Atlas/UI/tpl_gone (named by ui/Win_Test.json)"]
        problems = []
        if result.returncode != 1:
            problems.append(f"exit code {result.returncode}, expected 1")
        for line in expected:
            if line not in result.stdout:
                problems.append(f"missing line: {line}")
        if result.stdout.count("no source for sprite") != len(expected):
            problems.append("reports more than the three missing sprites:\n" + result.stdout)

        for rel, text in (("ui/Sprites/Atlas/UI/Res_Gone.svg", "<svg/>"),
                          ("ui/Sprites/Atlas/UI/CustomUI/news.svg", "<svg/>"),
                          ("Atlas/UI/tpl_gone.png", "png")):
            write(root, rel, text)
        result = run(root)
        if result.returncode != 0:
            problems.append("still fails with every source present:\n" + result.stdout)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
