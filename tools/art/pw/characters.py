"""assets/art/characters/: the Vozoros family, standing, front view.

All four share one 240 x 340 canvas with the feet on y = 330, so they line
up when placed side by side.  The members themselves are drawn in layers by
pw/stations/dressup_files.py; this file keeps the shared pieces (head,
face, torso, shoe) and the whole figures.  Head (hair to chin) is about a third of the
height; eyes are dots with a highlight; cheeks are rosy."""
from .svg import *  # noqa: F401,F403

CW, CH, GROUND = 240, 340, 330
CX = 120


def cheek(skin):
    return mix(skin, BERRY, 0.45)


def limb(d, col, w):
    """A stroked limb with its outline."""
    return [path(d, None, BARK, w + 2 * OW), path(d, None, col, w)]


def face(cx, cy, r, skin, mouth="open", brows=True, glasses=False, lashes=False):
    out = []
    ex = r * 0.38
    ey = cy + r * 0.04
    for sgn in (-1, 1):
        x = cx + sgn * ex
        out.append(ellipse(x, ey, r * 0.1, r * 0.13, BARK, None))
        out.append(circle(x + r * 0.035, ey - r * 0.05, r * 0.04, CREAM, None))
        if lashes:
            out.append(path("M%s %sl%s %s" % (f(x + sgn * r * 0.08), f(ey - r * 0.1), f(sgn * r * 0.08),
                                                f(-r * 0.06)), None, BARK, 3))
        if brows:
            out.append(path("M%s %sQ%s %s %s %s" % (f(x - r * 0.12), f(ey - r * 0.26), f(x), f(ey - r * 0.34),
                                                     f(x + r * 0.12), f(ey - r * 0.26)), None, BARK, 3.5))
        out.append(ellipse(cx + sgn * r * 0.6, cy + r * 0.36, r * 0.17, r * 0.11, cheek(skin), None))
    if glasses:
        for sgn in (-1, 1):
            out.append(circle(cx + sgn * ex, ey, r * 0.25, None, BARK, 3.5))
            out.append(path("M%s %sL%s %s" % (f(cx + sgn * ex - r * 0.12), f(ey - r * 0.12), f(cx + sgn * ex),
                                               f(ey - r * 0.18)), None, CREAM, 2.5, opacity=0.8))
        out.append(path("M%s %sQ%s %s %s %s" % (f(cx - ex + r * 0.25), f(ey - 2), f(cx), f(ey - r * 0.1),
                                                 f(cx + ex - r * 0.25), f(ey - 2)), None, BARK, 3.5))
    # nose
    out.append(path("M%s %sQ%s %s %s %s" % (f(cx - r * 0.07), f(cy + r * 0.3), f(cx), f(cy + r * 0.37),
                                             f(cx + r * 0.07), f(cy + r * 0.3)), None, shade(skin), 3.5))
    my = cy + r * 0.5
    if mouth == "open":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(cx - r * 0.28), f(my), f(cx), f(my + r * 0.05),
                                                 f(cx + r * 0.28), f(my), f(cx), f(my + r * 0.5),
                                                 f(cx - r * 0.28), f(my))
        out.append(path(d, deep(BERRY), BARK, 3))
        out.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(cx - r * 0.14), f(my + r * 0.24), f(cx), f(my + r * 0.14), f(cx + r * 0.14), f(my + r * 0.24),
            f(cx), f(my + r * 0.33), f(cx - r * 0.14), f(my + r * 0.24)), light(BERRY), None))
        out.append(path("M%s %sQ%s %s %s %sZ" % (f(cx - r * 0.2), f(my + r * 0.03), f(cx), f(my + r * 0.1),
                                                f(cx + r * 0.2), f(my + r * 0.03)), CREAM, None))
    else:
        out.append(path("M%s %sQ%s %s %s %s" % (f(cx - r * 0.26), f(my), f(cx), f(my + r * 0.26),
                                                 f(cx + r * 0.26), f(my)), None, BARK, 3.5))
    return out


def head_base(doc, cx, cy, rx, ry, skin):
    """Ears + face oval with a flat shade on the right."""
    out = []
    for sgn in (-1, 1):
        out.append(circle(cx + sgn * rx * 0.98, cy + ry * 0.1, rx * 0.2, skin, BARK))
        out.append(circle(cx + sgn * rx * 0.98, cy + ry * 0.1, rx * 0.09, shade(skin), None))
    out.append(ellipse(cx, cy, rx, ry, skin, None))
    cl = doc.clip('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(cx), f(cy), f(rx), f(ry)))
    out.append(g([ellipse(cx + rx * 0.3, cy + ry * 0.25, rx, ry, shade(skin), None),
                  ellipse(cx - rx * 0.04, cy - ry * 0.02, rx * 0.98, ry * 0.98, skin, None)], extra=cl))
    out.append(ellipse(cx, cy, rx, ry, None, BARK))
    return out


def torso(doc, top, bottom, wt, wb, col, r_top=24, r_bot=10, flare=False):
    pts = [(CX - wt / 2, top), (CX + wt / 2, top), (CX + wb / 2, bottom), (CX - wb / 2, bottom)]
    d = rounded_d(pts, [r_top, r_top, r_bot, r_bot])
    cl = doc.clip('<path d="%s"/>' % d)
    return [path(d, col, None),
            g([path(poly_d([(CX + wt * 0.18, top - 10), (CX + wt, top), (CX + wb, bottom + 10),
                            (CX + wb * 0.22, bottom + 10)]), shade(col), None)], extra=cl),
            path(d, None, BARK)], d


def shoe(x, col, ground=GROUND, w=22, h=20, sgn=1):
    d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(x - w), f(ground), f(x - w - 2), f(ground - h), f(x), f(ground - h),
        f(x + w + 4 * sgn), f(ground - h + 2), f(x + w + 2 * sgn), f(ground - 4),
        f(x + w), f(ground), f(x - w), f(ground))
    return [path(d, col, BARK),
            path("M%s %sH%s" % (f(x - w + 2), f(ground - 5), f(x + w)), None, CREAM, 4),
            path("M%s %sQ%s %s %s %s" % (f(x - w * 0.55), f(ground - h + 5), f(x - w * 0.3), f(ground - h + 2),
                                          f(x), f(ground - h + 3)), None, light(col), 3)]


def _layered(name):
    # the figures are the dress-up layers in the clothes each member starts with
    def draw(doc):
        from .stations import dressup_files
        return dressup_files.whole(doc, name)
    return draw


MEMBERS = {k: _layered(k) for k in ("dad", "mom", "boy", "girl")}


def member(doc, name, x, ground, s=1.0):
    """A family member drawn into another picture: feet centre at (x, ground)."""
    return g(MEMBERS[name](doc), "translate(%s %s) scale(%s) translate(%s %s)" % (
        f(x), f(ground), f(s), f(-CX), f(-GROUND)))

