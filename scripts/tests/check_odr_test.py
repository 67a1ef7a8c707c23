#!/usr/bin/python3
"""The check for class names defined twice, on small trees: it must catch one qualified name
defined in two files however the namespaces and the class head are written, let everything else
pass, and, as a target of a build, fail that build."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-odr.py")
CMAKE_HELPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                            "OdrCheck.cmake")


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def check(files):
    """Runs the check on a tree of {path: text}; answers (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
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

    def test_every_way_of_writing_the_class_head_is_counted(self):
        # Records the barcode libraries share with their callers sit in extern "C" blocks;
        # attributes and export macros stand between the key word and the name.
        cases = {
            "an extern \"C\" block": 'namespace vantu {\nextern "C" {\nstruct TFolioInfo {\n'
                                     '  int x;\n};\n}\n}\n',
            "alignas": "namespace vantu {\nclass alignas(8) TFolioInfo {\n  int x;\n};\n}\n",
            "an attribute": "namespace vantu {\nclass [[nodiscard]] TFolioInfo {\n};\n}\n",
            "an export macro": "namespace vantu {\nclass VANTU_EXPORT TFolioInfo final {\n};\n}\n",
            "a macro with arguments": "namespace vantu {\nclass __attribute__((visibility(\"default\")))"
                                      " TFolioInfo {\n};\n}\n",
        }
        for case, second in cases.items():
            with self.subTest(case):
                code, out = check({"common/zFolioInfo.h": FOLIO_COMMON,
                                   "barcode/Shared.h": second})
                self.assertEqual(code, 1, out)
                self.assertIn("vantu::TFolioInfo is defined in barcode/Shared.h and in "
                              "common/zFolioInfo.h", out)

    def test_a_class_of_a_source_file_outside_an_anonymous_namespace_counts(self):
        code, out = check({"common/zFolioInfo.h": FOLIO_COMMON,
                           "data/DFolio.cpp": "#include \"common/zFolioInfo.h\"\n"
                                              "namespace vantu {\nclass TFolioInfo {\n"
                                              "  long n;\n};\n}\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("vantu::TFolioInfo is defined in common/zFolioInfo.h and in "
                      "data/DFolio.cpp", out)
        # Two sources with one record of the same name in the global namespace.
        code, out = check({"a/One.cpp": "struct TRow {\n  int a;\n};\n",
                           "b/Two.cpp": "struct TRow {\n  double a;\n};\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("TRow is defined in a/One.cpp and in b/Two.cpp", out)

    @unittest.skipIf(shutil.which("cmake") is None or shutil.which("ninja") is None,
                     "cmake and ninja build the small tree")
    def test_a_build_of_a_tree_with_a_clash_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {
                "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(Odr NONE)\n"
                                  f"include({CMAKE_HELPER})\n"
                                  "vantu_odr_check(odr_check ${PROJECT_SOURCE_DIR})\n",
                "common/zFolioInfo.h": FOLIO_COMMON,
                "barcode/Shared.h": 'namespace vantu {\nextern "C" {\nstruct TFolioInfo {\n};\n}\n}\n',
            })
            build = os.path.join(root, "build")
            configure = subprocess.run(["cmake", "-S", root, "-B", build, "-G", "Ninja"],
                                       capture_output=True, text=True)
            self.assertEqual(configure.returncode, 0, configure.stdout + configure.stderr)
            run = subprocess.run(["cmake", "--build", build], capture_output=True, text=True)
            self.assertNotEqual(run.returncode, 0, run.stdout)
            self.assertIn("vantu::TFolioInfo is defined in", run.stdout)
            # Without the second definition the same build passes.
            os.remove(os.path.join(root, "barcode/Shared.h"))
            run = subprocess.run(["cmake", "--build", build], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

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
            # A source file's classes in an anonymous namespace or a function are its own.
            "vantu/document/gC.cpp": "namespace vantu {\nnamespace {\nclass TFolioInfo {\n};\n}\n"
                                     "void g() {\n  struct TFolioInfoList {\n  };\n}\n}\n",
            # Declarations and uses of shared records, with their export macros.
            "barcode/matrix/M.h": 'extern "C" {\nMATRIX_EXPORT struct TMonoBitmap* '
                                  'GetPattern(const char* Data, struct TMatrixPoint* Size);\n}\n',
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
