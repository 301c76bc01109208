#!/usr/bin/env python3
"""Writes Pinewander's SVG art into assets/art/.

    python3 tools/art/build_art.py                  # everything
    python3 tools/art/build_art.py ui map           # only some groups
    python3 tools/art/build_art.py stations         # every module under pw/stations/
    python3 tools/art/build_art.py --list           # the groups it found
    python3 tools/art/build_art.py --check [NAME...] # writes nothing; fails if a file would change

A group is any module pw/**/NAME_files.py with a files() function returning
{path under assets/art: Doc or SVG text}; its name is NAME.  A station keeps
its generators in pw/stations/<id>_files.py, so adding one touches no list.
Shared drawing helpers (pw/svg.py, pw/props.py, ...) are plain modules.

Standard library only.  The SVGs it writes are the checked-in sources the
build rasterises; edit the drawing code here, then run this again.
"""
import importlib
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
PW = os.path.join(HERE, "pw")
SUFFIX = "_files.py"


def discover():
    """{group name: (module name, folder under pw)}, refusing two groups of one name."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(PW):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(("_", ".")))
        folder = os.path.relpath(dirpath, PW)
        folder = "" if folder == "." else folder.replace(os.sep, "/")
        for fn in sorted(filenames):
            if not fn.endswith(SUFFIX):
                continue
            name = fn[:-len(SUFFIX)]
            module = "pw." + (folder.replace("/", ".") + "." if folder else "") + fn[:-3]
            if name in found:
                raise SystemExit("build_art: two groups called '%s': %s and %s"
                                 % (name, source(found[name][0]), source(module)))
            found[name] = (module, folder)
    return found


def source(module):
    return "tools/art/" + module.replace(".", "/") + ".py"


def select(found, names):
    """The groups asked for: a group name, or a folder under pw/ for all the groups in it."""
    if not names:
        return sorted(found)
    out = []
    for n in names:
        if n in found:
            picked = [n]
        else:
            picked = sorted(g for g, (_, folder) in found.items() if folder == n or folder.startswith(n + "/"))
        if not picked:
            raise SystemExit("build_art: no group or folder '%s' (groups: %s)" % (n, " ".join(sorted(found))))
        out += [g for g in picked if g not in out]
    return out


def load(module):
    m = importlib.import_module(module)
    if not callable(getattr(m, "files", None)):
        raise SystemExit("build_art: %s has no files() function" % source(module))
    out = m.files()
    if not isinstance(out, dict):
        raise SystemExit("build_art: files() of %s must return a dict" % source(module))
    return out


def checked_path(rel, module):
    norm = os.path.normpath(rel)
    if os.path.isabs(rel) or norm.startswith("..") or not rel.endswith((".svg", ".json")):
        raise SystemExit("build_art: %s writes '%s': give a .svg or .json path inside assets/art"
                         % (source(module), rel))
    return norm.replace(os.sep, "/")


def main(argv):
    found = discover()
    if argv == ["--list"]:
        for name in sorted(found):
            print("%-14s %s" % (name, source(found[name][0])))
        return
    check = "--check" in argv
    groups = select(found, [a for a in argv if a != "--check"])
    stale = []
    writer = {}  # path -> module, so two groups never write one file
    n = 0
    for grp in groups:
        module = found[grp][0]
        for rel, doc in sorted(load(module).items()):
            rel = checked_path(rel, module)
            if rel in writer:
                raise SystemExit("build_art: assets/art/%s is written by both %s and %s"
                                 % (rel, source(writer[rel]), source(module)))
            writer[rel] = module
            dst = os.path.join(ART, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            text = doc if isinstance(doc, str) else doc.render()
            old = None
            if os.path.exists(dst):
                with open(dst, encoding="utf-8") as fh:
                    old = fh.read()
            if old != text:
                stale.append(rel)
                if not check:
                    with open(dst, "w", encoding="utf-8") as fh:
                        fh.write(text)
            n += 1
    if check:
        for rel in stale:
            print("build_art: assets/art/%s differs from what its generator draws" % rel)
        print("%d files checked, %d differ" % (n, len(stale)))
        if stale:
            sys.exit(1)
        return
    print("%d files in %s" % (n, os.path.relpath(ART, ROOT)))


if __name__ == "__main__":
    main(sys.argv[1:])
