#!/usr/bin/python3
"""The program folder holds the program only: no library of test support (fake component
classes, test plug-ins) may be built into it or lie there, and no class registry entry may
point at one there.

    check-program-folder.py PROGRAM_DIR MANIFEST [REGISTRY]

MANIFEST lists every shared library of the build, one a line: "file name;folder of its
CMakeLists.txt, from the source root;output folder" (written by CMake). A library is test
support when its folder is or lies in a `testing` folder (`testing`, `common/testing`,
`drivers/engine/testing`...) or a `tests` folder, as scripts/check-layers.py counts them.
REGISTRY, when given, is a per-user registry file (QSettings' INI form) whose class records
("Classes/<id>/Library") are checked the same way."""

import configparser
import os
import sys


def is_test_support(folder):
    parts = folder.strip("/").split("/")
    return "testing" in parts or "tests" in parts


def read_manifest(path):
    test, program = {}, set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(";")
            if len(parts) != 3:
                continue
            name, folder, output = parts
            if is_test_support(folder):
                test.setdefault(name, []).append((folder, output))
            else:
                program.add(name)
    return test, program


def registry_libraries(path):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    if not parser.has_section("Classes"):
        return []
    return [(key, value) for key, value in parser.items("Classes")
            if key.lower().endswith("\\library") or key.lower().endswith("/library")]


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    program_dir = os.path.realpath(argv[1])
    test, program = read_manifest(argv[2])
    faults = []
    for name, places in sorted(test.items()):
        for folder, output in places:
            if os.path.realpath(output) == program_dir:
                faults.append(f"{name} (from {folder}) is built into the program folder")
    if os.path.isdir(program_dir):
        for entry in sorted(os.listdir(program_dir)):
            full = os.path.join(program_dir, entry)
            if os.path.isfile(full) and entry in test and entry not in program:
                folders = ", ".join(sorted({f for f, _ in test[entry]}))
                faults.append(f"{entry} (from {folders}) lies in the program folder")
    if len(argv) == 4:
        for key, library in registry_libraries(argv[3]):
            path = os.path.realpath(library)
            name = os.path.basename(path)
            if (os.path.dirname(path) == program_dir and name in test and name not in program):
                faults.append(f"the class record {key} points at the test library {library}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
