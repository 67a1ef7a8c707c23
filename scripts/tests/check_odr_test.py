#!/usr/bin/python3
"""The check for class names defined twice, on small trees: it must catch one qualified name
defined in two headers however the namespaces are written, and let everything else pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-odr.py")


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


FOLIO_COMMON = """#pragma once
namespace vantu {
// A counter of a job.
class TFolioInfo {
public:
    explicit TFolioInfo(const QString& Name) : m_name(Name) {}
    std::vector<int32_t>& GetBarcodeTypes() { return m_types; }
private:
    QString m_name;
    std::vector<int32_t> m_types;
};
class TFolioInfoList : public TZOwnedList<TFolioInfo> {};
}
"""


class OdrCheck(unittest.TestCase):
    def test_one_class_defined_in_two_headers_fails(self):
        cases = {
            "the same namespace block": "namespace vantu {\nclass TFolioInfo {\n  int x;\n};\n}\n",
            "a nested namespace name": "namespace vantu::document {\n}\nnamespace vantu {\n"
                                       "struct TFolioInfo final : public TObject {\n};\n}\n",
            "a class template": "namespace vantu {\ntemplate <class T, int N = 2>\n"
                                "class TFolioInfo {\n  T value[N];\n};\n}\n",
        }
        for case, second in cases.items():
            with self.subTest(case):
                code, out = check({"common/zFolioInfo.h": FOLIO_COMMON,
                                   "vantu/document/zFolioInfo.h": second})
                self.assertEqual(code, 1, out)
                self.assertIn("vantu::TFolioInfo is defined in common/zFolioInfo.h and in "
                              "vantu/document/zFolioInfo.h", out)

    def test_nested_classes_are_named_with_their_outer_class(self):
        outer = "namespace vantu::data {\nclass TFieldMg {\n  struct TSaved {\n    int n;\n"\
                "  };\n};\n}\n"
        code, out = check({"data/A.h": outer, "data/B.h": outer.replace("int n", "long n")})
        self.assertEqual(code, 1, out)
        self.assertIn("vantu::data::TFieldMg::TSaved is defined", out)

    def test_what_is_no_second_definition_passes(self):
        code, out = check({
            "common/zFolioInfo.h": FOLIO_COMMON,
            # Declarations, friends, variables of a class type, specialisations.
            "printengine/IInfoP_It.h": "namespace vantu {\nclass TFolioInfoList;\n"
                                       "class TPrinterVar;\n}\n",
            "printengine/RInfoS.h": "namespace vantu {\nclass TX {\n  friend class TFolioInfo;\n"
                                    "  struct rlimit m_saved {};\n};\n}\n"
                                    "template <> struct std::hash<vantu::TFolioInfo> {\n};\n"
                                    "namespace std {\ntemplate <> struct hash<vantu::TX> {\n};\n}\n",
            # The same short name in other namespaces, enumerations, file-local classes.
            "drivers/zebra/Z.h": "namespace vantu::zebra {\nclass TFolioInfo {\n};\n"
                                 "enum class TFolioInfoList { a, b };\n}\n",
            "vantu/document/gA.h": "namespace vantu {\nnamespace {\nclass TFolioInfo {\n};\n}\n"
                                   "inline void f() {\n  struct TFolioInfoList {\n  };\n}\n}\n",
            # Words inside comments, strings and preprocessor lines.
            "vantu/document/gB.h": "// class TFolioInfo { };\n/* namespace vantu { class "
                                   "TFolioInfo {} } */\n#define X class TFolioInfo {\n"
                                   "const char* s = \"namespace vantu { class TFolioInfo {\";\n",
            # A source file is not a header: its classes are its own business here.
            "vantu/document/gC.cpp": "namespace vantu {\nclass TFolioInfo {\n};\n}\n",
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
