#!/usr/bin/python3
"""The check of the program folder, on small trees: it must catch a library of test support
built into the program folder, left there, or registered from there, and let the program's own
libraries and the test libraries of other folders pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-program-folder.py")


class ProgramFolderCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self.root.name, "bin")
        self.fakes = os.path.join(self.root.name, "test-fakes")
        os.makedirs(self.bin)
        os.makedirs(self.fakes)

    def tearDown(self):
        self.root.cleanup()

    def run_check(self, manifest, files=(), registry=None):
        for name in files:
            open(os.path.join(self.bin, name), "w").close()
        path = os.path.join(self.root.name, "manifest.txt")
        with open(path, "w", encoding="utf-8") as f:
            for name, folder, output in manifest:
                f.write(f"{name};{folder};{output}\n")
        args = [sys.executable, SCRIPT, self.bin, path]
        if registry is not None:
            conf = os.path.join(self.root.name, "Vantu.conf")
            with open(conf, "w", encoding="utf-8") as f:
                f.write("[Classes]\n" + "".join(
                    f"%7B{i}%7D\\Library={lib}\n" for i, lib in enumerate(registry)))
            args.append(conf)
        run = subprocess.run(args, capture_output=True, text=True)
        return run.returncode, run.stdout

    def program(self):
        return [("Data.so", "data", self.bin), ("PrintEngine.so", "printengine", self.bin),
                ("Phrasebook.so", "phrasebook", self.bin)]

    def test_the_program_alone_passes(self):
        manifest = self.program() + [
            ("PrintJobFakes.so", "printengine/testing", self.fakes),
            ("Phrasebook.so", "evaluator/tests", os.path.join(self.bin, "phrase-tests"))]
        code, out = self.run_check(manifest, ["Data.so", "PrintEngine.so", "Phrasebook.so"],
                                   [os.path.join(self.bin, "Data.so")])
        self.assertEqual(0, code, out)

    def test_test_support_built_into_the_program_folder_fails(self):
        for folder in ("common/testing", "printengine/testing", "testing", "data/tests",
                       "vantu/designer/tests", "drivers/engine/testing"):
            with self.subTest(folder=folder):
                code, out = self.run_check(self.program() + [("Fake.so", folder, self.bin)])
                self.assertEqual(1, code)
                self.assertIn("Fake.so (from " + folder + ") is built into", out)

    def test_a_test_library_left_in_the_program_folder_fails(self):
        manifest = self.program() + [("CommonTestComponents.so", "common/testing", self.fakes)]
        code, out = self.run_check(manifest, ["Data.so", "CommonTestComponents.so"])
        self.assertEqual(1, code)
        self.assertIn("CommonTestComponents.so (from common/testing) lies in", out)

    def test_a_test_plugin_under_a_real_plugin_name_fails(self):
        # A test driver under the plug-in name of a family no real driver serves yet, in any
        # folder named "testing": built into the program folder or left there, it fails.
        manifest = self.program() + [
            ("GodexDriver.so", "drivers/engine/testing", self.bin),
            ("LocalDriver.so", "drivers/local/testing", os.path.join(self.bin, "driver-tests"))]
        code, out = self.run_check(manifest, ["Data.so", "GodexDriver.so", "LocalDriver.so"])
        self.assertEqual(1, code, out)
        self.assertIn("GodexDriver.so (from drivers/engine/testing) is built into", out)
        self.assertIn("GodexDriver.so (from drivers/engine/testing) lies in", out)
        self.assertIn("LocalDriver.so (from drivers/local/testing) lies in", out)
        # In a test program folder of its own it passes.
        moved = self.program() + [("GodexDriver.so", "drivers/engine/testing",
                                   os.path.join(self.bin, "driver-tests"))]
        os.remove(os.path.join(self.bin, "GodexDriver.so"))
        os.remove(os.path.join(self.bin, "LocalDriver.so"))
        code, out = self.run_check(moved, ["Data.so"])
        self.assertEqual(0, code, out)

    def test_a_class_record_of_a_test_library_in_the_program_folder_fails(self):
        manifest = self.program() + [("PrintJobFakes.so", "printengine/testing", self.fakes)]
        code, out = self.run_check(manifest, ["Data.so"],
                                   [os.path.join(self.bin, "PrintJobFakes.so")])
        self.assertEqual(1, code)
        self.assertIn("points at the test library", out)


if __name__ == "__main__":
    unittest.main()
