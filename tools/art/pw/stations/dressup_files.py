"""assets/art/stations/dressup/: the family as layered figures.

Every layer is drawn on the family's shared 240 x 340 canvas (feet on y = 330),
so the layers of one member stack exactly; each layer has 40 px of headroom
above that canvas for the hats.  Each layer is cropped to where its part
paints (the same box for every variant of a part), and boxes.json gives the
box of each part on the canvas, for the scenes.  A
member is: body (legs, arms), socks, shoes, pants, shirt or dress, bag, head,
front hair with back hair behind the body, the two pom-poms and a hat.  The
whole figures in assets/art/characters/ are the default layers put together.

The title card (title.svg) is the one every station has."""
import json
import math
import os
import re
import struct
import subprocess
import tempfile
import zlib

from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..characters import member
from .. import characters as C

CW, CH, GROUND, CX = C.CW, C.CH, C.GROUND, C.CX
# Layers reach 40 px above the family's canvas, where Dad's hats need the room.
HEADROOM = 40
LH = CH + HEADROOM

# ---------------------------------------------------------------- the four bodies
M = {
    "boy": dict(skin=SKIN_MEDIUM, head=(120, 120, 50, 50), face=(124, 48), neck=(110, 160, 20, 24),
                torso=(180, 250, 76, 76), shoulder_y=190, arm_w=17,
                arms=[("M86 190Q72 220 74 242", (74, 246), 11), ("M154 190Q168 220 166 242", (166, 246), 11)],
                legs=(14, 256, 304, 20), sock=(292, 14), shoe=(17, 19, 18),
                pants=(238, 276, 306), dress_bottom=276, lashes=False),
    "girl": dict(skin=SKIN_MEDIUM, head=(120, 124, 48, 48), face=(126, 46), neck=(111, 168, 18, 22),
                 torso=(186, 256, 62, 70), shoulder_y=196, arm_w=16,
                 arms=[("M90 200Q76 228 76 246", (76, 250), 11), ("M150 196Q172 182 180 160", (181, 154), 11)],
                 legs=(13, 262, 306, 18), sock=(296, 12), shoe=(16, 18, 17),
                 pants=(250, 284, 308), dress_bottom=272, lashes=True),
    "dad": dict(skin=SKIN_DEEP, head=(120, 72, 48, 50), face=(72, 48), neck=(107, 100, 26, 22),
                torso=(118, 226, 104, 96), shoulder_y=150, arm_w=20,
                arms=[("M76 150Q60 190 64 222", (64, 226), 13), ("M164 150Q180 190 176 222", (176, 226), 13)],
                legs=(17, 236, 300, 22), sock=(288, 16), shoe=(20, 22, 20),
                pants=(214, 274, 306), dress_bottom=274, lashes=False, glasses=True),
    "mom": dict(skin=SKIN_LIGHT, head=(120, 84, 46, 48), face=(84, 46), neck=(109, 118, 22, 22),
                torso=(136, 234, 80, 86), shoulder_y=152, arm_w=18,
                arms=[("M82 152Q54 136 50 104", (48, 98), 13), ("M158 156Q174 196 170 226", (170, 230), 12)],
                legs=(15, 232, 304, 24), sock=(292, 14), shoe=(18, 22, 20),
                pants=(224, 262, 306), dress_bottom=266, lashes=True, earrings=True),
}


def quad_pts(d):
    """The three points of an "M x y Q cx cy x y" arm path."""
    nums = [float(v) for v in d.replace("M", " ").replace("Q", " ").split()]
    return (nums[0], nums[1]), (nums[2], nums[3]), (nums[4], nums[5])


def quad_at(d, t):
    (x0, y0), (x1, y1), (x2, y2) = quad_pts(d)
    u = 1 - t
    return (u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2)


def stroke2(d, col, w):
    return [path(d, None, BARK, w + 2 * OW), path(d, None, col, w)]


# ---------------------------------------------------------------- body and head
def body(doc, m):
    o = [shadow(CX, GROUND, 40 + m["legs"][0] * 1.3, 8)]
    dx, top, bottom, w = m["legs"]
    for sgn in (-1, 1):
        o += stroke2("M%s %sV%s" % (f(CX + sgn * dx), f(top - 8), f(bottom)), m["skin"], w)
    for d, (hx, hy), r in m["arms"]:
        o += stroke2(d, m["skin"], m["arm_w"])
        o.append(circle(hx, hy, r, m["skin"], BARK))
    return o


def head(doc, m):
    skin = m["skin"]
    nx, ny, nw, nh = m["neck"]
    hx, hy, rx, ry = m["head"]
    o = [rect(nx, ny, nw, nh, 6, shade(skin), BARK)]
    o += C.head_base(doc, hx, hy, rx, ry, skin)
    if m.get("earrings"):
        for sgn in (-1, 1):
            o.append(circle(hx + sgn * rx, hy + 22, 4, SUN, BARK, 2))
    fy, fr = m["face"]
    o += C.face(hx, fy, fr, skin, mouth="open", glasses=m.get("glasses", False), lashes=m["lashes"])
    return o


# ---------------------------------------------------------------- hair
def hair_shape(doc, m, style, col):
    """(back, front, pompom left, pompom right) shape lists of one hairstyle."""
    hx, hy, rx, ry = m["head"]
    k = rx / 50.0
    back, front, pl, pr = [], [], [], []
    if style == "curly":
        bumps = [(-44, -4, 14), (-42, -24, 16), (-30, -40, 17), (-10, -50, 18), (12, -50, 18), (32, -40, 17),
                 (44, -24, 16), (46, -4, 14), (-20, -30, 14), (6, -34, 14), (26, -26, 12)]
        front += [circle(hx + x * k, hy + y * k, (r + OW) * k, BARK, None) for x, y, r in bumps[:8]]
        front += [circle(hx + x * k, hy + y * k, r * k, col, None) for x, y, r in bumps]
        front += [circle(hx + (x - 4) * k, hy + (y - 5) * k, r * 0.35 * k, light(col) if col == BARK and False
                         else (mix(col, CREAM, 0.2) if col != BARK else shade(SKIN_DEEP)), None)
                  for x, y, r in bumps[1:7]]
    elif style == "spiky":
        pts = [(-50, 2), (-52, -30), (-40, -44), (-34, -64), (-16, -52), (-4, -72), (10, -54), (26, -70),
               (32, -48), (50, -56), (48, -30), (52, 2), (36, -22), (0, -26), (-34, -22)]
        d = rounded_d([(hx + x * k, hy + y * k) for x, y in pts], 7)
        front.append(path(d, col, BARK))
        front.append(path("M%s %sQ%s %s %s %s" % (f(hx - 24 * k), f(hy - 40 * k), f(hx), f(hy - 50 * k),
                                                   f(hx + 22 * k), f(hy - 42 * k)), None, light(col), 4))
    elif style in ("side", "quiff"):
        lift = 66 if style == "quiff" else 56
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(hx - 49 * k), f(hy - 2 * k), f(hx - 54 * k), f(hy - 50 * k), f(hx - 10 * k), f(hy - 56 * k),
            f(hx + 20 * k), f(hy - lift * k), f(hx + 40 * k), f(hy - 44 * k),
            f(hx + 56 * k), f(hy - 34 * k), f(hx + 49 * k), f(hy - 2 * k),
            f(hx + 42 * k), f(hy - 28 * k), f(hx + 18 * k), f(hy - 30 * k),
            f(hx - 26 * k), f(hy - 30 * k), f(hx - 49 * k), f(hy - 2 * k))
        front.append(path(d, col, BARK))
        front.append(path("M%s %sQ%s %s %s %s" % (f(hx - 28 * k), f(hy - 42 * k), f(hx - 10 * k), f(hy - 52 * k),
                                                   f(hx + 12 * k), f(hy - 50 * k)), None, light(col), 4))
    else:
        # a fringe over the forehead, for every longer style
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(hx - 49 * k), f(hy + 4 * k), f(hx - 56 * k), f(hy - 56 * k), f(hx), f(hy - 56 * k),
            f(hx + 56 * k), f(hy - 56 * k), f(hx + 49 * k), f(hy + 4 * k),
            f(hx + 40 * k), f(hy - 20 * k), f(hx + 20 * k), f(hy - 24 * k),
            f(hx + 6 * k), f(hy - 14 * k), f(hx - 4 * k), f(hy - 26 * k),
            f(hx - 34 * k), f(hy - 24 * k), f(hx - 49 * k), f(hy + 4 * k))
        front.append(path(d, col, BARK))
        front.append(path("M%s %sQ%s %s %s %s" % (f(hx - 26 * k), f(hy - 38 * k), f(hx - 4 * k), f(hy - 48 * k),
                                                   f(hx + 20 * k), f(hy - 42 * k)), None, light(col), 5))
        if style == "puffs":
            for sgn in (-1, 1):
                px = hx + sgn * 56 * k
                back.append(circle(px, hy - 30 * k, 24 * k, col, BARK))
                back.append(circle(px - 6 * k, hy - 36 * k, 8 * k, light(col), None))
        elif style == "pigtails":
            for sgn in (-1, 1):
                x0 = hx + sgn * 50 * k
                d2 = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
                    f(x0), f(hy - 20 * k), f(x0 + sgn * 34 * k), f(hy + 10 * k), f(x0 + sgn * 18 * k),
                    f(hy + 64 * k), f(x0 + sgn * 2 * k), f(hy + 30 * k), f(x0), f(hy - 20 * k))
                back.append(path(d2, col, BARK))
                back.append(path("M%s %sQ%s %s %s %s" % (f(x0 + sgn * 10 * k), f(hy), f(x0 + sgn * 22 * k),
                                                          f(hy + 20 * k), f(x0 + sgn * 16 * k), f(hy + 44 * k)),
                                 None, shade(col), 4))
        elif style == "bob":
            d2 = rounded_d([(hx - 58 * k, hy - 30 * k), (hx - 30 * k, hy - 60 * k), (hx + 30 * k, hy - 60 * k),
                            (hx + 58 * k, hy - 30 * k), (hx + 60 * k, hy + 44 * k), (hx - 60 * k, hy + 44 * k)],
                           [20, 30, 30, 20, 10, 10])
            back.append(path(d2, col, BARK))
            back.append(path("M%s %sV%s" % (f(hx + 44 * k), f(hy), f(hy + 38 * k)), None, shade(col), 4))
        elif style == "bun":
            back.append(circle(hx + 4 * k, hy - 62 * k, 24 * k, col, BARK))
            back.append(path("M%s %sQ%s %s %s %s" % (f(hx - 10 * k), f(hy - 74 * k), f(hx + 4 * k),
                                                      f(hy - 82 * k), f(hx + 16 * k), f(hy - 74 * k)),
                             None, light(col), 4))
        elif style == "ponytail":
            d2 = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
                f(hx + 30 * k), f(hy - 44 * k), f(hx + 92 * k), f(hy - 50 * k), f(hx + 84 * k), f(hy + 20 * k),
                f(hx + 78 * k), f(hy + 56 * k), f(hx + 58 * k), f(hy + 62 * k),
                f(hx + 70 * k), f(hy + 10 * k), f(hx + 30 * k), f(hy - 14 * k))
            back.append(path(d2, col, BARK))
            back.append(path("M%s %sQ%s %s %s %s" % (f(hx + 66 * k), f(hy - 36 * k), f(hx + 84 * k),
                                                      f(hy - 10 * k), f(hx + 74 * k), f(hy + 34 * k)),
                             None, shade(col), 4))
        elif style == "long":
            d2 = rounded_d([(hx - 56 * k, hy - 36 * k), (hx - 26 * k, hy - 62 * k), (hx + 26 * k, hy - 62 * k),
                            (hx + 56 * k, hy - 36 * k), (hx + 64 * k, hy + 96 * k), (hx - 64 * k, hy + 96 * k)],
                           [20, 30, 30, 20, 14, 14])
            back.append(path(d2, col, BARK))
            for sgn in (-1, 1):
                back.append(path("M%s %sQ%s %s %s %s" % (f(hx + sgn * 50 * k), f(hy), f(hx + sgn * 58 * k),
                                                          f(hy + 50 * k), f(hx + sgn * 54 * k), f(hy + 88 * k)),
                                 None, shade(col), 4))
    return back, front, pl, pr


def pompom(m, style, sgn, col):
    """A hair ornament on one side, placed for the hairstyle it belongs to."""
    hx, hy, rx, ry = m["head"]
    k = rx / 50.0
    if style == "puffs":
        bx, by = hx + sgn * 40 * k, hy - 46 * k
        return [path("M%s %sL%s %sL%s %sZM%s %sL%s %sL%s %sZ" % (
            f(bx), f(by), f(bx - 14), f(by - 10), f(bx - 12), f(by + 10),
            f(bx), f(by), f(bx + 14), f(by - 10), f(bx + 12), f(by + 10)), col, BARK, 3),
            circle(bx, by, 5, col, BARK, 3)]
    if style == "pigtails":
        bx, by = hx + sgn * 56 * k, hy - 10 * k
        return [circle(bx, by, 11, col, BARK, 3), circle(bx - 3, by - 4, 3.5, light(col), None)]
    if style == "ponytail" and sgn > 0:
        return [circle(hx + 40 * k, hy - 34 * k, 9, col, BARK, 3)]
    if style == "bun" and sgn > 0:
        bx, by = hx + 24 * k, hy - 66 * k
        return [circle(bx + dx, by + dy, 6, col, BARK, 2.5) for dx, dy in ((0, -7), (7, 0), (0, 7), (-7, 0))] + \
               [circle(bx, by, 5, SUN, BARK, 2.5)]
    if style in ("bob", "long") and sgn < 0:
        bx, by = hx - 34 * k, hy - 40 * k
        return [path(rounded_d(star_pts(bx, by, 12, 6), 2), col, BARK, 3)]
    return []


# ---------------------------------------------------------------- clothes
def torso_shape(doc, m, col):
    top, bottom, wt, wb = m["torso"]
    t, d = C.torso(doc, top, bottom, wt, wb, col, 22, 10)
    return t, d


def sleeves(m, col, long=False):
    o = []
    for d, _, _ in m["arms"]:
        p0 = quad_at(d, 0.0)
        p1 = quad_at(d, 0.85 if long else 0.38)
        o += stroke2("M%s %sL%s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), col, m["arm_w"] + 10)
    return o


def motif(doc, m, kind, col, clip_d):
    top, bottom, wt, wb = m["torso"]
    cy = top + (bottom - top) * 0.55
    s = (bottom - top) / 70.0
    cl = doc.clip('<path d="%s"/>' % clip_d)
    if kind == "star":
        return [path(rounded_d(star_pts(CX - 2, cy, 17 * s, 8 * s), 2.5), col, BARK, 3)]
    if kind == "heart":
        r = 8 * s
        d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            f(CX), f(cy + 2.2 * r), f(CX - 3 * r), f(cy + 0.2 * r), f(CX - 1.4 * r), f(cy - 1.8 * r), f(CX),
            f(cy - 0.5 * r), f(CX + 1.4 * r), f(cy - 1.8 * r), f(CX + 3 * r), f(cy + 0.2 * r), f(CX),
            f(cy + 2.2 * r))
        return [path(d, col, BARK, 3)]
    if kind == "stripes":
        bands = []
        y = top + 14
        while y < bottom:
            bands.append(rect(CX - wb, y, wb * 2, 8 * s, 0, col, None))
            y += 20 * s
        return [g(bands, extra=cl), path(clip_d, None, BARK)]
    if kind == "dots":
        dots = [circle(CX + x * wt / 80, top + y * (bottom - top), 5, col, None)
                for x, y in [(-24, 0.3), (0, 0.45), (22, 0.28), (-14, 0.7), (16, 0.66), (34, 0.85), (-34, 0.88)]]
        return [g(dots, extra=cl)]
    if kind == "pocket":
        return [rect(CX - wt * 0.36, top + 36, 24, 22, 5, col, BARK, 3),
                path(rounded_d([(CX - wt * 0.36 + 12, top + 39), (CX - wt * 0.36 + 19, top + 51),
                                (CX - wt * 0.36 + 5, top + 51)], 2), MEADOW, None)]
    if kind == "flower":
        o = []
        for i in range(5):
            px, py = arc_pt(CX, cy, 11 * s, i * 72 - 90)
            o.append(circle(px, py, 8 * s, col, BARK, 3))
        o.append(circle(CX, cy, 7 * s, SUN, BARK, 3))
        return o
    if kind == "zip":
        return [path("M%s %sV%s" % (f(CX), f(top + 8), f(bottom - 4)), None, col, 4),
                circle(CX, top + 24, 4, col, BARK, 2)]
    return []


def collar(m, kind, col, skin):
    top = m["torso"][0]
    if kind == "v":
        return [path("M%s %sL%s %sL%s %sZ" % (f(CX - 20), f(top), f(CX), f(top + 20), f(CX + 20), f(top)),
                     skin, BARK, 3),
                path("M%s %sL%s %sL%s %sZ" % (f(CX - 24), f(top - 2), f(CX - 2), f(top + 22), f(CX - 14),
                                             f(top + 4)), col, BARK, 3),
                path("M%s %sL%s %sL%s %sZ" % (f(CX + 24), f(top - 2), f(CX + 2), f(top + 22), f(CX + 14),
                                             f(top + 4)), col, BARK, 3)]
    if kind == "round":
        return [path("M%s %sQ%s %s %s %s" % (f(CX - 16), f(top + 1), f(CX), f(top + 16), f(CX + 16), f(top + 1)),
                     skin, BARK, 3)]
    if kind == "peter":
        return [path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(CX - 22), f(top), f(CX - 14), f(top + 20), f(CX),
                                                        f(top + 4), f(CX + 14), f(top + 20), f(CX + 22), f(top)),
                     col, BARK, 3)]
    if kind == "hood":
        return [path("M%s %sQ%s %s %s %s" % (f(CX - 30), f(top + 2), f(CX), f(top + 26), f(CX + 30), f(top + 2)),
                     None, col, 8),
                path("M%s %sQ%s %s %s %s" % (f(CX - 16), f(top + 1), f(CX), f(top + 14), f(CX + 16), f(top + 1)),
                     m["skin"], BARK, 3)]
    return []


def shirt(doc, m, col, kind="star", accent=TANGERINE, neck="round", long=False):
    o = sleeves(m, col, long)
    t, d = torso_shape(doc, m, col)
    o += t
    o += motif(doc, m, kind, accent, d)
    o += collar(m, neck, accent if neck != "round" else CREAM, m["skin"])
    return o


def pants(doc, m, col, long=False, cuff=None):
    ptop, sbot, lbot = m["pants"]
    dx, _, _, w = m["legs"]
    bottom = lbot if long else sbot
    hip_w = dx + w / 2 + 10
    block = rounded_d([(CX - hip_w, ptop), (CX + hip_w, ptop), (CX + hip_w + 2, ptop + 30),
                       (CX - hip_w - 2, ptop + 30)], 6)
    legs = ["M%s %sV%s" % (f(CX + sgn * dx), f(ptop + 20), f(bottom - 6)) for sgn in (-1, 1)]
    # outline strokes under the colour, so block and legs merge into one silhouette
    o = [path(d, None, BARK, w + 8 + 2 * OW) for d in legs]
    o.append(path(block, None, BARK, 2 * OW))
    o.append(path(block, col, None))
    o += [path(d, None, col, w + 8) for d in legs]
    o.append(path("M%s %sV%s" % (f(CX), f(ptop + 12), f(ptop + 34)), None, BARK, 3))
    o.append(path("M%s %sH%s" % (f(CX - hip_w + 4), f(ptop + 7), f(CX + hip_w - 4)), None, shade(col), 3))
    for sgn in (-1, 1):
        x = CX + sgn * dx
        o.append(path("M%s %sH%s" % (f(x - w / 2 - 2), f(bottom - 8), f(x + w / 2 + 2)), None, cuff or light(col), 4))
    return o


def dress(doc, m, col, accent, kind="dots", name=""):
    top, _, wt, _ = m["torso"]
    bottom = m["dress_bottom"]
    o = sleeves(m, col)
    if name in ("boy", "dad"):
        # a one-piece suit: shirt and trousers in one cloth with a belt
        o = shirt(doc, m, col, kind, accent, "round", long=True)
        o = pants(doc, m, col, long=True, cuff=accent) + o
        ptop = m["pants"][0]
        o.append(rect(CX - m["torso"][3] / 2 - 2, ptop + 4, m["torso"][3] + 4, 12, 5, accent, BARK, 3))
        return o
    pts = [(CX - wt / 2, top), (CX + wt / 2, top), (CX + wt / 2 + 26, bottom), (CX - wt / 2 - 26, bottom)]
    d = rounded_d(pts, [18, 18, 10, 10])
    cl = doc.clip('<path d="%s"/>' % d)
    o.append(path(d, col, None))
    inner = [path(poly_d([(CX + 8, top - 6), (CX + 80, top - 6), (CX + 90, bottom + 10), (CX + 22, bottom + 10)]),
                  shade(col), None)]
    if kind == "dots":
        inner += [circle(CX + x, top + y * (bottom - top), 5, accent, None) for x, y in
                  [(-30, 0.72), (-8, 0.84), (16, 0.7), (38, 0.86), (-18, 0.45), (8, 0.42), (28, 0.5), (-38, 0.95),
                   (-2, 0.6)]]
    elif kind == "stripes":
        y = top + 24
        while y < bottom:
            inner.append(rect(CX - 90, y, 180, 8, 0, accent, None))
            y += 22
    elif kind == "flowers":
        for x, y in [(-22, 0.62), (18, 0.78), (-4, 0.4), (30, 0.5), (-34, 0.9)]:
            for i in range(5):
                px, py = arc_pt(CX + x, top + y * (bottom - top), 6, i * 72)
                inner.append(circle(px, py, 4, accent, None))
            inner.append(circle(CX + x, top + y * (bottom - top), 3, SUN, None))
    elif kind == "hearts":
        for x, y in [(-24, 0.6), (16, 0.74), (0, 0.42), (-36, 0.9), (34, 0.92)]:
            cx, cy, r = CX + x, top + y * (bottom - top), 4
            inner.append(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
                f(cx), f(cy + 2.2 * r), f(cx - 3 * r), f(cy + 0.2 * r), f(cx - 1.4 * r), f(cy - 1.8 * r), f(cx),
                f(cy - 0.5 * r), f(cx + 1.4 * r), f(cy - 1.8 * r), f(cx + 3 * r), f(cy + 0.2 * r), f(cx),
                f(cy + 2.2 * r)), accent, None))
    o.append(g(inner, extra=cl))
    o.append(path(d, None, BARK))
    o.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %s" % (
        f(CX - wt / 2 - 22), f(bottom - 2), f(CX - 34), f(bottom + 6), f(CX - 17), f(bottom - 2), f(CX),
        f(bottom + 6), f(CX + 17), f(bottom - 2), f(CX + 34), f(bottom + 6), f(CX + wt / 2 + 22),
        f(bottom - 2)), None, CREAM, 4))
    o += collar(m, "peter", CREAM, m["skin"])
    return o


def sock(m, sgn, col, stripe):
    dx, _, _, w = m["legs"]
    y, h = m["sock"]
    x = CX + sgn * dx
    o = [rect(x - w / 2, y, w, h, 4, col, BARK, 3)]
    if stripe:
        o.append(path("M%s %sH%s" % (f(x - w / 2 + 2), f(y + h / 2), f(x + w / 2 - 2)), None, stripe, 3))
    return o


def shoe(m, sgn, col, style="sneaker"):
    dx, w, h = m["shoe"]
    x = CX + sgn * dx
    o = []
    if style == "boot":
        o.append(rect(x - w * 0.6, GROUND - h - 22, w * 1.2, h + 14, 6, col, BARK))
        o.append(path("M%s %sH%s" % (f(x - w * 0.6 + 3), f(GROUND - h - 14), f(x + w * 0.6 - 3)), None,
                      light(col), 4))
    o += C.shoe(x, col, w=w, h=h, sgn=sgn)
    if style == "star":
        o.append(path(rounded_d(star_pts(x + sgn * 2, GROUND - h * 0.55, 6, 3), 1), CREAM, BARK, 2))
    if style == "sandal":
        o = C.shoe(x, col, w=w, h=h * 0.55, sgn=sgn)
        o.append(path("M%s %sQ%s %s %s %s" % (f(x - w * 0.7), f(GROUND - h * 0.5), f(x), f(GROUND - h - 6),
                                               f(x + w * 0.7), f(GROUND - h * 0.5)), None, col, 5))
    return o


def bag(doc, m, kind, col):
    top, bottom, wt, wb = m["torso"]
    if kind == "none":
        return []
    if kind == "backpack":
        o = []
        for sgn in (-1, 1):
            o += stroke2("M%s %sL%s %s" % (f(CX + sgn * wt * 0.3), f(top + 2), f(CX + sgn * wt * 0.34),
                                           f(top + (bottom - top) * 0.75)), col, 8)
        o.append(rect(CX - 12, top + (bottom - top) * 0.4, 24, 8, 3, light(col), BARK, 2.5))
        return o
    if kind == "satchel":
        bx, by = CX + wb / 2 + 8, bottom - 18
        o = stroke2("M%s %sL%s %s" % (f(CX - wt * 0.32), f(top + 2), f(bx), f(by - 16)), col, 7)
        o.append(rect(bx - 24, by - 18, 48, 38, 9, col, BARK))
        o.append(path("M%s %sH%s" % (f(bx - 22), f(by - 4), f(bx + 22)), None, shade(col), 3))
        o.append(circle(bx, by, 4, SUN, BARK, 2))
        return o
    # a belt bag at the waist
    ptop = m["pants"][0]
    o = [path("M%s %sH%s" % (f(CX - wb / 2 - 4), f(ptop - 4), f(CX + wb / 2 + 4)), None, BARK, 10),
         path("M%s %sH%s" % (f(CX - wb / 2 - 4), f(ptop - 4), f(CX + wb / 2 + 4)), None, col, 5),
         rect(CX - 26, ptop - 18, 52, 28, 10, col, BARK),
         path("M%s %sH%s" % (f(CX - 18), f(ptop - 8), f(CX + 18)), None, light(col), 3)]
    return o


def hat(doc, m, kind, col):
    hx, hy, rx, ry = m["head"]
    top = hy - ry
    if kind == "none":
        return []
    if kind == "cap":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(hx - rx - 2), f(hy - 14), f(hx - rx), f(top - 22), f(hx),
                                               f(top - 22), f(hx + rx), f(top - 22), f(hx + rx + 2), f(hy - 14))
        return [path("M%s %sQ%s %s %s %s" % (f(hx - 10), f(hy - 18), f(hx + 40), f(hy - 30), f(hx + rx + 34),
                                              f(hy - 12)), None, BARK, 14),
                path("M%s %sQ%s %s %s %s" % (f(hx - 10), f(hy - 18), f(hx + 40), f(hy - 30), f(hx + rx + 34),
                                              f(hy - 12)), None, shade(col), 6),
                path(d, col, BARK), circle(hx, top - 20, 6, light(col), BARK, 3),
                path("M%s %sQ%s %s %s %s" % (f(hx - rx * 0.6), f(top - 4), f(hx - rx * 0.3), f(top - 16), f(hx),
                                              f(top - 18)), None, light(col), 4)]
    if kind == "sunhat":
        return [ellipse(hx, hy - ry * 0.55, rx * 1.6, 14, col, BARK),
                path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(hx - rx * 0.8), f(hy - ry * 0.55), f(hx - rx * 0.8),
                                                        f(top - 30), f(hx), f(top - 30), f(hx + rx * 0.8),
                                                        f(top - 30), f(hx + rx * 0.8), f(hy - ry * 0.55)),
                     col, BARK),
                path("M%s %sQ%s %s %s %s" % (f(hx - rx * 0.8), f(hy - ry * 0.62), f(hx), f(hy - ry * 0.5),
                                              f(hx + rx * 0.8), f(hy - ry * 0.62)), None, BERRY, 7),
                circle(hx + rx * 0.5, hy - ry * 0.72, 8, CREAM, BARK, 3)]
    # a woolly hat with a pom-pom
    d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(hx - rx - 2), f(hy - 10), f(hx - rx), f(top - 30), f(hx),
                                           f(top - 30), f(hx + rx), f(top - 30), f(hx + rx + 2), f(hy - 10))
    return [path(d, col, BARK), rect(hx - rx - 6, hy - 24, 2 * rx + 12, 20, 9, light(col), BARK),
            circle(hx, top - 34, 14, CREAM, BARK), circle(hx - 4, top - 38, 4, CREAM, None)]


# ---------------------------------------------------------------- the wardrobe
# Per member and category: (file stem, drawing) in button order; item 0 is what
# the member wears at the start.
def wardrobe(name):
    m = M[name]
    w = {}
    hairs = {
        "boy": [("curly", BARK), ("spiky", SUN), ("side", WOOD), ("curly", TANGERINE), ("long", shade(WOOD))],
        "girl": [("puffs", shade(WOOD)), ("pigtails", SUN), ("bob", BARK), ("bun", TANGERINE), ("long", WOOD)],
        "dad": [("quiff", BARK), ("curly", BARK), ("spiky", WOOD), ("side", SUN)],
        "mom": [("ponytail", WOOD), ("bun", BARK), ("long", SUN), ("bob", TANGERINE), ("pigtails", shade(WOOD))],
    }[name]
    orn = {"boy": LAKE, "girl": BERRY, "dad": SUN, "mom": SUN}[name]
    w["hair"] = [(style, col, orn) for style, col in hairs]
    w["shirt"] = {
        "boy": [(SUN, "star", TANGERINE, "round"), (MEADOW, "stripes", CREAM, "round"), (LAKE, "heart", BERRY, "round"),
                (BERRY, "zip", CREAM, "hood"), (PLUM, "dots", light(PLUM), "round")],
        "girl": [(MEADOW, "heart", BERRY, "round"), (SUN, "stripes", CREAM, "round"), (LAKE, "star", SUN, "round"),
                 (BERRY, "flower", CREAM, "round")],
        "dad": [(LAKE, "pocket", CREAM, "v"), (BERRY, "stripes", CREAM, "round"), (MEADOW, "star", SUN, "round"),
                (PLUM, "zip", CREAM, "hood"), (SUN, "pocket", CREAM, "v")],
        "mom": [(BERRY, "flower", CREAM, "round"), (LAKE, "stripes", CREAM, "round"), (MEADOW, "heart", BERRY, "round"),
                (SUN, "dots", CREAM, "round"), (PLUM, "star", SUN, "round")],
    }[name]
    w["pants"] = {
        "boy": [(LAKE, False), (WOOD, False), (MEADOW, True), (ROAD, True), (BERRY, False)],
        "girl": [(LAKE, False), (PLUM, True), (BERRY, False), (SUN, True)],
        "dad": [(SAND, False), (LAKE, True), (ROAD, True), (PINE, False)],
        "mom": [(LAKE, True), (SAND, False), (PLUM, True), (BERRY, True)],
    }[name]
    w["dress"] = {
        "boy": [(LAKE, "star", SUN), (MEADOW, "zip", SUN), (BERRY, "stripes", CREAM), (SUN, "dots", TANGERINE)],
        "girl": [(PLUM, "dots", light(PLUM)), (BERRY, "hearts", CREAM), (SUN, "flowers", CREAM),
                 (LAKE, "stripes", CREAM), (MEADOW, "flowers", BERRY)],
        "dad": [(ROAD, "zip", SUN), (PINE, "pocket", SAND), (LAKE, "stripes", CREAM), (TANGERINE, "star", SUN)],
        "mom": [(LAKE, "flowers", CREAM), (BERRY, "dots", CREAM), (SUN, "stripes", CREAM), (PLUM, "hearts", CREAM)],
    }[name]
    w["headwear"] = [("none", SUN), ("cap", LAKE if name != "girl" else BERRY), ("sunhat", SAND), ("beanie", PLUM),
                     ("cap", MEADOW)]
    w["bag"] = [("none", WOOD), ("backpack", BERRY), ("satchel", WOOD), ("belt", LAKE), ("backpack", MEADOW)]
    w["shoes"] = {
        "boy": [(BERRY, "sneaker"), (LAKE, "star"), (WOOD, "boot"), (MEADOW, "sneaker"), (SUN, "sandal")],
        "girl": [(PLUM, "sneaker"), (BERRY, "star"), (SUN, "sandal"), (LAKE, "boot")],
        "dad": [(WOOD, "sneaker"), (BARK, "boot"), (LAKE, "star"), (SAND, "sandal")],
        "mom": [(SUN, "sneaker"), (BERRY, "sandal"), (WOOD, "boot"), (PLUM, "star")],
    }[name]
    return m, w


SOCKS = {"boy": (CREAM, BERRY), "girl": (CREAM, PLUM), "dad": (CREAM, None), "mom": (CREAM, LAKE)}
# Which parts the member shows at the start: the girl wears her dress, the others separates.
WEARS_DRESS = {"girl"}


def layer_doc(name, part, drawn):
    d = Doc(CW, LH, "%s %s" % (name, part), vb=(0, -HEADROOM, CW, LH))
    d.add(drawn(d))
    return d


def member_layers(name):
    """path under assets/art -> Doc, for one member."""
    m, w = wardrobe(name)
    base = "stations/dressup/%s/" % name
    out = {}
    out[base + "body.svg"] = layer_doc(name, "body", lambda d: body(d, m))
    out[base + "head.svg"] = layer_doc(name, "head", lambda d: head(d, m))
    for i, (style, col, orn) in enumerate(w["hair"]):
        out[base + "hair_back_%d.svg" % i] = layer_doc(name, "back hair", lambda d, s=style, c=col: hair_shape(d, m, s, c)[0])
        out[base + "hair_front_%d.svg" % i] = layer_doc(name, "front hair", lambda d, s=style, c=col: hair_shape(d, m, s, c)[1])
        out[base + "pompom_left_%d.svg" % i] = layer_doc(name, "pom-pom", lambda d, s=style, c=orn: pompom(m, s, -1, c))
        out[base + "pompom_right_%d.svg" % i] = layer_doc(name, "pom-pom", lambda d, s=style, c=orn: pompom(m, s, 1, c))
        # the whole head with this hair: one layer for the figures of other scenes and the buttons
        out[base + "headhair_%d.svg" % i] = layer_doc(name, "head and hair", lambda d, s=style, c=col, o=orn: (
            hair_shape(d, m, s, c)[0] + head(d, m) + hair_shape(d, m, s, c)[1] + pompom(m, s, -1, o) +
            pompom(m, s, 1, o)))
    for i, (col, kind, acc, neck) in enumerate(w["shirt"]):
        out[base + "shirt_%d.svg" % i] = layer_doc(name, "shirt", lambda d, a=(col, kind, acc, neck): shirt(d, m, *a))
    for i, (col, long) in enumerate(w["pants"]):
        out[base + "pants_%d.svg" % i] = layer_doc(name, "pants", lambda d, c=col, l=long: pants(d, m, c, l))
    for i, (col, kind, acc) in enumerate(w["dress"]):
        out[base + "dress_%d.svg" % i] = layer_doc(name, "dress", lambda d, a=(col, acc, kind): dress(d, m, a[0], a[1], a[2], name))
    for i, (kind, col) in enumerate(w["headwear"]):
        out[base + "hat_%d.svg" % i] = layer_doc(name, "hat", lambda d, k=kind, c=col: hat(d, m, k, c))
    for i, (kind, col) in enumerate(w["bag"]):
        out[base + "bag_%d.svg" % i] = layer_doc(name, "bag", lambda d, k=kind, c=col: bag(d, m, k, c))
    for i, (col, style) in enumerate(w["shoes"]):
        out[base + "shoe_left_%d.svg" % i] = layer_doc(name, "left shoe", lambda d, c=col, s=style: shoe(m, -1, c, s))
        out[base + "shoe_right_%d.svg" % i] = layer_doc(name, "right shoe", lambda d, c=col, s=style: shoe(m, 1, c, s))
        out[base + "shoes_%d.svg" % i] = layer_doc(name, "shoes", lambda d, c=col, s=style: shoe(m, -1, c, s) + shoe(m, 1, c, s))
    sc, st = SOCKS[name]
    out[base + "sock_left.svg"] = layer_doc(name, "sock", lambda d: sock(m, -1, sc, st))
    out[base + "sock_right.svg"] = layer_doc(name, "sock", lambda d: sock(m, 1, sc, st))
    return out


def whole(doc, name):
    """The member in the clothes it starts with, every layer in order."""
    m, w = wardrobe(name)
    style, col, orn = w["hair"][0]
    back, front, _, _ = hair_shape(doc, m, style, col)
    sc, st = SOCKS[name]
    o = list(back) + body(doc, m) + sock(m, -1, sc, st) + sock(m, 1, sc, st)
    c, s = w["shoes"][0]
    o += shoe(m, -1, c, s) + shoe(m, 1, c, s)
    if name in WEARS_DRESS:
        col_, kind, acc = w["dress"][0]
        o += dress(doc, m, col_, acc, kind, name)
    else:
        pc, pl = w["pants"][0]
        o += pants(doc, m, pc, pl) + shirt(doc, m, *w["shirt"][0])
    o += head(doc, m) + list(front) + pompom(m, style, -1, orn) + pompom(m, style, 1, orn)
    return o


def _alpha_box(png):
    """(x0, y0, x1, y1) of the pixels with any alpha in an 8-bit RGBA PNG, or None."""
    pos, chunks, width, height = 8, [], 0, 0
    while pos < len(png):
        n, kind = struct.unpack(">I4s", png[pos:pos + 8])
        data = png[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", data[:10])
            assert depth == 8 and colour == 6, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            chunks.append(data)
        pos += 12 + n
    raw = zlib.decompress(b"".join(chunks))
    stride = width * 4
    prev = bytearray(stride)
    box = None
    for y in range(height):
        f = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                row[i] = (row[i] + a) & 255
            elif f == 2:
                row[i] = (row[i] + b) & 255
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        alphas = row[3::4]
        if any(alphas):
            xs = [x for x, v in enumerate(alphas) if v]
            x0, x1 = xs[0], xs[-1] + 1
            box = (x0, y, x1, y + 1) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y + 1)
        prev = row
    return box


def _drawn_box(doc):
    """Where a full-canvas layer has paint, in canvas units (y down, headroom included)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "layer.svg")
        with open(src, "w") as fh:
            fh.write(doc.render())
        png = subprocess.run(["rsvg-convert", "-z", "1", src], check=True, capture_output=True).stdout
    box = _alpha_box(png)
    if box is None:
        return None
    return (box[0], box[1] - HEADROOM, box[2], box[3] - HEADROOM)


def _crop(docs):
    """Crop every layer of one group to the union of where the group paints, so that a part
    keeps one rectangle whichever variant it shows. Returns the box [x, y, w, h]."""
    union = None
    for d in docs:
        b = _drawn_box(d)
        if b:
            union = b if union is None else (min(union[0], b[0]), min(union[1], b[1]), max(union[2], b[2]),
                                             max(union[3], b[3]))
    if union is None:
        union = (CX - 1, GROUND - 1, CX + 1, GROUND + 1)
    x0, y0 = max(0, union[0] - 3), max(-HEADROOM, union[1] - 3)
    x1, y1 = min(CW, union[2] + 3), min(CH, union[3] + 3)
    for d in docs:
        d.w, d.h, d.vb = x1 - x0, y1 - y0, (x0, y0, x1 - x0, y1 - y0)
    return [x0, y0, x1 - x0, y1 - y0]


def files():
    out = {}
    boxes = {}
    for name in M:
        layers = member_layers(name)
        groups = {}
        for rel, d in layers.items():
            stem = re.sub(r"_\d+$", "", os.path.basename(rel)[:-4])
            groups.setdefault(stem, []).append(d)
        for stem, docs in sorted(groups.items()):
            boxes["%s/%s" % (name, stem)] = _crop(docs)
        out.update(layers)
    out["stations/dressup/boxes.json"] = "{\n" + ",\n".join(
        '  "%s": %s' % (k, json.dumps(v)) for k, v in sorted(boxes.items())) + "\n}\n"
    return out


# ---------------------------------------------------------------- the room and the controls
def room(doc, wall, stripe, floor):
    W, H = 800, 1400
    o = [rect(0, 0, W, H, 0, wall, None)]
    for x in range(0, W, 80):
        o.append(rect(x + 20, 0, 40, 900, 0, stripe, None, opacity=0.45))
    o.append(rect(0, 880, W, 520, 0, floor, None))
    for y in (960, 1060, 1180, 1320):
        o.append(path("M0 %dH800" % y, None, shade(floor), 3))
    o.append(rect(0, 868, W, 24, 0, light(WOOD), BARK))
    # window with the pines outside
    o.append(rect(520, 150, 220, 260, 24, SKY, BARK))
    o.append(circle(690, 210, 26, SUN, None))
    for x in (560, 620, 690):
        o.append(path(rounded_d([(x, 330), (x + 30, 250), (x + 60, 330)], 8), PINE, None))
    o.append(rect(520, 360, 220, 50, 0, MEADOW, None))
    o.append(path("M630 150V410M520 280H740", None, BARK, 8))
    o.append(rect(520, 150, 220, 260, 24, None, BARK, 8))
    # a clothes rail on the left with a few hangers
    o.append(path("M40 170H330", None, BARK, 14))
    o.append(path("M40 170H330", None, ROAD, 6))
    for x, col in ((90, BERRY), (160, LAKE), (230, SUN), (290, PLUM)):
        o.append(path("M%d 170l-16 18h32z" % x, None, BARK, 3))
        o.append(path(rounded_d([(x - 34, 196), (x + 34, 196), (x + 40, 300), (x - 40, 300)], 12), col, BARK))
    # the rug the member stands on
    o.append(ellipse(400, 1010, 330, 70, light(BERRY), BARK))
    o.append(ellipse(400, 1010, 280, 52, None, CREAM, 6))
    return o


def item_card(doc, w, h, col):
    return [shadow(w / 2, h - 6, w / 2 - 8, 6),
            rect(4, 4, w - 8, h - 14, 22, shade(col), None),
            rect(4, 4, w - 8, h - 20, 22, col, BARK),
            path("M26 18H%s" % f(w - 26), None, light(col), 6)]


def tab(doc, s, col):
    return [shadow(s / 2, s - 8, s * 0.36, 6),
            circle(s / 2, s * 0.455 + 5, s * 0.42, shade(col), None),
            circle(s / 2, s * 0.455, s * 0.42, col, BARK),
            ellipse(s * 0.36, s * 0.26, s * 0.12, s * 0.07, CREAM, None, opacity=0.8)]


def ring(doc, s):
    return [circle(s / 2, s * 0.455, s * 0.47, None, BARK, 12), circle(s / 2, s * 0.455, s * 0.47, None, SUN, 6)]


def _controls():
    out = {}
    d = Doc(800, 1400, "dress-up room")
    d.add(room(d, SAND, light(SAND), WOOD))
    out["stations/dressup/room.svg"] = d
    d = Doc(130, 150, "item card")
    d.add(item_card(d, 130, 150, CREAM))
    out["stations/dressup/card.svg"] = d
    d = Doc(110, 110, "category tab")
    d.add(tab(d, 110, CREAM))
    out["stations/dressup/tab.svg"] = d
    d = Doc(110, 110, "open category")
    d.add(ring(d, 110))
    out["stations/dressup/tab_open.svg"] = d
    return out


_files_layers = files


def files():  # noqa: F811
    out = _files_layers()
    out.update(_controls())
    out.update(_title_files())
    return out


# ---------------------------------------------------------------- the title card
def dressup(d):
    define_flora(d)
    o = wall_room(d, light(PLUM), WOOD)
    # wardrobe
    x0, y0, w, h = 40, 40, 270, 270
    o += [shadow(x0 + w / 2, y0 + h, w * 0.55, 10),
          rect(x0, y0, w, h, 18, WOOD, BARK), path("M%s %sH%s" % (f(x0 + 16), f(y0 + 12), f(x0 + w - 16)), None,
                                                   light(WOOD), 6),
          rect(x0 + 18, y0 + 26, w - 36, h - 50, 10, deep(WOOD), BARK, 3),
          path("M%s %sH%s" % (f(x0 + 24), f(y0 + 54), f(x0 + w - 24)), None, light(ROAD), 6),
          path("M%s %sH%s" % (f(x0 + 24), f(y0 + 54), f(x0 + w - 24)), None, BARK, 2)]
    for i, col in enumerate([BERRY, SUN, LAKE, MEADOW, TANGERINE]):
        x = x0 + 50 + i * 42
        o.append(path("M%s %sq0 -8 6 -8q6 0 6 6l-6 6" % (f(x - 6), f(y0 + 62)), None, BARK, 3))
        o.append(g(icon_shirt(col), tr(x, y0 + 112 + (i % 2) * 6, 0.62)))
    for sgn in (-1, 1):
        o.append(rect(x0 + w / 2 + sgn * 26 - 10, y0 + h - 16, 20, 10, 4, SUN, BARK, 3))
    # mirror
    mx, my = 540, 150
    o += [ellipse(mx, my, 42, 70, SUN, BARK), ellipse(mx, my, 32, 60, light(SKY), BARK, 3),
          path("M%s %sL%s %s" % (f(mx - 16), f(my - 20), f(mx + 4), f(my - 44)), None, CREAM, 6),
          path("M%s %sL%s %s" % (f(mx - 10), f(my + 4), f(mx + 16), f(my - 26)), None, CREAM, 4)]
    # the girl trying on clothes
    o.append(member(d, "girl", 420, 388, 1.05))
    # hat on a hook
    o += [path("M526 348Q556 300 586 348Z", BERRY, BARK), ellipse(556, 348, 44, 9, shade(BERRY), BARK),
          path("M532 338Q556 330 580 338", None, SUN, 6)]
    return o


def _title_files():
    return {"stations/dressup/title.svg": card("dressup", dressup)}
