#!/usr/bin/env python3
"""Writes Pinewander's SVG art into assets/art/.

    python3 tools/art/build_art.py            # everything
    python3 tools/art/build_art.py ui map     # only some groups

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

GROUPS = ["ui", "map", "characters", "stations", "painting", "kit_drag", "kit_hand", "kit_slider"]


def load(group):
    if group == "ui":
        from pw import ui_files as m
    elif group == "map":
        from pw import map_files as m
    elif group == "characters":
        from pw import characters as m
    elif group == "stations":
        from pw import stations as m
    elif group == "painting":
        from pw import mandala as m
    elif group in ("kit_drag", "kit_hand", "kit_slider"):
        m = importlib.import_module("pw." + group + "_files")
    else:
        raise SystemExit("unknown group " + group)
    return m.files()


def main(argv):
    groups = argv or GROUPS
    n = 0
    for grp in groups:
        for rel, doc in sorted(load(grp).items()):
            dst = os.path.join(ART, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            text = doc if isinstance(doc, str) else doc.render()
            old = None
            if os.path.exists(dst):
                with open(dst, encoding="utf-8") as fh:
                    old = fh.read()
            if old != text:
                with open(dst, "w", encoding="utf-8") as fh:
                    fh.write(text)
            n += 1
    print("%d files in %s" % (n, os.path.relpath(ART, ROOT)))


if __name__ == "__main__":
    main(sys.argv[1:])
