#!/usr/bin/python3
"""The check of the libraries' message start-up, on small libraries built here: it must catch a
library that holds the message service without starting it, and let pass one that starts it,
one without the service, and the libraries that show nothing or are test support."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-library-messages.py")

SERVICE = """
namespace vantu {
struct MessageService {};
MessageService& messages() { static MessageService s; return s; }
}
"""
START = """
namespace vantu {
void useLibraryMessages() {}
}
"""
OTHER = "int answer() { return 42; }\n"


@unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "needs c++ and nm")
class LibraryMessagesCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self.root.name, "bin")
        os.makedirs(self.bin)
        self.manifest = []

    def tearDown(self):
        self.root.cleanup()

    # A library built as the build does (hidden symbols), in the program folder or beside it.
    def library(self, name, source, folder="lib", output=None):
        output = output or self.bin
        os.makedirs(output, exist_ok=True)
        cpp = os.path.join(self.root.name, name + ".cpp")
        with open(cpp, "w", encoding="utf-8") as f:
            f.write(source)
        subprocess.run(["c++", "-shared", "-fPIC", "-fvisibility=hidden", "-o",
                        os.path.join(output, name), cpp], check=True)
        self.manifest.append((name, folder, output))

    def run_check(self):
        path = os.path.join(self.root.name, "manifest.txt")
        with open(path, "w", encoding="utf-8") as f:
            for name, folder, output in self.manifest:
                f.write(f"{name};{folder};{output}\n")
        run = subprocess.run([sys.executable, SCRIPT, self.bin, path], capture_output=True,
                             text=True)
        return run.returncode, run.stdout

    def test_libraries_that_start_their_service_or_hold_none_pass(self):
        self.library("Data.so", SERVICE + START, "data")
        self.library("Linearcode.so", OTHER, "barcode/linear")
        self.library("Evaluator.so", SERVICE, "evaluator")  # shows nothing
        self.library("Fake.so", SERVICE, "data/tests", os.path.join(self.root.name, "fakes"))
        code, out = self.run_check()
        self.assertEqual(0, code, out)

    def test_a_library_holding_the_service_without_starting_it_fails(self):
        self.library("Data.so", SERVICE + START, "data")
        self.library("Design.so", SERVICE, "design")
        code, out = self.run_check()
        self.assertEqual(1, code)
        self.assertIn("Design.so holds the message service but never calls useLibraryMessages",
                      out)
        self.assertNotIn("Data.so", out)

    def test_a_program_library_that_is_not_built_fails(self):
        self.library("Data.so", SERVICE + START, "data")
        self.manifest.append(("AccessControl.so", "accesscontrol", self.bin))
        code, out = self.run_check()
        self.assertEqual(1, code)
        self.assertIn("AccessControl.so is not built", out)


if __name__ == "__main__":
    unittest.main()
