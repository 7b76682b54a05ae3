#!/usr/bin/env python3
"""The include checker on a small tree with one fault of each kind and the edges it must allow."""
import pathlib
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))
import check_includes  # noqa: E402

FIXTURE = HERE.parent / "tests" / "tools" / "include_rules_fixture"
RELATIVE = "framework/core/Relative.cpp:1: framework may not include game/data/Layers.h"
ANGLE = "framework/core/Angle.cpp:1: framework may not include game/data/Layers.h"
LOOP = "game/world/Floor.h, game/world/Label.h: include each other in a loop"


def rules():
    return check_includes.load_rules(HERE / "include_rules.txt")


class CheckIncludesTest(unittest.TestCase):
    def test_reports_exactly_the_faults_of_the_fixture(self):
        problems = check_includes.check(FIXTURE, rules())
        # Allowed in the fixture: downward module edges, a private header inside its module and
        # from its layer's tests, system headers.
        self.assertEqual(problems, [
            "engine/core/Clock.h:2: engine/core may not include engine/scene/Node.h",
            "engine/ui/Panel.cpp:2: engine/render/Driver.h is private to engine/render",
            ANGLE,
            "framework/core/Bus.cpp:3: framework may not include game/data/Layers.h",
            RELATIVE,
            "tests/engine/render/driver_test.cpp:3: tests/engine may not include "
            "framework/core/Bus.h",
            LOOP,
        ])

    def test_a_module_without_a_rule_is_reported(self):
        all_rules = rules()
        del all_rules["engine/scene"]
        problems = check_includes.check(FIXTURE, all_rules)
        self.assertIn("engine/scene: no rule for this module in include_rules.txt", problems)

    def test_a_path_relative_to_the_including_file_is_checked_where_it_leads(self):
        self.assertIn(RELATIVE, check_includes.check(FIXTURE, rules()))

    def test_an_angle_bracket_path_into_the_project_is_checked(self):
        self.assertIn(ANGLE, check_includes.check(FIXTURE, rules()))

    def test_headers_of_the_game_that_include_each_other_are_reported(self):
        self.assertIn(LOOP, check_includes.check(FIXTURE, rules()))


class GameOrderTest(unittest.TestCase):
    """The game's own order (data < ads < economy < goals < world < windows) on planted files."""

    def check_one(self, including, target):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            for module in ("data", "ads", "economy", "goals", "world", "windows"):
                (root / "game" / module).mkdir(parents=True)
            (root / target).parent.mkdir(parents=True, exist_ok=True)
            (root / target).write_text("#pragma once\n")
            (root / including).write_text(f'#include "{target}"\n')
            return check_includes.check(root, rules())

    def test_upward_includes_inside_the_game_fail_and_downward_ones_pass(self):
        cases = [
            ("game/economy/Coins.cpp", "game/windows/Toast.h", False),
            ("game/economy/Coins.cpp", "game/world/Camera.h", False),
            ("game/goals/Missions.cpp", "game/world/Camera.h", False),
            ("game/data/Rows.cpp", "game/economy/Coins.h", False),
            ("game/economy/Coins.cpp", "game/goals/Missions.h", False),
            ("game/world/Floor.cpp", "game/windows/Toast.h", False),
            ("game/economy/Coins.cpp", "framework/ui/WindowMgr.h", False),
            ("game/economy/Coins.cpp", "engine/scene/GameObject.h", False),
            ("game/windows/Toast.cpp", "game/world/Camera.h", True),
            ("game/world/Floor.cpp", "game/economy/Coins.h", True),
            ("game/goals/Missions.cpp", "game/economy/Coins.h", True),
            ("game/economy/Coins.cpp", "framework/core/Send.h", True),
        ]
        for including, target, allowed in cases:
            with self.subTest(including=including, target=target):
                problems = self.check_one(including, target)
                if allowed:
                    self.assertEqual(problems, [])
                else:
                    owner = including.rsplit("/", 1)[0]
                    self.assertEqual(problems, [f"{including}:1: {owner} may not include {target}"])


if __name__ == "__main__":
    unittest.main()
