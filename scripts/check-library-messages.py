#!/usr/bin/python3
"""Every library of the program folder that holds the message service also starts it.

    check-library-messages.py PROGRAM_DIR MANIFEST

Libraries are built with hidden symbols, so each holds its own message service and error-log
sink, both unattended until the library calls useLibraryMessages (common/zLibraryMessages.h).
A library that forgets shows none of its boxes on the screen: each takes its default answer.
MANIFEST is the list of the build's shared libraries that check-program-folder.py reads; the
program's own are looked at in PROGRAM_DIR, the test libraries are left alone."""

import os
import runpy
import subprocess
import sys

# Libraries that show nothing: the foundation's message helpers come along with the code they
# use, but no path of theirs calls them.
SHOW_NOTHING = {
    "Evaluator.so": "the formula evaluator answers its errors through its interface",
    "ScanBridge.so": "the scanner bridge answers its errors through its interface",
}

SERVICE = "vantu::messages()"
START = "vantu::useLibraryMessages()"


def program_libraries(manifest):
    here = os.path.dirname(os.path.abspath(__file__))
    folder_check = runpy.run_path(os.path.join(here, "check-program-folder.py"))
    _, program = folder_check["read_manifest"](manifest)
    return sorted(program)


def defined_functions(path):
    run = subprocess.run(["nm", "-C", "--defined-only", path], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(run.stderr.strip() or f"nm failed on {path}")
    names = set()
    for line in run.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3:
            names.add(parts[2])
    return names


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    program_dir = argv[1]
    faults = []
    for name in program_libraries(argv[2]):
        if name in SHOW_NOTHING:
            continue
        path = os.path.join(program_dir, name)
        if not os.path.isfile(path):
            faults.append(f"{name} is not built")
            continue
        try:
            functions = defined_functions(path)
        except RuntimeError as error:
            faults.append(f"{name}: {error}")
            continue
        if SERVICE in functions and START not in functions:
            faults.append(f"{name} holds the message service but never calls useLibraryMessages")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
