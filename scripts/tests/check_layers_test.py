#!/usr/bin/python3
"""The layer check on small trees: it must catch each kind of wrong include and let the
allowed ones pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers.py")


def check(files):
    """Runs the check on a tree of {path: text}; answers (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return run.returncode, run.stdout


def include(header):
    return f'#include "{header}"\n#include <vector>\n'


class LayerCheck(unittest.TestCase):
    def test_includes_downward_pass(self):
        code, out = check({
            "platform/error/E.h": "",
            "common/zA.h": include("platform/error/E.h"),
            "common/controls/Spin.h": include("common/zA.h"),
            "vantu/document/gA.h": include("common/controls/Spin.h"),
            "vantu/document/gA.cpp": include("gA.h"),  # beside it
            "vantu/designer/gB.h": include("vantu/document/gA.h"),
        })
        self.assertEqual(code, 0, out)

    def test_upward_and_sideways_includes_fail(self):
        cases = {
            "common includes its controls": {
                "common/controls/Spin.h": "", "common/zConvert.h":
                    include("common/controls/Spin.h")},
            "document includes the designer": {
                "vantu/designer/gCommandMg.h": "", "vantu/document/gCalque.cpp":
                    include("vantu/designer/gCommandMg.h")},
            "a test of the document includes the designer": {
                "vantu/designer/gCmd.h": "", "vantu/document/tests/gCalqueTest.cpp":
                    include("vantu/designer/gCmd.h")},
            "siblings on one tier": {
                "vantu/dialogs/gD.h": "", "vantu/shell/gS.cpp": include("vantu/dialogs/gD.h")},
            "a relative path upward": {
                "vantu/designer/gC.h": "", "vantu/document/gA.cpp": include("../designer/gC.h")},
            "an interface that includes a folder above its own": {
                "printengine/zJob.h": "", "data/IData_IT.h": include("printengine/zJob.h")},
            "an interface that brings in a folder above its includer": {
                "data/zEVIdent.h": "", "evaluator/IEvaluator.h": include("data/zEVIdent.h"),
                "common/VntInterfaceFactory.h": include("evaluator/IEvaluator.h")},
            "the same through another interface": {
                "data/zEVIdent.h": "", "evaluator/IEvaluator.h": include("data/zEVIdent.h"),
                "format/IFormat_It.h": include("evaluator/IEvaluator.h"),
                "common/DynamicIntFactory.h": include("format/IFormat_It.h")},
            "a folder without a tier": {"newthing/a.cpp": ""},
        }
        for what, files in cases.items():
            with self.subTest(what):
                code, out = check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(list(files)[-1], out)  # the file that includes

    def test_interfaces_and_test_support_are_reachable(self):
        code, out = check({
            "platform/com/Interface.h": "",
            "platform/testing/Files.h": "",
            "printengine/IPrinter_It.h": include("platform/com/Interface.h"),
            "common/VantuInterface.h": include("printengine/IPrinter_It.h"),
            "platform/text/tests/Cp1252Test.cpp": include("platform/testing/Files.h"),
            # An interface carrying another folder's types, reached from above that folder.
            "data/zEVIdent.h": include("common/VantuInterface.h"),
            "evaluator/IEvaluator.h": include("data/zEVIdent.h") +
                                      include("platform/com/Interface.h"),
            "data/zEngine.cpp": include("evaluator/IEvaluator.h"),
            "printengine/zJob.cpp": include("evaluator/IEvaluator.h"),
        })
        self.assertEqual(code, 0, out)
        # Test support is for tests only.
        code, out = check({"platform/testing/Files.h": "",
                           "platform/text/Cp1252.cpp": include("platform/testing/Files.h")})
        self.assertEqual(code, 1, out)


if __name__ == "__main__":
    unittest.main()
