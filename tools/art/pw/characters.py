"""assets/art/characters/: the Vozoros family, standing, front view.

All four share one 240 x 340 canvas with the feet on y = 330, so they line
up when placed side by side.  Head (hair to chin) is about a third of the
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


# ---------------------------------------------------------------- Dad
def dad(doc):
    skin = SKIN_DEEP
    o = [shadow(CX, GROUND, 64, 9)]
    # legs (shorts + bare shins + socks)
    for sgn in (-1, 1):
        x = CX + sgn * 17
        o += limb("M%s 236V300" % f(x), skin, 22)
        o.append(rect(x - 11, 288, 22, 16, 4, CREAM, BARK, 3))
    for sgn in (-1, 1):
        o += shoe(CX + sgn * 20, WOOD, sgn=sgn)
    o.append(path(rounded_d([(CX - 46, 214), (CX + 46, 214), (CX + 48, 274), (CX + 4, 274), (CX, 252),
                             (CX - 4, 274), (CX - 48, 274)], [6, 6, 6, 4, 4, 4, 6]), SAND, BARK))
    o.append(path("M%s 226V270M%s 226V270" % (f(CX - 30), f(CX + 30)), None, shade(SAND), 3))
    o.append(rect(CX + 18, 236, 20, 18, 4, shade(SAND), BARK, 3))
    # arms
    for sgn in (-1, 1):
        sx = CX + sgn * 44
        o += limb("M%s 150Q%s 190 %s 222" % (f(sx), f(sx + sgn * 16), f(sx + sgn * 12)), skin, 20)
        o.append(circle(sx + sgn * 12, 226, 13, skin, BARK))
    # shirt
    t, _ = torso(doc, 118, 226, 104, 96, LAKE, 28, 10)
    o += t
    for sgn in (-1, 1):
        sx = CX + sgn * 44
        o.append(path(rounded_d([(sx - sgn * 4, 124), (sx + sgn * 22, 138), (sx + sgn * 26, 172),
                                 (sx - sgn * 2, 176)], [10, 12, 6, 6]), LAKE if sgn < 0 else shade(LAKE), BARK))
    o.append(path("M%s 200H%s" % (f(CX - 44), f(CX + 44)), None, light(LAKE), 0))
    # collar + buttons + pocket with a pine
    o.append(path("M%s 118L%s 138L%s 118Z" % (f(CX - 20), f(CX), f(CX + 20)), skin, BARK, 3))
    o.append(path("M%s 116L%s 140L%s 122Z" % (f(CX - 24), f(CX - 2), f(CX - 14)), CREAM, BARK, 3))
    o.append(path("M%s 116L%s 140L%s 122Z" % (f(CX + 24), f(CX + 2), f(CX + 14)), CREAM, BARK, 3))
    for y in (156, 178, 200):
        o.append(circle(CX, y, 3.2, CREAM, BARK, 2))
    o.append(rect(CX - 38, 156, 24, 22, 5, shade(LAKE), BARK, 3))
    o.append(path(rounded_d([(CX - 26, 158), (CX - 19, 170), (CX - 33, 170)], 2), MEADOW, None))
    # neck + head
    o.append(rect(CX - 13, 100, 26, 22, 6, shade(skin), BARK))
    cy = 72
    o += head_base(doc, CX, cy, 48, 50, skin)
    # short hair with a soft quiff, and a tidy beard
    o.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(CX - 49), f(cy - 2), f(CX - 54), f(cy - 50), f(CX - 10), f(cy - 56),
        f(CX + 20), f(cy - 66), f(CX + 40), f(cy - 44),
        f(CX + 56), f(cy - 34), f(CX + 49), f(cy - 2),
        f(CX + 42), f(cy - 28), f(CX + 18), f(cy - 30),
        f(CX - 26), f(cy - 30), f(CX - 49), f(cy - 2)), BARK, BARK))
    o.append(path("M%s %sQ%s %s %s %s" % (f(CX - 28), f(cy - 42), f(CX - 10), f(cy - 52), f(CX + 12), f(cy - 50)),
                  None, shade(SKIN_DEEP), 4))
    o += face(CX, cy, 48, skin, mouth="open", glasses=True)
    return o


# ---------------------------------------------------------------- Mom
def mom(doc):
    skin = SKIN_LIGHT
    hair = WOOD
    o = [shadow(CX, GROUND, 58, 9)]
    cy = 84
    # ponytail behind the head
    o.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(CX + 30), f(cy - 44), f(CX + 92), f(cy - 50), f(CX + 84), f(cy + 20),
        f(CX + 78), f(cy + 56), f(CX + 58), f(cy + 62),
        f(CX + 70), f(cy + 10), f(CX + 30), f(cy - 14)), hair, BARK))
    o.append(path("M%s %sQ%s %s %s %s" % (f(CX + 66), f(cy - 36), f(CX + 84), f(cy - 10), f(CX + 74), f(cy + 34)),
                  None, shade(hair), 4))
    # legs: jeans
    for sgn in (-1, 1):
        x = CX + sgn * 15
        o += limb("M%s 232V304" % f(x), LAKE, 24)
        o.append(path("M%s 300H%s" % (f(x - 12), f(x + 12)), None, light(LAKE), 4))
    o.append(path(rounded_d([(CX - 38, 224), (CX + 38, 224), (CX + 40, 260), (CX - 40, 260)], 8), LAKE, BARK))
    o.append(path("M%s 236V304" % f(CX), None, BARK, 3))
    for sgn in (-1, 1):
        o += shoe(CX + sgn * 18, CREAM if False else SUN, sgn=sgn)
    # arms (one waving)
    o += limb("M%s 156Q%s 196 %s 226" % (f(CX + 38), f(CX + 54), f(CX + 50)), skin, 18)
    o.append(circle(CX + 50, 230, 12, skin, BARK))
    o += limb("M%s 152Q%s 136 %s 104" % (f(CX - 38), f(CX - 66), f(CX - 70)), skin, 18)
    o.append(circle(CX - 72, 98, 13, skin, BARK))
    o.append(path("M%s 90l-4 -8M%s 96l-8 -4" % (f(CX - 86), f(CX - 90)), None, BARK, 3))
    # top
    t, _ = torso(doc, 136, 234, 80, 86, BERRY, 24, 12)
    o += t
    o.append(path(rounded_d([(CX + 34, 140), (CX + 56, 154), (CX + 54, 180), (CX + 32, 178)], [10, 10, 6, 6]),
                  shade(BERRY), BARK))
    o.append(path(rounded_d([(CX - 34, 140), (CX - 58, 140), (CX - 66, 162), (CX - 40, 170)], [10, 10, 6, 6]),
                  BERRY, BARK))
    o.append(path("M%s 138Q%s 156 %s 138" % (f(CX - 16), f(CX), f(CX + 16)), skin, BARK, 3))
    # a flower on the top
    for k in range(5):
        px, py = arc_pt(CX, 194, 11, k * 72 - 90)
        o.append(circle(px, py, 8, CREAM, BARK, 3))
    o.append(circle(CX, 194, 7, SUN, BARK, 3))
    # neck + head
    o.append(rect(CX - 11, 118, 22, 22, 6, shade(skin), BARK))
    o += head_base(doc, CX, cy, 46, 48, skin)
    # fringe + hair band
    o.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(CX - 48), f(cy + 8), f(CX - 54), f(cy - 56), f(CX + 6), f(cy - 54),
        f(CX + 56), f(cy - 50), f(CX + 48), f(cy + 6),
        f(CX + 36), f(cy - 24), f(CX + 6), f(cy - 22),
        f(CX - 30), f(cy - 30), f(CX - 48), f(cy + 8)), hair, BARK))
    o.append(path("M%s %sQ%s %s %s %s" % (f(CX - 20), f(cy - 44), f(CX + 4), f(cy - 50), f(CX + 26), f(cy - 42)),
                  None, light(hair), 5))
    o.append(circle(CX + 40, cy - 34, 9, SUN, BARK, 3))
    for sgn in (-1, 1):
        o.append(circle(CX + sgn * 46, cy + 22, 4, SUN, BARK, 2))
    o += face(CX, cy, 46, skin, mouth="open", lashes=True)
    return o


# ---------------------------------------------------------------- boy
def boy(doc):
    skin = SKIN_MEDIUM
    o = [shadow(CX, GROUND, 50, 8)]
    for sgn in (-1, 1):
        x = CX + sgn * 14
        o += limb("M%s 256V304" % f(x), skin, 20)
        o.append(rect(x - 10, 294, 20, 14, 4, CREAM, BARK, 3))
        o.append(path("M%s 299H%s" % (f(x - 8), f(x + 8)), None, BERRY, 3))
    for sgn in (-1, 1):
        o += shoe(CX + sgn * 17, BERRY, w=19, h=18, sgn=sgn)
    o.append(path(rounded_d([(CX - 36, 238), (CX + 36, 238), (CX + 38, 274), (CX + 3, 274), (CX, 258),
                             (CX - 3, 274), (CX - 38, 274)], [6, 6, 6, 4, 4, 4, 6]), LAKE, BARK))
    for sgn in (-1, 1):
        sx = CX + sgn * 34
        o += limb("M%s 190Q%s 220 %s 242" % (f(sx), f(sx + sgn * 14), f(sx + sgn * 12)), skin, 17)
        o.append(circle(sx + sgn * 12, 246, 11, skin, BARK))
    t, _ = torso(doc, 180, 250, 76, 76, SUN, 24, 10)
    o += t
    for sgn in (-1, 1):
        sx = CX + sgn * 34
        o.append(path(rounded_d([(sx - sgn * 4, 184), (sx + sgn * 18, 194), (sx + sgn * 22, 216),
                                 (sx - sgn * 2, 220)], [9, 10, 5, 5]), SUN if sgn < 0 else shade(SUN), BARK))
    o.append(path("M%s 181Q%s 196 %s 181" % (f(CX - 16), f(CX), f(CX + 16)), skin, BARK, 3))
    o.append(path(rounded_d(star_pts(CX - 2, 218, 17, 8), 2.5), TANGERINE, BARK, 3))
    o.append(rect(CX - 10, 160, 20, 24, 6, shade(skin), BARK))
    cy = 120
    o += head_base(doc, CX, cy, 50, 50, skin)
    # curly hair: a row of soft bumps
    bumps = [(-44, -4, 14), (-42, -24, 16), (-30, -40, 17), (-10, -50, 18), (12, -50, 18), (32, -40, 17),
             (44, -24, 16), (46, -4, 14), (-20, -30, 14), (6, -34, 14), (26, -26, 12)]
    o += [circle(CX + x, cy + y, r + OW, BARK, None) for x, y, r in bumps[:8]]
    o += [circle(CX + x, cy + y, r, BARK, None) for x, y, r in bumps]
    o += [circle(CX + x - 4, cy + y - 5, r * 0.35, shade(SKIN_DEEP), None) for x, y, r in bumps[1:7]]
    o += face(CX, cy + 4, 48, skin, mouth="open")
    return o


# ---------------------------------------------------------------- girl
def girl(doc):
    skin = SKIN_MEDIUM
    hair = shade(WOOD)
    o = [shadow(CX, GROUND, 48, 8)]
    cy = 124
    # two puffs
    for sgn in (-1, 1):
        px = CX + sgn * 56
        o.append(circle(px, cy - 30, 24, hair, BARK))
        o.append(circle(px - 6, cy - 36, 8, light(hair), None))
    for sgn in (-1, 1):
        x = CX + sgn * 13
        o += limb("M%s 262V306" % f(x), skin, 18)
    for sgn in (-1, 1):
        o += shoe(CX + sgn * 16, PLUM, w=18, h=17, sgn=sgn)
        o.append(path("M%s %sH%s" % (f(CX + sgn * 16 - 10), f(GROUND - 16), f(CX + sgn * 16 + 10)), None, BARK, 3))
    # arms (one waving)
    o += limb("M%s 200Q%s 228 %s 246" % (f(CX - 30), f(CX - 44), f(CX - 44)), skin, 16)
    o.append(circle(CX - 44, 250, 11, skin, BARK))
    o += limb("M%s 196Q%s 182 %s 160" % (f(CX + 30), f(CX + 52), f(CX + 60)), skin, 16)
    o.append(circle(CX + 61, 154, 11, skin, BARK))
    # dress
    pts = [(CX - 30, 186), (CX + 30, 186), (CX + 54, 270), (CX - 54, 270)]
    d = rounded_d(pts, [18, 18, 10, 10])
    cl = doc.clip('<path d="%s"/>' % d)
    o.append(path(d, PLUM, None))
    o.append(g([path(poly_d([(CX + 8, 180), (CX + 60, 180), (CX + 70, 280), (CX + 22, 280)]), shade(PLUM), None)]
               + [circle(CX + x, y, 5, light(PLUM), None) for x, y in
                  [(-30, 246), (-8, 256), (16, 244), (38, 258), (-18, 224), (8, 222), (28, 228), (-38, 264),
                   (-2, 236)]], extra=cl))
    o.append(path(d, None, BARK))
    o.append(path("M%s 268Q%s 276 %s 268Q%s 276 %s 268Q%s 276 %s 268" % (
        f(CX - 50), f(CX - 34), f(CX - 17), f(CX), f(CX + 17), f(CX + 34), f(CX + 50)), None, CREAM, 4))
    for sgn in (-1, 1):
        sx = CX + sgn * 30
        o.append(path(rounded_d([(sx - sgn * 4, 190), (sx + sgn * 16, 198), (sx + sgn * 20, 214),
                                 (sx - sgn * 2, 218)], [8, 8, 5, 5]), PLUM if sgn < 0 else shade(PLUM), BARK))
    o.append(path("M%s 186Q%s 206 %s 190Q%s 206 %s 186Z" % (f(CX - 22), f(CX - 14), f(CX), f(CX + 14), f(CX + 22)),
                  CREAM, BARK, 3))
    o.append(rect(CX - 9, 168, 18, 22, 6, shade(skin), BARK))
    o += head_base(doc, CX, cy, 48, 48, skin)
    o.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(CX - 49), f(cy + 4), f(CX - 56), f(cy - 54), f(CX), f(cy - 54),
        f(CX + 56), f(cy - 54), f(CX + 49), f(cy + 4),
        f(CX + 40), f(cy - 20), f(CX + 20), f(cy - 24),
        f(CX + 6), f(cy - 14), f(CX - 4), f(cy - 26),
        f(CX - 34), f(cy - 24), f(CX - 49), f(cy + 4)), hair, BARK))
    o.append(path("M%s %sQ%s %s %s %s" % (f(CX - 26), f(cy - 38), f(CX - 4), f(cy - 48), f(CX + 20), f(cy - 42)),
                  None, light(hair), 5))
    # bows on the puffs
    for sgn in (-1, 1):
        bx, by = CX + sgn * 40, cy - 46
        o.append(path("M%s %sL%s %sL%s %sZM%s %sL%s %sL%s %sZ" % (
            f(bx), f(by), f(bx - 14), f(by - 10), f(bx - 12), f(by + 10),
            f(bx), f(by), f(bx + 14), f(by - 10), f(bx + 12), f(by + 10)), BERRY, BARK, 3))
        o.append(circle(bx, by, 5, BERRY, BARK, 3))
    o += face(CX, cy + 2, 46, skin, mouth="open", lashes=True)
    return o


MEMBERS = {"dad": dad, "mom": mom, "boy": boy, "girl": girl}


def member(doc, name, x, ground, s=1.0):
    """A family member drawn into another picture: feet centre at (x, ground)."""
    return g(MEMBERS[name](doc), "translate(%s %s) scale(%s) translate(%s %s)" % (
        f(x), f(ground), f(s), f(-CX), f(-GROUND)))

