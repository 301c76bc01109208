"""Small helpers for writing Pinewander's SVG art by hand in Python.

Every picture is plain SVG text: shapes, paths, flat fills, a few linear
gradients for skies and water. Nothing raster, nothing copied.
"""
import math

# ---------------------------------------------------------------- palette
# The 16 house colours (see docs/art-style.md).  Nothing else is used except
# the three derived steps below.
BARK = "#4A2E2A"        # outline, dark hair, deep shadows
CREAM = "#FFF8EC"       # highlights, clouds, whites, icon faces
SKY = "#8ED6F5"
LAKE = "#3FA9E0"
MEADOW = "#9AD15A"
PINE = "#2E8B57"
ROAD = "#8A8494"
SAND = "#F5D89C"
WOOD = "#C07A48"
SUN = "#FFC83D"
TANGERINE = "#FF8C42"
BERRY = "#E84E5A"
PLUM = "#8E5CB9"
SKIN_LIGHT = "#FFD9BA"
SKIN_MEDIUM = "#D69A6E"
SKIN_DEEP = "#8C5A3C"

PALETTE = [
    ("Bark", BARK, "outlines, dark hair, deepest shadow"),
    ("Cream", CREAM, "highlights, clouds, whites, icon faces"),
    ("Sky", SKY, "sky, glass, cool highlights"),
    ("Lake", LAKE, "water, blue clothes, info buttons"),
    ("Meadow", MEADOW, "grass, OK / next buttons"),
    ("Pine", PINE, "pine trees, forest floor"),
    ("Road", ROAD, "asphalt, metal, locked / disabled"),
    ("Sand", SAND, "shores, paths, paper, wood light"),
    ("Wood", WOOD, "trunks, furniture, brown hair, frames"),
    ("Sunflower", SUN, "sun, stars, coins, blond hair"),
    ("Tangerine", TANGERINE, "fire, warm accents, ginger hair"),
    ("Berry", BERRY, "the family car, close / no, hearts, cheeks"),
    ("Plum", PLUM, "magic, art, music, purple clothes"),
    ("Skin Light", SKIN_LIGHT, "skin"),
    ("Skin Medium", SKIN_MEDIUM, "skin"),
    ("Skin Deep", SKIN_DEEP, "skin"),
]


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """a moved t of the way toward b."""
    ra, rb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def shade(c):
    """Flat shadow side / dark button edge: 25 % toward Bark."""
    return mix(c, BARK, 0.25)


def deep(c):
    """Deepest step (far shadows, inside of mouths): 45 % toward Bark."""
    return mix(c, BARK, 0.45)


def light(c):
    """Lit side / top band of buttons: 35 % toward Cream."""
    return mix(c, CREAM, 0.35)


# ---------------------------------------------------------------- outline
OW = 4          # main outline width at 1x
OW_DETAIL = 3   # inner detail lines (folds, seams, mouths)
OW_ICON = 4


def f(v):
    """Compact number."""
    if isinstance(v, str):
        return v
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    out = []
    out.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        out.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                   % (stroke, f(sw if sw is not None else OW)))
    if opacity is not None:
        out.append('opacity="%s"' % f(opacity))
    if extra:
        out.append(extra)
    return " ".join(out)


def ol(fill, sw=None):
    """fill with the house outline."""
    return attrs(fill, BARK, sw if sw is not None else OW)


def circle(cx, cy, r, fill=None, stroke=BARK, sw=None, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=BARK, sw=None, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, opacity, extra))


def rect(x, y, w, h, rx=0, fill=None, stroke=BARK, sw=None, opacity=None, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(rx), attrs(fill, stroke, sw, opacity, extra))


def path(d, fill=None, stroke=BARK, sw=None, opacity=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, opacity, extra))


def line(x1, y1, x2, y2, stroke=BARK, sw=None, opacity=None, extra=""):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, opacity, extra)


def g(children, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    e = " " + extra if extra else ""
    return "<g%s%s>%s</g>" % (t, e, "".join(children))


def tr(x, y, s=1.0, rot=0.0):
    out = "translate(%s %s)" % (f(x), f(y))
    if rot:
        out += " rotate(%s)" % f(rot)
    if s != 1.0:
        out += " scale(%s)" % f(s)
    return out


def shadow(cx, cy, rx, ry, opacity=0.22):
    """Soft drop shadow: a flat ellipse of Bark, no blur."""
    return ellipse(cx, cy, rx, ry, BARK, None, opacity=opacity)


# ---------------------------------------------------------------- geometry
def poly_d(pts, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + ("Z" if close else "")


def rounded_d(pts, r, close=True):
    """Polygon with every corner rounded by a quadratic curve, r px from the corner.
    r can be a number or a list (one per point)."""
    n = len(pts)
    rs = r if isinstance(r, (list, tuple)) else [r] * n
    out = []
    for i in range(n):
        p0 = pts[(i - 1) % n]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        if not close and (i == 0 or i == n - 1):
            out.append(("P", p1))
            continue
        d1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        rr = min(rs[i], d1 / 2, d2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * rr / d1, p1[1] + (p0[1] - p1[1]) * rr / d1)
        b = (p1[0] + (p2[0] - p1[0]) * rr / d2, p1[1] + (p2[1] - p1[1]) * rr / d2)
        out.append(("C", a, p1, b))
    d = ""
    for k, item in enumerate(out):
        if item[0] == "P":
            d += ("M" if k == 0 else "L") + "%s %s" % (f(item[1][0]), f(item[1][1]))
        else:
            _, a, c, b = item
            d += ("M" if k == 0 else "L") + "%s %s" % (f(a[0]), f(a[1]))
            d += "Q%s %s %s %s" % (f(c[0]), f(c[1]), f(b[0]), f(b[1]))
    return d + ("Z" if close else "")


def smooth_closed_d(pts, tension=1.0):
    """Closed Catmull-Rom spline through pts, as cubic Beziers."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += "C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + "Z"


def smooth_open_segments(pts, tension=1.0):
    """Open Catmull-Rom through pts -> list of cubic segments (p1, c1, c2, p2)."""
    n = len(pts)
    segs = []
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        segs.append((p1, c1, c2, p2))
    return segs


def segs_d(segs):
    d = "M%s %s" % (f(segs[0][0][0]), f(segs[0][0][1]))
    for p1, c1, c2, p2 in segs:
        d += "C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def bezier_pt(seg, t):
    p1, c1, c2, p2 = seg
    u = 1 - t
    return (u ** 3 * p1[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p2[0],
            u ** 3 * p1[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p2[1])


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


# ---------------------------------------------------------------- document
class Doc:
    def __init__(self, w, h, title, vb=None):
        self.w, self.h, self.title = w, h, title
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            else:
                self.body.append(it)
        return self

    def define(self, s):
        self.defs.append(s)

    def lin_grad(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("g")
        u = ' gradientUnits="%s"' % units if units else ""
        s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
        self.define('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                    % (gid, f(x1), f(y1), f(x2), f(y2), u, s))
        return "url(#%s)" % gid

    def clip(self, shape):
        cid = self.uid("c")
        self.define('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return 'clip-path="url(#%s)"' % cid

    def render(self):
        vb = " ".join(f(v) for v in self.vb)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="%s" height="%s" viewBox="%s">' % (f(self.w), f(self.h), vb),
               "<title>%s</title>" % self.title,
               "<!-- Pinewander house art. Generated by tools/art/build_art.py: edit the script, not this file. -->"]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"
