"""Scenery props shared by the map, the title picture, the curtain and the
station pictures.  Every prop stands on its ground point (0, 0): x centre,
y = where it touches the ground; callers place it with a translate."""
import math
import random

from .svg import *  # noqa: F401,F403


# ---------------------------------------------------------------- trees
def pine_def(doc, tid, col, tiers=3):
    """Defines a pine tree (about 110 tall, ground at 0) as #tid."""
    parts = [shadow(0, 0, 34, 8, 0.2),
             rect(-7, -20, 14, 22, 4, WOOD, BARK)]
    tiers_at = [(-12, -60, 42), (-40, -84, 33), (-64, -106, 23)][:tiers]
    for i, (base, apex, hw) in enumerate(tiers_at):
        pts = [(-hw, base), (0, apex), (hw, base), (hw * 0.5, base + 5), (0, base + 6), (-hw * 0.5, base + 5)]
        d = rounded_d(pts, [9, 7, 9, 8, 8, 8])
        cid = doc.uid("pt")
        doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        parts.append(path(d, col, None))
        parts.append(g([path(poly_d([(2, apex - 4), (hw + 14, base + 12), (2, base + 12)]), shade(col), None)],
                       extra='clip-path="url(#%s)"' % cid))
        parts.append(path(d, None, BARK))
        parts.append(path("M%s %sL%s %s" % (f(-5), f(apex + 12), f(-hw * 0.5), f(base - 6)), None, light(col), 4))
    doc.define('<g id="%s">%s</g>' % (tid, "".join(parts)))


def round_tree_def(doc, tid, col, fruit=None):
    """A leafy round tree (about 100 tall, ground at 0)."""
    blobs = [(-20, -52, 26), (20, -54, 26), (0, -76, 30), (0, -48, 28)]
    parts = [shadow(0, 0, 34, 8, 0.2), rect(-7, -32, 14, 34, 4, WOOD, BARK)]
    parts += [circle(x, y, r + OW, BARK, None) for x, y, r in blobs]
    parts += [circle(x, y, r, col, None) for x, y, r in blobs]
    cid = doc.uid("rt")
    doc.define('<clipPath id="%s">%s</clipPath>' % (cid, "".join(
        '<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(r)) for x, y, r in blobs)))
    parts.append(g([circle(x + 12, y + 10, r, shade(col), None) for x, y, r in blobs[:2]] +
                   [circle(x - 2, y - 4, r - 4, col, None) for x, y, r in blobs] +
                   [circle(-10, -84, 12, light(col), None), circle(-30, -58, 8, light(col), None)],
                   extra='clip-path="url(#%s)"' % cid))
    if fruit:
        for x, y in [(-22, -50), (14, -66), (22, -44), (-4, -90), (-6, -56)]:
            parts.append(circle(x, y, 5, fruit, BARK, 2.5))
    doc.define('<g id="%s">%s</g>' % (tid, "".join(parts)))


def bush_def(doc, tid, col, berries=None):
    blobs = [(-16, -14, 16), (14, -14, 16), (0, -24, 18)]
    parts = [shadow(0, 0, 30, 6, 0.2)]
    parts += [circle(x, y, r + OW, BARK, None) for x, y, r in blobs]
    parts += [circle(x, y, r, col, None) for x, y, r in blobs]
    parts += [circle(8, -12, 12, shade(col), None), circle(-16, -14, 13, col, None), circle(0, -27, 14, col, None),
              circle(-6, -32, 6, light(col), None)]
    if berries:
        for x, y in [(-18, -16), (10, -22), (4, -10), (18, -12)]:
            parts.append(circle(x, y, 3.8, berries, BARK, 2))
    doc.define('<g id="%s">%s</g>' % (tid, "".join(parts)))


def use(tid, x, y, s=1.0, flip=False):
    t = "translate(%s %s)" % (f(x), f(y))
    if flip or s != 1.0:
        t += " scale(%s %s)" % (f(-s if flip else s), f(s))
    return '<use xlink:href="#%s" transform="%s"/>' % (tid, t)


def define_flora(doc):
    """Defines the shared tree set; returns the ids by kind."""
    pine_def(doc, "pineA", PINE)
    pine_def(doc, "pineB", shade(PINE))
    pine_def(doc, "pineC", mix(PINE, MEADOW, 0.35))
    round_tree_def(doc, "treeA", mix(PINE, MEADOW, 0.55))
    round_tree_def(doc, "treeB", mix(PINE, MEADOW, 0.55), fruit=BERRY)
    round_tree_def(doc, "treeC", SUN)
    bush_def(doc, "bushA", mix(PINE, MEADOW, 0.45))
    bush_def(doc, "bushB", mix(PINE, MEADOW, 0.45), berries=BERRY)
    return {"pine": ["pineA", "pineB", "pineC"], "tree": ["treeA", "treeB", "treeC"], "bush": ["bushA", "bushB"]}


# ---------------------------------------------------------------- small stuff
def flower(x, y, col, s=1.0):
    out = []
    for k in range(5):
        px, py = arc_pt(x, y, 4.2 * s, k * 72 - 90)
        out.append(circle(px, py, 3.4 * s, col, None))
    out.append(circle(x, y, 2.6 * s, SUN if col != SUN else TANGERINE, None))
    return g(out)


def tuft(x, y, col, s=1.0):
    return path("M%s %sq%s %s %s %sM%s %sq%s %s %s %sM%s %sq%s %s %s %s" % (
        f(x - 6 * s), f(y), f(-2 * s), f(-6 * s), f(-6 * s), f(-10 * s),
        f(x), f(y), f(0), f(-8 * s), f(2 * s), f(-14 * s),
        f(x + 6 * s), f(y), f(2 * s), f(-6 * s), f(6 * s), f(-10 * s)), None, col, 3 * s)


def rock(x, y, s=1.0):
    d = rounded_d([(x - 20 * s, y), (x - 14 * s, y - 16 * s), (x + 2 * s, y - 22 * s), (x + 18 * s, y - 12 * s),
                   (x + 22 * s, y)], 7 * s)
    return g([shadow(x, y, 24 * s, 5 * s), path(d, light(ROAD), BARK),
              path("M%s %sQ%s %s %s %s" % (f(x + 4 * s), f(y - 2 * s), f(x + 14 * s), f(y - 8 * s),
                                             f(x + 16 * s), f(y - 2 * s)), ROAD, None),
              path("M%s %sL%s %s" % (f(x - 10 * s), f(y - 12 * s), f(x - 2 * s), f(y - 16 * s)),
                   None, CREAM, 3 * s, opacity=0.7)])


def mushroom(x, y, s=1.0):
    return g([shadow(x, y, 10 * s, 3 * s),
              rect(x - 4 * s, y - 12 * s, 8 * s, 12 * s, 3 * s, CREAM, BARK, 2.5),
              path("M%s %sQ%s %s %s %sZ" % (f(x - 12 * s), f(y - 10 * s), f(x), f(y - 30 * s), f(x + 12 * s),
                                              f(y - 10 * s)), BERRY, BARK, 2.5),
              circle(x - 4 * s, y - 16 * s, 2 * s, CREAM, None), circle(x + 4 * s, y - 19 * s, 1.6 * s, CREAM, None)])


def fence(x0, y, x1, post_gap=26, col=CREAM):
    out = [path("M%s %sH%s" % (f(x0), f(y - 18), f(x1)), None, BARK, 9),
           path("M%s %sH%s" % (f(x0), f(y - 18), f(x1)), None, col, 3),
           path("M%s %sH%s" % (f(x0), f(y - 8), f(x1)), None, BARK, 9),
           path("M%s %sH%s" % (f(x0), f(y - 8), f(x1)), None, col, 3)]
    n = max(1, int((x1 - x0) / post_gap))
    for i in range(n + 1):
        px = x0 + (x1 - x0) * i / n
        out.append(path(rounded_d([(px - 4, y), (px - 4, y - 24), (px, y - 29), (px + 4, y - 24), (px + 4, y)], 2),
                        col, BARK, 2.5))
    return g(out)


# ---------------------------------------------------------------- buildings
def window(x, y, w, h, frame=CREAM):
    return g([rect(x, y, w, h, 5, SKY, BARK, 3),
              path("M%s %sL%s %s" % (f(x + 4), f(y + h - 6), f(x + w * 0.6), f(y + 4)), None, CREAM, 3, opacity=0.8),
              path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y + 2), f(y + h - 2), f(x + 2), f(y + h / 2),
                                           f(x + w - 2)), None, frame, 3),
              rect(x, y, w, h, 5, None, BARK, 3)])


def house(doc, w=150, h=86, wall=CREAM, roof=BERRY, door=WOOD, roof_h=68, chimney=True, windows=2,
          round_window=True):
    out = [shadow(0, 2, w * 0.62, 10)]
    if chimney:
        out.append(rect(w * 0.18, -h - roof_h * 0.75, 22, 40, 3, shade(roof), BARK))
        out.append(rect(w * 0.18 - 3, -h - roof_h * 0.75 - 6, 28, 10, 3, deep(roof), BARK))
    out.append(rect(-w / 2, -h, w, h, 6, wall, BARK))
    out.append(path("M%s %sH%sV%sH%sZ" % (f(w * 0.18), f(-h + 2), f(w / 2 - 2), f(-2), f(w * 0.18)),
                    shade(wall), None))
    out.append(rect(-w / 2, -h, w, h, 6, None, BARK))
    rp = [(-w / 2 - 16, -h + 6), (0, -h - roof_h), (w / 2 + 16, -h + 6)]
    d = rounded_d(rp, [8, 12, 8])
    cl = doc.clip('<path d="%s"/>' % d)
    out.append(path(d, roof, None))
    out.append(g([path(poly_d([(0, -h - roof_h - 10), (w, -h + 20), (0, -h + 20)]), shade(roof), None),
                  path("M%s %sH%s" % (f(-w), f(-h + 1), f(w)), None, deep(roof), 8)], extra=cl))
    out.append(path(d, None, BARK))
    out.append(path("M%s %sL%s %s" % (f(-w * 0.42), f(-h - 4), f(-10), f(-h - roof_h + 14)), None, light(roof), 5))
    if round_window:
        out.append(circle(0, -h - roof_h * 0.38, 11, SKY, BARK, 3))
        out.append(path("M%s %sH%s" % (f(-11), f(-h - roof_h * 0.38), f(11)), None, CREAM, 3))
    # door
    out.append(path("M-14 0V-40A14 14 0 0 1 14 -40V0Z", door, BARK))
    out.append(circle(8, -20, 2.6, SUN, None))
    out.append(rect(-20, -3, 40, 6, 3, light(ROAD), BARK, 2.5))
    if windows >= 2:
        out.append(window(-w / 2 + 14, -h + 18, 30, 28))
        out.append(window(w / 2 - 44, -h + 18, 30, 28))
    elif windows == 1:
        out.append(window(w / 2 - 44, -h + 18, 30, 28))
    return out


def sign_post(x, y, board_col, icon_svg, s=1.0):
    out = [rect(x - 4 * s, y - 54 * s, 8 * s, 54 * s, 3, WOOD, BARK, 3),
           rect(x - 26 * s, y - 92 * s, 52 * s, 44 * s, 10 * s, board_col, BARK),
           g([icon_svg], tr(x, y - 70 * s, 0.34 * s))]
    return g(out)


def car_side(col=BERRY, s=1.0, luggage=True, people=False):
    """The family car in side view facing right, ground at 0, about 220 long."""
    out = [shadow(0, 0, 112, 10)]
    body = ("M-104 -22Q-108 -50 -84 -54L-64 -56L-38 -92Q-32 -100 -20 -100H34Q48 -100 56 -90L80 -58"
            "Q108 -54 108 -30V-22Q108 -12 98 -12H-96Q-104 -12 -104 -22Z")
    out.append(path(body, col, BARK))
    out.append(path("M-100 -34H104V-22Q104 -14 96 -14H-94Q-100 -14 -100 -22Z", shade(col), None))
    out.append(path("M-84 -50L-64 -52", None, light(col), 4))
    out.append(path("M-56 -60L-34 -90Q-30 -94 -22 -94H-2V-60Z", SKY, BARK, 3))
    out.append(path("M6 -60V-94H32Q42 -94 48 -86L68 -60Z", SKY, BARK, 3))
    out.append(path("M-40 -66L-24 -88", None, CREAM, 4, opacity=0.8))
    out.append(path("M12 -66L22 -88", None, CREAM, 4, opacity=0.8))
    if people:
        out.append(circle(-22, -70, 11, SKIN_MEDIUM, BARK, 3))
        out.append(circle(30, -70, 11, SKIN_DEEP, BARK, 3))
    out.append(path("M-100 -40H104", None, BARK, 3))
    out.append(path("M0 -56V-20", None, BARK, 3))
    out.append(rect(-20, -50, 12, 5, 2, light(ROAD), BARK, 2))
    out.append(rect(26, -50, 12, 5, 2, light(ROAD), BARK, 2))
    out.append(path("M96 -46Q106 -46 106 -36", SUN, BARK, 3))
    out.append(circle(98, -40, 6, SUN, BARK, 3))
    out.append(rect(-108, -44, 12, 12, 4, BERRY if col != BERRY else TANGERINE, BARK, 3))
    if luggage:
        out.append(path("M-50 -100V-108H46V-100", None, BARK, 4))
        out.append(rect(-44, -132, 40, 28, 7, TANGERINE, BARK, 3))
        out.append(rect(-28, -132, 8, 28, 0, SAND, BARK, 2.5))
        out.append(rect(0, -126, 44, 22, 7, LAKE, BARK, 3))
        out.append(path("M14 -126V-132H28V-126", None, BARK, 3.5))
        out.append(path("M-52 -108H52", None, ROAD, 5))
        out.append(path("M-52 -108H52", None, BARK, 2))
    for wx in (-62, 64):
        out.append(circle(wx, -14, 22, BARK, None))
        out.append(circle(wx, -14, 11, light(ROAD), BARK, 3))
        out.append(circle(wx - 3, -17, 3, CREAM, None))
    return g(out, tr(0, 0, s) if s != 1.0 else None)


def tent(doc, w=120, h=90, col=TANGERINE, flag=BERRY):
    out = [shadow(0, 2, w * 0.6, 9)]
    pts = [(-w / 2, 0), (0, -h), (w / 2, 0)]
    d = rounded_d(pts, [8, 10, 8])
    cl = doc.clip('<path d="%s"/>' % d)
    if flag:
        out.append(path("M0 %sV%s" % (f(-h), f(-h - 34)), None, BARK, 4))
        out.append(path(rounded_d([(2, -h - 34), (30, -h - 27), (2, -h - 20)], 2), flag, BARK, 3))
    out.append(path(d, col, None))
    out.append(g([path(poly_d([(0, -h - 10), (w, 10), (10, 10)]), shade(col), None)], extra=cl))
    out.append(path(d, None, BARK))
    out.append(path("M0 %sQ-10 -20 -24 0H24Q10 -20 0 %sZ" % (f(-h * 0.62), f(-h * 0.62)), deep(col), BARK, 3))
    out.append(path("M-4 %sL%s %s" % (f(-h + 16), f(-w * 0.3), f(-18)), None, light(col), 4))
    out.append(path("M%s 0L%s 6M%s 0L%s 6" % (f(-w / 2), f(-w / 2 - 12), f(w / 2), f(w / 2 + 12)), None, BARK, 3))
    return out


def campfire(s=1.0, pot=False):
    out = [ellipse(0, 0, 46 * s, 14 * s, shade(SAND), None)]
    for k in range(9):
        a = 180 + k * 22.5
        x, y = arc_pt(0, 0, 40 * s, a)
        if k in (0, 8):
            continue
    for k in range(10):
        a = k * 36
        x = math.cos(math.radians(a)) * 38 * s
        y = math.sin(math.radians(a)) * 11 * s
        out.append(ellipse(x, y, 9 * s, 6 * s, light(ROAD), BARK, 2.5))
    out.append(path("M%s %sL%s %s" % (f(-28 * s), f(4 * s), f(24 * s), f(-10 * s)), None, BARK, 14 * s))
    out.append(path("M%s %sL%s %s" % (f(-28 * s), f(4 * s), f(24 * s), f(-10 * s)), None, WOOD, 7 * s))
    out.append(path("M%s %sL%s %s" % (f(28 * s), f(4 * s), f(-24 * s), f(-10 * s)), None, BARK, 14 * s))
    out.append(path("M%s %sL%s %s" % (f(28 * s), f(4 * s), f(-24 * s), f(-10 * s)), None, shade(WOOD), 7 * s))
    fl = ("M0 %sQ%s %s %s %sQ%s %s 0 %sQ%s %s %s %sQ%s %s %s %sQ%s %s 0 %sZ" % (
        f(-70 * s), f(20 * s), f(-44 * s), f(20 * s), f(-18 * s), f(18 * s), f(2 * s), f(2 * s),
        f(-18 * s), f(2 * s), f(-20 * s), f(-18 * s), f(-22 * s), f(-36 * s), f(-8 * s), f(-44 * s),
        f(-4 * s), f(-28 * s), f(-30 * s)))
    out.append(path(fl, TANGERINE, BARK))
    out.append(path("M0 %sQ%s %s %s %sQ%s %s 0 %sQ%s %s %s %sQ%s %s 0 %sZ" % (
        f(-40 * s), f(12 * s), f(-26 * s), f(10 * s), f(-12 * s), f(8 * s), f(-2 * s), f(-2 * s),
        f(-8 * s), f(-2 * s), f(-10 * s), f(-12 * s), f(-10 * s), f(-24 * s), f(-40 * s)), SUN, None))
    for (x, y, r) in [(-22, -64, 3), (18, -80, 2.6), (6, -94, 2)]:
        out.append(circle(x * s, y * s, r * s, SUN, None))
    return out


def cloud(x, y, s=1.0, col=CREAM, outline=True):
    blobs = [(-40, 0, 22), (-14, -14, 28), (18, -10, 24), (40, 2, 18), (0, 6, 22)]
    out = []
    if outline:
        out += [circle(x + bx * s, y + by * s, (r + 3) * s, shade(SKY), None) for bx, by, r in blobs]
    out += [circle(x + bx * s, y + by * s, r * s, col, None) for bx, by, r in blobs]
    out.append(path("M%s %sH%s" % (f(x - 44 * s), f(y + 14 * s), f(x + 44 * s)), None, light(SKY), 4 * s,
                    opacity=0.0))
    return g(out)
