#!/usr/bin/python3
"""Fails when one qualified class name is defined in two headers.

Two headers that each define a class vantu::TFolioInfo compile cleanly, link cleanly and break
at run time: whichever layout a caller saw is the one it writes, and a library built against
the other reads nonsense. The compiler cannot see it (each file sees one definition) and the
linker keeps quiet about classes, so this check reads the headers: every class, struct or union
defined at namespace scope (or nested in such a class) is named with its namespaces, and a name
defined in more than one file is reported.

Classes of anonymous namespaces and of function bodies belong to one file and are not counted;
template specialisations (a name followed by "<") are not definitions of a new name.

Usage: check-odr.py [source folder]   (default: the checkout holding this script)
"""

import os
import re
import sys

HEADERS = (".h", ".hpp")
# Folders that hold no code of ours.
SKIPPED = {"build", "cmake", "scripts", "resources", ".git", ".ci", ".cache"}

TOKEN = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/                      # comments
      |R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"         # raw strings
      |"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'        # strings and characters
      |^[ \t]*\#(?:\\\n|[^\n])*)                      # preprocessor lines
    |(?P<word>[A-Za-z_]\w*)
    |(?P<scope>::)
    |(?P<punct>[{}();<>=,:\[\]])
    """, re.VERBOSE | re.DOTALL | re.MULTILINE)

CLASS_KEYS = {"class", "struct", "union"}


def tokens(text):
    for m in TOKEN.finditer(text):
        if m.group("skip") is not None:
            continue
        yield m.group("word") or m.group("scope") or m.group("punct")


def skip_angles(toks, i):
    """The index after the ">" that closes the "<" at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] == "<":
            depth += 1
        elif toks[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif toks[i] in ("{", ";") and depth > 0:
            return i  # not a template list after all
        i += 1
    return i


def definitions(text):
    """The qualified names of the classes a file defines, with the line-free token index."""
    toks = list(tokens(text))
    found = []
    # Each entry: (kind, name) with kind "namespace", "anonymous", "class" or "block".
    scopes = []
    pending = None  # what the next "{" opens
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == "template" and i + 1 < len(toks) and toks[i + 1] == "<":
            i = skip_angles(toks, i + 1)
            continue
        if t == "namespace":
            j = i + 1
            parts = []
            while j < len(toks) and toks[j] not in ("{", ";", "="):
                if toks[j] != "::" and toks[j] != "inline":
                    parts.append(toks[j])
                j += 1
            if j < len(toks) and toks[j] == "{":
                pending = ("namespace", parts) if parts else ("anonymous", [])
                i = j
                continue
            i = j  # a namespace alias
            continue
        if t == "enum":
            # "enum class X { ... }" is an enumeration, not a class.
            j = i + 1
            while j < len(toks) and toks[j] not in ("{", ";"):
                j += 1
            if j < len(toks) and toks[j] == "{":
                pending = ("block", [])
                i = j
                continue
            i = j
            continue
        if t in CLASS_KEYS and (i == 0 or toks[i - 1] not in ("friend", "<", ",")):
            j = i + 1
            name = None
            words = 0
            while j < len(toks) and toks[j] not in ("{", ";", "(", "=", ")", ">", ","):
                w = toks[j]
                if w == "<":
                    name = None  # a specialisation
                    j = skip_angles(toks, j)
                    break
                if w == ":":
                    break
                if w not in ("final", "alignas") and re.match(r"[A-Za-z_]", w):
                    if j + 1 < len(toks) and toks[j + 1] == "(":
                        j += 1  # an attribute or export macro with arguments
                        depth = 0
                        while j < len(toks):
                            if toks[j] == "(":
                                depth += 1
                            elif toks[j] == ")":
                                depth -= 1
                                if depth == 0:
                                    break
                            j += 1
                    else:
                        name = w
                        words += 1
                j += 1
            if words > 1:
                name = None  # "struct stat m_saved {}": a variable of that type
            while j < len(toks) and toks[j] not in ("{", ";", "(", "=", ")"):
                j += 1
            if j < len(toks) and toks[j] == "{" and name is not None:
                pending = ("class", [name])
                i = j
                continue
            i = j if j > i else i + 1
            continue
        if t == "{":
            kind, parts = pending if pending else ("block", [])
            pending = None
            if kind == "class":
                if all(k in ("namespace", "class") for k, _ in scopes):
                    qualified = "::".join(p for _, ps in scopes for p in ps)
                    found.append("::".join(filter(None, [qualified, parts[0]])))
            scopes.append((kind, parts))
        elif t == "}":
            if scopes:
                scopes.pop()
            pending = None
        elif t == ";":
            pending = None
        i += 1
    return found


def headers(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            subfolders[:] = [s for s in subfolders if s not in SKIPPED and
                             not s.startswith(("build-", "."))]
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(HEADERS):
                yield os.path.normpath(os.path.join(relative, name))


def check(root):
    where = {}
    for path in headers(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in set(definitions(text)):
            where.setdefault(name, []).append(path)
    return {name: paths for name, paths in where.items() if len(paths) > 1}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..")
    clashes = check(os.path.abspath(root))
    for name in sorted(clashes):
        print(f"{name} is defined in " + " and in ".join(clashes[name]))
    if clashes:
        print(f"{len(clashes)} class name(s) defined more than once: keep one definition")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
