#!/usr/bin/env python3
"""Fails when a project #include crosses the layer and module order in include_rules.txt.

Every "..." include whose first folder is a project root (engine, framework, game, app,
support) is checked against the rule of the most specific folder holding the including file.
A header marked `// module-private` near its top may only be included from its own module
(and from the tests of its layer). Exit status 1 lists every offending file and line.
"""
import argparse
import pathlib
import re
import sys

SOURCE_ROOTS = ("engine", "framework", "game", "app")
SCANNED = SOURCE_ROOTS + ("tests/engine", "tests/framework", "tests/game", "tests/app",
                          "tests/support", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PRIVATE = re.compile(r"^\s*//\s*module-private\b")
EXTENSIONS = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def load_rules(path):
    rules = {}
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        if line[0] in rules:
            sys.exit(f"{path}:{number}: {line[0]} has two rules")
        rules[line[0]] = line[1:]
    return rules


def rule_for(rel, rules):
    """The most specific folder with a rule that holds the file at rel (a posix path)."""
    parts = rel.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in rules:
            return folder
    return None


def module_of(target):
    """engine/render/GL.h -> engine/render; framework/ui/X.h -> framework/ui."""
    parts = target.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def allowed(owner, target, rules):
    grants = [owner] + rules[owner]
    for grant in grants:
        if target == grant or target.startswith(grant + "/"):
            return True
    return False


def is_private(header, cache):
    if header not in cache:
        private = False
        if header.is_file():
            with header.open(errors="replace") as f:
                for _, line in zip(range(12), f):
                    if PRIVATE.match(line):
                        private = True
                        break
        cache[header] = private
    return cache[header]


def check(root, rules):
    problems = []
    private_cache = {}
    # Every engine module must have its own line, so a new one is placed in the order on purpose.
    engine_dir = root / "engine"
    if engine_dir.is_dir():
        for module in sorted(p.name for p in engine_dir.iterdir() if p.is_dir()):
            if f"engine/{module}" not in rules:
                problems.append(f"engine/{module}: no rule for this module in include_rules.txt")
    for scanned in SCANNED:
        base = root / scanned
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in EXTENSIONS or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            owner = rule_for(rel, rules)
            if owner is None:
                problems.append(f"{rel}: no rule covers this folder")
                continue
            in_tests = owner.startswith("tests/") or owner == "bench"
            own_module = module_of(rel)
            with path.open(errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    top = target.split("/", 1)[0]
                    if top not in SOURCE_ROOTS and top != "support":
                        continue
                    if not allowed(owner, target, rules):
                        problems.append(f"{rel}:{number}: {owner} may not include {target}")
                        continue
                    header = root / ("tests/" + target if top == "support" else target)
                    if (not in_tests and module_of(target) != own_module
                            and is_private(header, private_cache)):
                        problems.append(f"{rel}:{number}: {target} is private to "
                                        f"{module_of(target)}")
    return problems


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=here.parent)
    parser.add_argument("--rules", type=pathlib.Path, default=here / "include_rules.txt")
    args = parser.parse_args()
    problems = check(args.root.resolve(), load_rules(args.rules))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layer order")
        return 1
    print("includes follow the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
