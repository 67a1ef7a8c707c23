#!/usr/bin/python3
"""Fails when a folder includes a header of a folder above it.

Every folder of the source tree stands on one tier of the layer table: the table under
"Layers" in docs/ARCHITECTURE.md, one row per group of tiers from the bottom, its folders in
backquotes, "then" or ";" starting the next tier of the row. A file may include headers of its
own folder and of folders on lower tiers; folders on the same tier are independent of each
other. A folder's tests, benchmarks and tools count as the folder.

The platform (the table's "platform" row) stands on nothing else: its folders, their tests
included, include no header from outside the platform, not even an interface header.

Tests reach the test support from any tier: the folders named "testing" and those of the
table's "test support" row (fakes, stubs, peers, printers for test output). Nothing but tests
and the test support itself includes it.

Above the platform, a component's interface header ("I<Name>...h" at the top of its folder,
such as "printengine/IPrinter_It.h") is the one exception: components reach each other through
these, so a folder may include another folder's interface header as long as what that header
reaches (the headers it includes, through other interface headers too) is below the includer.
An interface that needs only the platform is open to every folder above it; one that carries
types of another folder (the evaluator's, from "data") only to the folders above that one. An
interface header's own includes follow its folder's tier.

Usage: check-layers.py [source folder] [--table file]
  (default: the checkout holding this script and its docs/ARCHITECTURE.md)
"""

import os
import re
import sys

PLATFORM_ROW = "platform"
TEST_SUPPORT_ROW = "test support"
TEST_FOLDERS = {"tests", "bench", "benchmarks"}
INTERFACE_NAME = re.compile(r"^I[A-Z]\w*\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".hpp", ".c", ".cc", ".cpp")
# Folders that hold no code of a layer.
SKIPPED = {"build", "cmake", "scripts", "resources", ".git", ".ci", ".cache"}


class TableError(Exception):
    pass


class Layers:
    """The layer table: each folder's tier, the platform's folders and the test support."""

    def __init__(self, rows):
        self.tiers = [tier for _, tiers in rows for tier in tiers]
        self.tier_of = {}
        for number, folders in enumerate(self.tiers):
            for folder in folders:
                if folder in self.tier_of:
                    raise TableError(f"`{folder}` stands on two tiers")
                self.tier_of[folder] = number
        named = dict(rows)
        for row in (PLATFORM_ROW, TEST_SUPPORT_ROW):
            if row not in named:
                raise TableError(f'the table has no row "{row}"')
        self.platform = {f for tier in named[PLATFORM_ROW] for f in tier}
        self.test_support = {f for tier in named[TEST_SUPPORT_ROW] for f in tier}
        self.test_support |= {f for f in self.tier_of if f.split("/")[-1] == "testing"}

    def layer_of(self, path):
        """The table entry of a file (path relative to the checkout), or None when unplaced."""
        folder = os.path.dirname(path)
        while folder:
            if folder in self.tier_of:
                return folder
            folder = os.path.dirname(folder)
        return None

    def below(self, target, layer):
        return target == layer or self.tier_of[target] < self.tier_of[layer]


def read_table(path):
    """The rows of the table under the "Layers" heading of a Markdown file, bottom first: each
    a (name, [tier, ...]) pair, a tier being the list of its folders."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"cannot read {path}: {e.strerror}")
    rows = []
    in_section = False
    for line in lines:
        if line.startswith("#"):
            if rows:
                break
            in_section = line.lstrip("#").strip().lower() == "layers"
            continue
        if not in_section or not line.startswith("|"):
            if rows:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 2 or cells[0].lower() == "tier" or set(cells[0]) <= set("-: "):
            continue
        tiers = []
        for part in re.split(r";\s*(?:then\b)?|\bthen\b", cells[1]):
            folders = re.findall(r"`([^`]+)`", part)
            if not folders:
                raise TableError(f'row "{cells[0]}" has a tier without a folder: "{part.strip()}"')
            tiers.append(folders)
        rows.append((cells[0].lower(), tiers))
    if not rows:
        raise TableError(f'{path} holds no table under a "Layers" heading')
    return Layers(rows)


def is_interface(path):
    return INTERFACE_NAME.match(os.path.basename(path)) is not None and path.count("/") <= 2


def is_test(path):
    return any(part in TEST_FOLDERS for part in path.split("/")[:-1])


def is_test_side(path, layers):
    """Tests and the test support itself (a folder named "testing" or of the tier)."""
    return is_test(path) or layers.layer_of(path) in layers.test_support or \
        "testing" in path.split("/")[:-1]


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
    def __init__(self, root, layers):
        self.root = root
        self.layers = layers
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
                elif self.layers.layer_of(header) is not None:
                    folders.add(self.layers.layer_of(header))
            self.reaches[interface] = folders
        return self.reaches[interface]


def check(root, layers):
    tree = Tree(root, layers)
    faults = []
    for path in sorted(sources(root)):
        layer = layers.layer_of(path)
        if layer is None:
            faults.append(f"{path}: its folder has no tier in the layer table "
                          f"(docs/ARCHITECTURE.md)")
            continue
        for name, header in tree.headers(path):
            target = layers.layer_of(header)
            if target is None or target == layer:
                continue
            if layer in layers.platform and target not in layers.platform:
                faults.append(f"{path} ({layer}) includes {name} ({target}): the platform "
                              f"includes nothing from outside it")
            elif target in layers.test_support and not is_test_side(path, layers):
                faults.append(f"{path} ({layer}) includes {name} ({target}): test support is "
                              f"for tests only")
            elif target in layers.test_support and is_test(path):
                continue
            elif is_interface(header):
                above = sorted(f for f in tree.reach(header) if not layers.below(f, layer))
                if above:
                    faults.append(f"{path} ({layer}) includes {name}, which brings in "
                                  f"{', '.join(above)}, not below it")
            elif not layers.below(target, layer):
                faults.append(f"{path} ({layer}) includes {name} ({target}), which is not below it")
    return faults


def main(arguments):
    checkout = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    table = os.path.join(checkout, "docs", "ARCHITECTURE.md")
    if "--table" in arguments:
        at = arguments.index("--table")
        table = arguments[at + 1] if at + 1 < len(arguments) else ""
        arguments = arguments[:at] + arguments[at + 2:]
    root = os.path.abspath(arguments[0] if arguments else checkout)
    try:
        layers = read_table(table)
    except TableError as e:
        print(f"The layer table: {e}")
        return 2
    faults = check(root, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("Layers: every include points to its own folder or below")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
