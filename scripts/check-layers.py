#!/usr/bin/python3
"""Fails when a folder includes a header of a folder above it.

Every folder of the source tree stands on one tier of the table below. A file may include
headers of its own folder and of folders on lower tiers; folders on the same tier are
independent of each other. A folder's tests, benchmarks and tools count as the folder.

Tests reach the test support (fakes, peers, printers for test output) from any tier.

A component's interface header ("I<Name>...h" at the top of its folder, such as
"printengine/IPrinter_It.h") is the one exception: components reach each other through
these, so a folder may include another folder's interface header as long as what that header
reaches (the headers it includes, through other interface headers too) is below the includer.
An interface that needs only the platform is open to every folder; one that carries types of
another folder (the evaluator's, from "data") only to the folders above that one. An interface
header's own includes follow its folder's tier.

Usage: check-layers.py [source folder]   (default: the checkout holding this script)
"""

import os
import re
import sys

# Lowest tier first. A folder missing from the table fails the check, so each new folder is
# placed on purpose.
TIERS = [
    ["platform/error"],
    ["platform/numeric", "platform/text"],
    ["platform/datetime", "platform/path", "platform/inifile", "platform/storage",
     "platform/filer", "platform/ui"],
    ["platform/com"],
    ["platform/testing"],
    ["common"],
    ["common/controls"],
    ["barcode"],
    ["barcode/linear", "barcode/matrix"],
    # The main program's subsystems, in the order they stand on each other.
    ["vantu/document"],
    ["vantu/objects"],
    ["vantu/designer"],
    ["vantu/shell", "vantu/dialogs"],
    ["vantu/automation", "vantu/modules", "vantu/designmodule"],
    # Components and plug-ins: each compiles in the program code it shares.
    ["phrasebook", "design", "drivers/engine", "importsetup", "accesscontrol", "backup", "audit",
     "format", "tablestore", "data", "scanbridge"],
    ["evaluator", "chronicle", "drivers/datamax", "drivers/toshiba", "drivers/epl",
     "drivers/zebra", "formulary", "batch", "importservice", "printengine"],
    # Programs.
    ["vantu", "launcher", "setupcopier", "fuzz"],
    # Test support above what it supports: stubs of the components' interfaces and printers
    # for tests of what prints, then the component classes and plug-ins faked under their real
    # names and the driver job fixture, then print jobs with fake collaborators.
    ["testing"],
    ["common/testing", "drivers/engine/testing"],
    ["printengine/testing"],
]

TEST_SUPPORT = {"platform/testing", "testing", "common/testing", "drivers/engine/testing",
                "printengine/testing"}
TEST_FOLDERS = {"tests", "bench", "benchmarks"}
INTERFACE_NAME = re.compile(r"^I[A-Z]\w*\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".hpp", ".c", ".cc", ".cpp")
# Folders that hold no code of a layer.
SKIPPED = {"build", "cmake", "scripts", "resources", ".git", ".ci", ".cache"}

TIER_OF = {folder: tier for tier, folders in enumerate(TIERS) for folder in folders}


def layer_of(path):
    """The table entry of a file (path relative to the checkout), or None when unplaced."""
    folder = os.path.dirname(path)
    while folder:
        if folder in TIER_OF:
            return folder
        folder = os.path.dirname(folder)
    return None


def is_interface(path):
    return INTERFACE_NAME.match(os.path.basename(path)) is not None and path.count("/") <= 2


def is_test(path):
    return any(part in TEST_FOLDERS for part in path.split("/")[:-1])


def resolve(root, including, name):
    """The checkout-relative path of an included header; None for a header outside."""
    for candidate in (name, os.path.join(os.path.dirname(including), name)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            subfolders[:] = [s for s in subfolders if s not in SKIPPED and
                             not s.startswith(("build-", "."))]
        for name in files:
            if name.endswith(SOURCES):
                yield os.path.normpath(os.path.join(relative, name))


class Tree:
    def __init__(self, root):
        self.root = root
        self.includes = {}
        self.reaches = {}

    def headers(self, path):
        """The headers of the tree that path includes."""
        if path not in self.includes:
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
                names = INCLUDE.findall(f.read())
            self.includes[path] = [(n, h) for n in names
                                   if (h := resolve(self.root, path, n)) is not None]
        return self.includes[path]

    def reach(self, interface):
        """The folders an interface header brings in with it."""
        if interface not in self.reaches:
            self.reaches[interface] = set()  # a loop of interfaces adds nothing more
            folders = set()
            for _, header in self.headers(interface):
                if is_interface(header) and header != interface:
                    folders |= self.reach(header)
                elif layer_of(header) is not None:
                    folders.add(layer_of(header))
            self.reaches[interface] = folders
        return self.reaches[interface]


def below(target, layer):
    return target == layer or TIER_OF[target] < TIER_OF[layer]


def check(root):
    tree = Tree(root)
    faults = []
    for path in sorted(sources(root)):
        layer = layer_of(path)
        if layer is None:
            faults.append(f"{path}: its folder has no tier in scripts/check-layers.py")
            continue
        for name, header in tree.headers(path):
            target = layer_of(header)
            if target is None or target == layer:
                continue
            if target in TEST_SUPPORT and is_test(path):
                continue
            if is_interface(header):
                above = sorted(f for f in tree.reach(header) if not below(f, layer))
                if above:
                    faults.append(f"{path} ({layer}) includes {name}, which brings in "
                                  f"{', '.join(above)}, not below it")
            elif not below(target, layer):
                faults.append(f"{path} ({layer}) includes {name} ({target}), which is not below it")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("Layers: every include points to its own folder or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
