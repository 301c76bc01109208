"""Icons, drawn in a 100 x 100 box centred on (0, 0).

Two kinds:
* glyphs: one-colour symbols for buttons (play, home, tick...), returned as
  parts that `glyph()` paints in three passes (embossed shadow, Bark outline,
  face colour) so overlapping parts merge into one clean silhouette;
* station icons: small full-colour pictures (suitcase, shirt, tent...) used by
  the badges, the map buttons and the station pictures.
"""
import math
from .svg import *  # noqa: F401,F403


# ================================================================ glyphs
# part = ("s", d, width)  stroked centre line
#        ("f", d)         filled shape
#        ("d", svg)       Bark detail drawn last (keyholes, clock hands)

def glyph(parts, face=CREAM, emboss=None, ow=OW_ICON, dy=5):
    out = []
    passes = []
    if emboss:
        passes.append(("emboss", emboss))
    passes.append(("outline", BARK))
    passes.append(("face", face))
    for kind, col in passes:
        items = []
        for p in parts:
            if p[0] == "s":
                w = p[2] + (2 * ow if kind != "face" else 0)
                items.append(path(p[1], None, col, w))
            elif p[0] == "f":
                if kind == "face":
                    items.append(path(p[1], col, None))
                else:
                    items.append(path(p[1], col, col, 2 * ow))
        if kind == "emboss":
            out.append(g(items, "translate(0 %s)" % f(dy)))
        else:
            out.extend(items)
    for p in parts:
        if p[0] == "d":
            out.append(p[1])
    return out


def ellipse_d(cx, cy, rx, ry, rot=0):
    """Ellipse as a path (so glyph parts stay paths)."""
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)
    p1 = (cx + rx * ca, cy + rx * sa)
    p2 = (cx - rx * ca, cy - rx * sa)
    return "M%s %sA%s %s %s 1 1 %s %sA%s %s %s 1 1 %s %sZ" % (
        f(p1[0]), f(p1[1]), f(rx), f(ry), f(rot), f(p2[0]), f(p2[1]),
        f(rx), f(ry), f(rot), f(p1[0]), f(p1[1]))


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def g_play():
    return [("f", rounded_d([(-22, -34), (38, 0), (-22, 34)], 10))]


def g_home():
    return [("f", rounded_d([(-36, -2), (0, -36), (36, -2), (26, -2), (26, 34), (-26, 34), (-26, -2)],
                            [8, 8, 8, 2, 6, 6, 2])),
            ("d", rect(-9, 12, 18, 22, 6, BERRY, BARK, 3))]


def g_back():
    # a friendly curled arrow pointing left
    return [("s", "M-14 -12H12A22 22 0 0 1 12 32H-8", 14),
            ("f", rounded_d([(-40, -12), (-12, -36), (-12, 12)], 6))]


def g_next():
    return [("s", "M-32 0H14", 18),
            ("f", rounded_d([(40, 0), (6, -32), (6, 32)], 7))]


def g_close():
    return [("s", "M-24 -24L24 24M24 -24L-24 24", 17)]


def g_tick():
    return [("s", "M-30 2L-8 24L32 -22", 18)]


def g_no():
    return [("s", "M-26 -26L26 26M26 -26L-26 26", 19)]


def _speaker():
    return ("f", rounded_d([(-38, -13), (-20, -13), (2, -34), (2, 34), (-20, 13), (-38, 13)],
                           [5, 3, 5, 5, 3, 5]))


def g_sound_on():
    return [_speaker(),
            ("s", "M14 -14A20 20 0 0 1 14 14", 9),
            ("s", "M24 -28A36 36 0 0 1 24 28", 9)]


def g_sound_off():
    return [_speaker(),
            ("s", "M16 -14L40 14M40 -14L16 14", 10)]


def _note():
    return [("f", ellipse_d(-20, 24, 14, 11, -20)),
            ("f", ellipse_d(20, 16, 14, 11, -20)),
            ("s", "M-8 20V-26L32 -36V12", 8),
            ("s", "M-8 -18L32 -28", 12)]


def g_music_on():
    return _note()


def g_music_off():
    return _note() + [("s", "M-36 -34L36 36", 9)]


def g_lock(details=True):
    parts = [("s", "M-18 -6V-18A18 18 0 0 1 18 -18V-6", 11),
             ("f", rounded_d([(-30, -8), (30, -8), (30, 36), (-30, 36)], 10))]
    if details:
        parts.append(("d", path("M0 4A7 7 0 0 1 4 16L6 26H-6L-4 16A7 7 0 0 1 0 4Z", BARK, None)))
    return parts


# ================================================================ station icons
# Each returns a list of SVG strings in the 100-box.

def icon_suitcase(body=LAKE):
    return [
        path("M-14 -22V-32Q-14 -40 -6 -40H6Q14 -40 14 -32V-22", None, BARK, 12),
        path("M-14 -22V-32Q-14 -40 -6 -40H6Q14 -40 14 -32V-22", None, WOOD, 5),
        rect(-42, -24, 84, 62, 14, body, BARK),
        path("M10 -22H28Q40 -22 40 -10V24Q40 36 28 36H10Z", shade(body), None),
        path("M-38 -10Q-38 -20 -28 -20H28Q38 -20 38 -10", None, light(body), 5),
        rect(-42, -24, 84, 62, 14, None, BARK),
        rect(-27, -24, 11, 62, 0, SAND, BARK, 3),
        rect(16, -24, 11, 62, 0, SAND, BARK, 3),
        circle(0, 8, 9, SUN, BARK, 3),
        path(rounded_d(star_pts(0, 8, 5.5, 2.6), 0.8), BARK, None),
    ]


def icon_shirt(col=LAKE):
    d = rounded_d([(-16, -36), (-42, -24), (-34, -2), (-24, -6), (-24, 38), (24, 38), (24, -6),
                   (34, -2), (42, -24), (16, -36), (8, -30), (-8, -30)],
                  [4, 8, 5, 3, 7, 7, 3, 5, 8, 4, 6, 6])
    return [
        path(d, col, BARK),
        path("M6 -26Q20 -30 22 -14V36H6Z", shade(col), None, extra='opacity="0.9"'),
        path(d, None, BARK),
        path("M-16 -36Q0 -18 16 -36", SAND, BARK, 3),
        path(rounded_d(star_pts(-6, 10, 13, 6), 2), SUN, BARK, 3),
    ]


def icon_car(col=BERRY, bubbles=True):
    out = [
        path("M-40 14Q-42 -4 -26 -6L-16 -24Q-12 -30 -4 -30H16Q24 -30 28 -22L34 -8Q44 -4 44 8V16Q44 22 38 22H-36Q-40 22 -40 14Z",
             col, BARK),
        path("M-14 -8L-8 -22H2V-8ZM8 -8V-22H16Q20 -22 22 -18L26 -8Z", SKY, BARK, 3),
        path("M-36 4H40", None, light(col), 4),
        circle(-22, 22, 11, BARK, None), circle(-22, 22, 5, ROAD, None),
        circle(24, 22, 11, BARK, None), circle(24, 22, 5, ROAD, None),
        circle(40, 6, 3.5, SUN, None),
    ]
    if bubbles:
        for (x, y, r) in [(-30, -30, 9), (-42, -18, 6), (34, -36, 11), (44, -20, 6), (8, -42, 7)]:
            out.append(circle(x, y, r, CREAM, BARK, 3))
            out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.28, SKY, None))
    return out


def icon_tent(col=TANGERINE):
    return [
        path("M0 -44V-22", None, BARK, 4),
        path(rounded_d([(1, -44), (22, -38), (1, -31)], 2), BERRY, BARK, 3),
        path(rounded_d([(0, -28), (44, 34), (-44, 34)], [6, 6, 6]), col, BARK),
        path(rounded_d([(0, -26), (42, 32), (14, 32)], [2, 4, 1]), shade(col), None),
        path(rounded_d([(0, -28), (44, 34), (-44, 34)], [6, 6, 6]), None, BARK),
        path("M0 -4Q-8 18 -18 34H18Q8 18 0 -4Z", deep(col), BARK, 3),
        path("M-50 36H50", None, BARK, 4),
    ]


def icon_fish(col=SUN):
    body = "M-30 0Q-4 -34 28 -6Q34 0 28 6Q-4 34 -30 0Z"
    return [
        path(rounded_d([(-24, 0), (-46, -20), (-42, 0), (-46, 20)], [2, 6, 6, 6]), TANGERINE, BARK),
        path(body, col, BARK),
        path("M-18 8Q4 24 26 6Q30 2 28 6Q-4 34 -30 0Z", shade(col), None),
        path(body, None, BARK),
        path("M-4 -12Q2 0 -4 12", None, BARK, 3),
        path("M2 -20Q14 -34 22 -14", TANGERINE, BARK, 3),
        circle(14, -4, 5, BARK, None), circle(15.5, -5.5, 1.8, CREAM, None),
        circle(-20, -30, 5, SKY, BARK, 2.5), circle(-10, -40, 3.5, SKY, BARK, 2.5),
    ]


def icon_palette():
    d = "M-6 -40Q40 -42 44 -2Q46 30 14 36Q-2 38 -2 26Q-2 14 -14 18Q-34 26 -42 8Q-48 -34 -6 -40Z"
    out = [path(d, SAND, BARK),
           path("M30 -26Q46 -6 40 14Q34 30 14 34Q30 20 30 -26Z", shade(SAND), None),
           path(d, None, BARK),
           ellipse(-20, 6, 7, 6, CREAM, BARK, 3)]
    for (x, y, c) in [(-24, -16, BERRY), (-4, -26, SUN), (18, -22, MEADOW), (28, 0, LAKE), (16, 18, PLUM)]:
        out.append(circle(x, y, 7.5, c, BARK, 3))
    out += [path("M-40 40L-8 4", None, BARK, 11), path("M-40 40L-8 4", None, WOOD, 5),
            path("M-10 6L-2 -4", None, BARK, 12), path("M-10 6L-3 -3", None, BERRY, 6)]
    return out


def icon_campfire():
    flame = "M0 -44Q22 -20 20 4Q18 22 0 24Q-18 22 -20 4Q-22 -14 -6 -26Q-6 -12 0 -8Q6 -24 0 -44Z"
    inner = "M0 -14Q12 0 9 10Q6 18 0 18Q-6 18 -9 10Q-10 2 0 -14Z"
    return [
        path("M-40 32L36 12", None, BARK, 16), path("M-40 32L36 12", None, WOOD, 8),
        path("M40 32L-36 12", None, BARK, 16), path("M40 32L-36 12", None, shade(WOOD), 8),
        path(flame, TANGERINE, BARK),
        path(inner, SUN, None),
        circle(-26, -30, 3.5, SUN, None), circle(28, -38, 3, SUN, None), circle(20, -48, 2, TANGERINE, None),
    ]


def icon_medical(col=MEADOW, square=True):
    cross = [(-12, -36), (12, -36), (12, -12), (36, -12), (36, 12), (12, 12), (12, 36), (-12, 36),
             (-12, 12), (-36, 12), (-36, -12), (-12, -12)]
    r = [6, 6, 2, 6, 6, 2, 6, 6, 2, 6, 6, 2]
    out = [rect(-44, -44, 88, 88, 24, col, BARK),
           path("M-40 -10Q-40 -40 -10 -40H20", None, light(col), 6)] if square else []
    return out + [path(rounded_d(cross, r), CREAM, BARK)]


def icon_packhome():
    out = icon_suitcase(TANGERINE)
    out = [g(out, "translate(-8 8) scale(0.82)")]
    out += [
        path(rounded_d([(10, -18), (32, -40), (54, -18), (48, -18), (48, 2), (16, 2), (16, -18)],
                       [3, 4, 3, 1, 3, 3, 1]), BERRY, BARK, 3.5),
        rect(28, -12, 9, 14, 3, SAND, BARK, 2.5),
    ]
    return [g(out, "translate(-6 0)")]


STATION_ICONS = {
    "packing": icon_suitcase,
    "dressup": icon_shirt,
    "carwash": icon_car,
    "tent": icon_tent,
    "fishing": icon_fish,
    "artschool": icon_palette,
    "campfire": icon_campfire,
    "doctor": icon_medical,
    "packhome": icon_packhome,
}

# The colour of each station's badge disc and map button.
STATION_COLOURS = {
    "packing": TANGERINE,
    "dressup": BERRY,
    "carwash": SKY,
    "tent": SUN,
    "fishing": LAKE,
    "artschool": PLUM,
    "campfire": deep(LAKE),
    "doctor": light(BERRY),
    "packhome": MEADOW,
}
