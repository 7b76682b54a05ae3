#!/usr/bin/env python3
"""Fails when a project #include crosses the layer and module order in include_rules.txt.

Every project include is checked against the rule of the most specific folder holding the
including file: "..." and <...> paths whose first folder is a project root (engine, framework,
game, app, support), and "..." paths relative to the including file ("../world/X.h") once they
are resolved from the tree's top. A header marked `// module-private` near its top may only be
included from its own module (and from the tests of its layer). Headers of the game that include
each other in a loop are reported too. Exit status 1 lists every offending file and line.
"""
import argparse
import pathlib
import posixpath
import re
import sys

SOURCE_ROOTS = ("engine", "framework", "game", "app")
SCANNED = SOURCE_ROOTS + ("tests/engine", "tests/framework", "tests/game", "tests/app",
                          "tests/support", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
# Layers whose every module has its own place in the order.
ORDERED_LAYERS = ("engine", "game")
# Folders whose headers must not include each other in a loop.
ACYCLIC = ("game",)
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


def resolve(rel, target, quoted):
    """The include as a path from the tree's top, or None when it is not the project's.

    A quoted path that starts with . or .. is read from the including file's folder, as the
    compiler does; anything else from the top, which the build puts on the include path.
    """
    top = target.split("/", 1)[0]
    if quoted and (top in (".", "..")):
        resolved = posixpath.normpath(posixpath.join(posixpath.dirname(rel), target))
        if resolved.startswith("../"):
            return None
        target = resolved
        top = target.split("/", 1)[0]
    else:
        target = posixpath.normpath(target)
    if top not in SOURCE_ROOTS and top != "support":
        return None
    return target


def find_loops(edges):
    """Each group of files that include each other in a loop, as a sorted list (Tarjan)."""
    index, low, on_stack, stack, loops = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        # Iterative, so a long include chain cannot overflow Python's stack.
        work = [(node, iter(sorted(edges.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[current] = min(low[current], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == current:
                        break
                if len(group) > 1 or current in edges.get(current, ()):
                    loops.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(loops)


def check(root, rules):
    problems = []
    private_cache = {}
    edges = {}
    # Every engine and game module must have its own line, so a new one is placed in the order
    # on purpose.
    for layer in ORDERED_LAYERS:
        layer_dir = root / layer
        if not layer_dir.is_dir():
            continue
        for module in sorted(p.name for p in layer_dir.iterdir() if p.is_dir()):
            if f"{layer}/{module}" not in rules:
                problems.append(f"{layer}/{module}: no rule for this module in include_rules.txt")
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
                    quoted = m.group(1) is not None
                    target = resolve(rel, m.group(1) if quoted else m.group(2), quoted)
                    if target is None:
                        continue
                    top = target.split("/", 1)[0]
                    if rel.split("/", 1)[0] in ACYCLIC and top in ACYCLIC:
                        edges.setdefault(rel, set()).add(target)
                    if not allowed(owner, target, rules):
                        problems.append(f"{rel}:{number}: {owner} may not include {target}")
                        continue
                    header = root / ("tests/" + target if top == "support" else target)
                    if (not in_tests and module_of(target) != own_module
                            and is_private(header, private_cache)):
                        problems.append(f"{rel}:{number}: {target} is private to "
                                        f"{module_of(target)}")
    for loop in find_loops(edges):
        problems.append(f"{', '.join(loop)}: include each other in a loop")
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
