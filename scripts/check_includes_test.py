#!/usr/bin/env python3
"""The include checker on a small tree with one fault of each kind and the edges it must allow."""
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))
import check_includes  # noqa: E402

FIXTURE = HERE.parent / "tests" / "tools" / "include_rules_fixture"


class CheckIncludesTest(unittest.TestCase):
    def test_reports_exactly_the_faults_of_the_fixture(self):
        rules = check_includes.load_rules(HERE / "include_rules.txt")
        problems = check_includes.check(FIXTURE, rules)
        # Allowed in the fixture: downward module edges, a private header inside its module and
        # from its layer's tests, system headers.
        self.assertEqual(problems, [
            "engine/core/Clock.h:2: engine/core may not include engine/scene/Node.h",
            "engine/ui/Panel.cpp:2: engine/render/Driver.h is private to engine/render",
            "framework/core/Bus.cpp:3: framework may not include game/data/Layers.h",
            "tests/engine/render/driver_test.cpp:3: tests/engine may not include "
            "framework/core/Bus.h",
        ])

    def test_a_module_without_a_rule_is_reported(self):
        rules = check_includes.load_rules(HERE / "include_rules.txt")
        del rules["engine/scene"]
        problems = check_includes.check(FIXTURE, rules)
        self.assertIn("engine/scene: no rule for this module in include_rules.txt", problems)


if __name__ == "__main__":
    unittest.main()
