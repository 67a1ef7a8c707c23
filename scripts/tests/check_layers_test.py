#!/usr/bin/python3
"""The layer check on small trees: it must catch each kind of wrong include and let the
allowed ones pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers.py")


def check(files, table=None):
    """Runs the check on a tree of {path: text}, with the layer table of docs/ARCHITECTURE.md
    or the Markdown text given; answers (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        command = [sys.executable, SCRIPT, root]
        if table is not None:
            with open(os.path.join(root, "layers.md"), "w", encoding="utf-8") as f:
                f.write(table)
            command += ["--table", os.path.join(root, "layers.md")]
        run = subprocess.run(command, capture_output=True, text=True)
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
        for support in ("platform/testing/Files.h", "testing/DataStub.h"):
            with self.subTest(support):
                code, out = check({support: "",
                                   "vantu/designer/gDocument.cpp": include(support)})
                self.assertEqual(code, 1, out)

    def test_the_platform_includes_nothing_above_it(self):
        interface = {"platform/com/Interface.h": "",
                     "data/IData_IT.h": include("platform/com/Interface.h")}
        cases = {
            "its test support includes a component's interface": {
                **interface, "platform/testing/DataStub.h": include("data/IData_IT.h")},
            "a platform folder includes a component's interface": {
                **interface, "platform/ui/Message.cpp": include("data/IData_IT.h")},
            "its test support includes the test support above": {
                "testing/PrinterStubs.h": "",
                "platform/testing/PainterPrinter.h": include("testing/PrinterStubs.h")},
            "a platform test includes the test support above": {
                "testing/DataStub.h": "",
                "platform/text/tests/Cp1252Test.cpp": include("testing/DataStub.h")},
        }
        for what, files in cases.items():
            with self.subTest(what):
                code, out = check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(list(files)[-1], out)
                self.assertIn("the platform includes nothing from outside it", out)
        # Above the platform the same interface is open.
        code, out = check({**interface, "common/VantuInterface.h": include("data/IData_IT.h")})
        self.assertEqual(code, 0, out)

    def test_the_test_support_tier(self):
        code, out = check({
            "platform/com/Interface.h": "",
            "platform/testing/TempHome.h": "",
            "data/IData_IT.h": include("platform/com/Interface.h"),
            "drivers/engine/Drv_Imp.h": "",
            # The stubs fake the interfaces; the fakes and fixtures above build on them.
            "testing/DataStub.h": include("data/IData_IT.h"),
            "common/testing/FakeComponents.cpp": include("testing/DataStub.h") +
                                                 include("platform/testing/TempHome.h"),
            "drivers/engine/testing/DriverJobFixture.h": include("drivers/engine/Drv_Imp.h") +
                                                         include("testing/DataStub.h"),
            "printengine/testing/PrintJobFakes.cpp":
                include("drivers/engine/testing/DriverJobFixture.h"),
            # Tests of every tier reach all of it.
            "common/tests/CoreIntfsTest.cpp": include("common/testing/FakeComponents.cpp"),
            "vantu/designer/tests/gPrintViewTest.cpp": include("testing/DataStub.h") +
                                                       include("printengine/testing/PrintJobFakes.cpp"),
        })
        self.assertEqual(code, 0, out)
        cases = {
            "the stubs include the fakes above them": {
                "common/testing/FakeComponents.h": "",
                "testing/DataStub.h": include("common/testing/FakeComponents.h")},
            "siblings of the test support tier": {
                "common/testing/FakeComponents.h": "",
                "drivers/engine/testing/TestFamily.cpp": include("common/testing/FakeComponents.h")},
        }
        for what, files in cases.items():
            with self.subTest(what):
                code, out = check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(list(files)[-1], out)


TABLE = """# Architecture

## Layers

| tier | folders |
|---|---|
| platform | `platform/error`; `platform/text`, `platform/path` |
| components | `data` (its engine), then `printengine` |
| test support | `testing` |

Prose after the table.
"""


class LayerTable(unittest.TestCase):
    def test_the_tiers_come_from_the_table(self):
        ok = {"platform/error/E.h": "", "platform/text/T.h": include("platform/error/E.h"),
              "data/D.h": include("platform/text/T.h"), "printengine/P.cpp": include("data/D.h")}
        code, out = check(ok, TABLE)
        self.assertEqual(code, 0, out)
        cases = {
            "siblings after a semicolon": {"platform/path/P.h": "",
                                           "platform/text/T.cpp": include("platform/path/P.h")},
            "upward after a then": {"printengine/P.h": "", "data/D.cpp": include("printengine/P.h")},
            "a folder the table leaves out": {"common/zA.h": ""},
        }
        for what, files in cases.items():
            with self.subTest(what):
                code, out = check(files, TABLE)
                self.assertEqual(code, 1, out)
                self.assertIn(list(files)[-1], out)

    def test_a_table_it_cannot_read_stops_the_check(self):
        cases = {
            "no table": "# Architecture\n\nNo layers here.\n",
            "no test support row": TABLE.replace("| test support | `testing` |\n", ""),
            "a folder on two tiers": TABLE.replace("`testing`", "`data`"),
            "a tier without a folder": TABLE.replace("then `printengine`", "then printengine"),
        }
        for what, table in cases.items():
            with self.subTest(what):
                code, out = check({"platform/error/E.h": ""}, table)
                self.assertEqual(code, 2, out)
                self.assertIn("The layer table", out)


if __name__ == "__main__":
    unittest.main()
