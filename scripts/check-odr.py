#!/usr/bin/python3
"""Fails when one qualified class name is defined in two files.

Two headers that each define a class vantu::TFolioInfo compile cleanly, link cleanly and break
at run time: whichever layout a caller saw is the one it writes, and a library built against
the other reads nonsense. The compiler cannot see it (each file sees one definition) and the
linker keeps quiet about classes, so this check reads the sources: every class, struct or union
defined at namespace scope (or nested in such a class, or inside an extern "C" block) is named
with its namespaces, and a name defined in more than one file is reported. Source files count
too: a class a ".cpp" defines outside an anonymous namespace has external linkage, and one of
the same name elsewhere in the same program is the same class to the linker.

Classes of anonymous namespaces and of function bodies belong to one file and are not counted;
template specialisations (a name followed by "<") are not definitions of a new name. Attributes
("[[nodiscard]]", "alignas(8)") and export macros (upper-case words such as VANTU_EXPORT) between
the key word and the name are passed over.

Usage: check-odr.py [source folder]   (default: the checkout holding this script)
"""

import os
import re
import sys

SOURCES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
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
# A word between the key word and the class name that is no name: an export macro.
MACRO = re.compile(r"[A-Z][A-Z0-9_]+$")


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


def skip_group(toks, i, opening, closing):
    """The index after the token that closes the group opened at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] == opening:
            depth += 1
        elif toks[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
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
        if t == "extern" and i + 1 < len(toks) and toks[i + 1] == "{":
            # extern "C" { ... }: its classes are the enclosing namespace's.
            pending = ("linkage", [])
            i += 1
            continue
        if t in CLASS_KEYS and (i == 0 or toks[i - 1] not in ("friend", "<", ",")):
            j = i + 1
            names = []
            specialisation = False
            while j < len(toks) and toks[j] not in ("{", ";", "(", "=", ")", ">", ","):
                w = toks[j]
                if w == "<":
                    specialisation = True
                    j = skip_angles(toks, j)
                    break
                if w == ":":
                    break
                if w == "[":
                    j = skip_group(toks, j, "[", "]")  # [[attribute]]
                    continue
                if re.match(r"[A-Za-z_]", w):
                    if j + 1 < len(toks) and toks[j + 1] == "(":
                        # alignas(8), an attribute or an export macro with arguments
                        j = skip_group(toks, j + 1, "(", ")")
                        continue
                    if w != "final":
                        names.append(w)
                j += 1
            while len(names) > 1 and MACRO.match(names[0]):
                names.pop(0)  # an export macro before the name
            # Two words left: "struct stat m_saved {}", a variable of that type.
            name = names[0] if len(names) == 1 and not specialisation else None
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
                if all(k in ("namespace", "class", "linkage") for k, _ in scopes):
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


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            subfolders[:] = [s for s in subfolders if s not in SKIPPED and
                             not s.startswith(("build-", "."))]
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.normpath(os.path.join(relative, name))


def check(root):
    where = {}
    for path in sources(root):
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
