#!/usr/bin/env python3
"""Checks colouring line art (assets/art/painting/*.svg).

Rasterises each SVG at 1x with rsvg-convert, then, on the alpha channel:
  * counts the fillable regions (4-connected pixels that are not line) and
    fails on regions under --min px (default 300): slivers a child could not
    hit, or pinholes left where two lines nearly touch;
  * fails if the regions change when only fully opaque pixels stop a fill
    (a line thin enough somewhere for a fill to leak through);
  * fails if thickening every line by --gap/2 px (default 10 px gap) cuts a
    region in two pieces of 30 px or more: a passage narrower than that
    between two lines, where a fill would squeeze through in a surprising way.

    python3 tools/art/check_lineart.py assets/art/painting/*.svg [--min=300] [--gap=10]

Needs rsvg-convert and ImageMagick's convert.  Exit status 1 on any failure."""
import subprocess
import sys
from collections import deque

W = None


def alpha_of(svg, dilate=0):
    cmd = "rsvg-convert '%s' | convert png:- -alpha extract" % svg
    if dilate:
        cmd += " -threshold 1%% -morphology Dilate Disk:%d" % dilate
    cmd += " -format '%w %h\\n' -write info:- -depth 8 gray:-"
    out = subprocess.run(cmd, shell=True, check=True, capture_output=True).stdout
    head, raw = out.split(b"\n", 1)
    w, h = (int(v) for v in head.split())
    return w, h, raw


def label(raw, w, h, cut=128):
    free = [a < cut for a in raw]
    lab = [0] * (w * h)
    sizes = [0]
    for start in range(w * h):
        if not free[start] or lab[start]:
            continue
        n = len(sizes)
        lab[start] = n
        q = deque([start])
        size = 0
        while q:
            i = q.popleft()
            size += 1
            x = i % w
            for j in (i - 1 if x > 0 else -1, i + 1 if x < w - 1 else -1, i - w, i + w):
                if 0 <= j < w * h and free[j] and not lab[j]:
                    lab[j] = n
                    q.append(j)
        sizes.append(size)
    return lab, sizes[1:]


def main(argv):
    min_px, gap = 300, 10
    files = []
    for a in argv:
        if a.startswith("--min="):
            min_px = int(a[6:])
        elif a.startswith("--gap="):
            gap = int(a[6:])
        else:
            files.append(a)
    failed = 0
    for svg in files:
        w, h, raw = alpha_of(svg)
        lab, sizes = label(raw, w, h)
        small = sorted(s for s in sizes if s < min_px)
        problems = []
        if small:
            problems.append("%d regions under %d px %s" % (len(small), min_px, small[:10]))
        _, loose = label(raw, w, h, 255)
        if len([s for s in loose if s >= min_px]) != len([s for s in sizes if s >= min_px]):
            problems.append("a fill leaks: %d regions when only opaque pixels stop it" % len(loose))
        _, _, thick = alpha_of(svg, gap // 2)
        tlab, _ = label(thick, w, h)
        pieces = {}
        for i in range(w * h):
            if tlab[i]:
                d = pieces.setdefault(lab[i], {})
                d[tlab[i]] = d.get(tlab[i], 0) + 1
        necks = 0
        for region, parts in pieces.items():
            big = [n for n in parts.values() if n >= 30]
            if len(big) > 1:
                necks += 1
        if necks:
            problems.append("%d regions have a passage narrower than %d px" % (necks, gap))
        print("%s: %dx%d, %d regions, smallest %d px%s" % (
            svg, w, h, len(sizes), min(sizes), "".join("\n  FAIL: " + p for p in problems)))
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
