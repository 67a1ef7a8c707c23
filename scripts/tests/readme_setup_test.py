#!/usr/bin/python3
"""The README's "Setting up" gives a newcomer exactly two commands, the run command and the test
command; each is a script of the repository that can be run, and CI calls the same test command
and builds the same release tree the run command builds."""

import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def setting_up_commands():
    readme = read("README.md")
    section = readme.split("## Setting up", 1)[1].split("\n## ", 1)[0]
    # The commands are the indented lines of the section's code block.
    return [line.split("#", 1)[0].strip() for line in section.splitlines()
            if line.startswith("    ") and line.strip()]


class SettingUp(unittest.TestCase):
    def test_two_commands_run_and_test(self):
        self.assertEqual(["scripts/run.sh", "scripts/test.sh"], setting_up_commands())

    def test_each_command_is_an_executable_script(self):
        for command in setting_up_commands():
            path = os.path.join(ROOT, command)
            self.assertTrue(os.path.isfile(path), command)
            self.assertTrue(os.access(path, os.X_OK), command + " is not executable")

    def test_ci_runs_the_test_command_and_the_run_commands_build(self):
        ci = read(".ci/run")
        self.assertRegex(ci, r"(?m)^bash scripts/test\.sh")
        self.assertRegex(ci, r"(?m)^bash scripts/check-release\.sh")
        self.assertIn("bash scripts/build-release.sh", read("scripts/run.sh"))
        self.assertIn("bash scripts/build-release.sh", read("scripts/check-release.sh"))


if __name__ == "__main__":
    unittest.main()
