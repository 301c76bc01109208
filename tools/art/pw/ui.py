"""assets/art/ui/: buttons, icons, stars, coin, badges, gifts, popup pieces."""
from .svg import *  # noqa: F401,F403
from .icons import *  # noqa: F401,F403


# ---------------------------------------------------------------- round buttons
def button_disc(doc, cx, cy, R, col, edge=6):
    """The house round button: dark bottom edge, face, lighter top band, gloss."""
    clip = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(R - 1)))
    return [
        shadow(cx, cy + R + edge - 1, R * 0.82, 6),
        circle(cx, cy + edge, R, shade(col), BARK),
        circle(cx, cy, R, col, None),
        g([ellipse(cx, cy - R * 0.55, R * 0.92, R * 0.62, light(col), None)], extra=clip),
        circle(cx, cy, R, None, BARK),
        ellipse(cx - R * 0.42, cy - R * 0.6, R * 0.2, R * 0.1, CREAM, None, opacity=0.75,
                extra='transform="rotate(-32 %s %s)"' % (f(cx - R * 0.42), f(cy - R * 0.6))),
    ]


def glyph_at(parts, cx, cy, size, face=CREAM, emboss=None):
    s = size / 100.0
    return g(glyph(parts, face, emboss, ow=OW / s, dy=4 / s), tr(cx, cy, s))


def round_button(name, S, col, parts, glyph_scale=0.62):
    doc = Doc(S, S, name)
    R = S * 0.42
    cx, cy = S / 2, S * 0.455
    doc.add(button_disc(doc, cx, cy, R, col))
    doc.add(glyph_at(parts, cx, cy, R * 2 * glyph_scale, CREAM, shade(col)))
    return doc


# ---------------------------------------------------------------- stars / coin
def star_shape(doc, cx, cy, ro, col, empty=False):
    pts = star_pts(cx, cy, ro, ro * 0.5)
    d = rounded_d(pts, [ro * 0.14, ro * 0.1] * 5)
    out = [path(d, BARK, BARK, OW * 2, extra='transform="translate(0 5)"'), ]
    clip = doc.clip('<path d="%s"/>' % d)
    if empty:
        out += [path(d, light(ROAD), None),
                g([path(d, shade(ROAD), None, extra='transform="translate(0 7)"')], extra=clip),
                g([path(d, light(ROAD), None, extra='transform="translate(0 10)"')], extra=clip),
                path(d, None, BARK)]
    else:
        out += [path(d, col, None),
                g([rect(cx, cy - ro, ro * 1.2, ro * 2.2, 0, shade(col), None,
                        extra='transform="rotate(-18 %s %s)"' % (f(cx), f(cy)))], extra=clip),
                g([path(d, light(col), None, extra='transform="translate(-3 -5) scale(1)"')], extra=clip),
                g([path(d, col, None, extra='transform="translate(%s %s)"' % (f(0), f(ro * 0.12)))], extra=clip),
                g([rect(cx, cy - ro, ro * 1.2, ro * 2.2, 0, shade(col), None,
                        extra='transform="rotate(-18 %s %s)"' % (f(cx), f(cy)))], extra=clip),
                path(d, None, BARK),
                ellipse(cx - ro * 0.28, cy - ro * 0.3, ro * 0.14, ro * 0.08, CREAM, None, opacity=0.85,
                        extra='transform="rotate(-35 %s %s)"' % (f(cx - ro * 0.28), f(cy - ro * 0.3)))]
    return out


def pine_glyph_d(cx, cy, s):
    pts = [(0, -40), (16, -14), (8, -14), (24, 10), (14, 10), (30, 32), (-30, 32), (-14, 10), (-24, 10),
           (-8, -14), (-16, -14)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    return rounded_d(pts, [3 * s, 2 * s, 1 * s, 2 * s, 1 * s, 3 * s, 3 * s, 1 * s, 2 * s, 1 * s, 2 * s])


def coin(doc, cx, cy, R):
    clip = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(R - 1)))
    return [
        shadow(cx, cy + R + 4, R * 0.8, 5),
        circle(cx, cy + 6, R, shade(SUN), BARK),
        circle(cx, cy, R, SUN, None),
        g([circle(cx + R * 0.25, cy + R * 0.25, R, shade(SUN), None),
           circle(cx - R * 0.05, cy - R * 0.05, R * 0.96, SUN, None)], extra=clip),
        circle(cx, cy, R, None, BARK),
        circle(cx, cy, R * 0.72, light(SUN), shade(SUN), 3),
        path(pine_glyph_d(cx + 1.5, cy + 2, R * 0.0125 * 1.0), shade(SUN), None),
        path(pine_glyph_d(cx, cy, R * 0.0125), SUN, shade(SUN), 2.5),
        ellipse(cx - R * 0.45, cy - R * 0.5, R * 0.18, R * 0.09, CREAM, None, opacity=0.85,
                extra='transform="rotate(-40 %s %s)"' % (f(cx - R * 0.45), f(cy - R * 0.5))),
    ]


# ---------------------------------------------------------------- lock / timer / video
def padlock(cx, cy, s=1.0, body=SUN):
    def T(x, y):
        return (cx + x * s, cy + y * s)
    shackle = "M%s %sV%sA%s %s 0 0 1 %s %sV%s" % (
        f(T(-22, 0)[0]), f(T(0, -4)[1]), f(T(0, -24)[1]), f(22 * s), f(22 * s),
        f(T(22, 0)[0]), f(T(0, -24)[1]), f(T(0, -4)[1]))
    bx, by = T(-36, -6)
    return [
        shadow(cx, cy + 46 * s, 34 * s, 5),
        path(shackle, None, BARK, 14 * s + 2 * OW),
        path(shackle, None, light(ROAD), 14 * s),
        path(shackle, None, CREAM, 4 * s, opacity=0.6, extra='transform="translate(%s 0)"' % f(-3 * s)),
        rect(bx, by + 6 * s, 72 * s, 52 * s, 14 * s, shade(body), BARK),
        rect(bx, by, 72 * s, 52 * s, 14 * s, body, BARK),
        path("M%s %sH%s" % (f(bx + 12 * s), f(by + 10 * s), f(bx + 60 * s)), None, light(body), 6 * s),
        path("M%s %sa%s %s 0 0 1 %s %sl%s %sh%sl%s %sa%s %s 0 0 1 %s %sZ" % (
            f(cx), f(cy + 6 * s), f(8 * s), f(8 * s), f(5 * s), f(14 * s), f(2 * s), f(12 * s),
            f(-14 * s), f(2 * s), f(-12 * s), f(8 * s), f(8 * s), f(5 * s), f(-14 * s)), BARK, None),
    ]


def clock(cx, cy, r):
    out = [circle(cx, cy + 4, r, shade(LAKE), BARK),
           circle(cx, cy, r, LAKE, BARK),
           circle(cx, cy, r * 0.74, CREAM, BARK, 3)]
    for k in range(12):
        a = k * 30
        p1 = arc_pt(cx, cy, r * 0.6, a)
        p2 = arc_pt(cx, cy, r * 0.66 if k % 3 else r * 0.52, a)
        out.append(line(p1[0], p1[1], p2[0], p2[1], BARK, 2.5 if k % 3 else 3.5))
    out += [line(cx, cy, cx, cy - r * 0.45, BARK, 4.5), line(cx, cy, cx + r * 0.32, cy + r * 0.12, BARK, 4.5),
            circle(cx, cy, 3.5, BERRY, None)]
    return out


def video_reward(doc, cx, cy, s=1.0):
    def R(x, y, w, h, rx, *a, **k):
        return rect(cx + x * s, cy + y * s, w * s, h * s, rx * s, *a, **k)
    out = [shadow(cx, cy + 42 * s, 44 * s, 5),
           R(-48, -32, 96, 72, 18, shade(PLUM), BARK),
           R(-48, -38, 96, 72, 18, PLUM, BARK),
           R(-38, -28, 76, 52, 10, SKY, BARK, 3),
           path("M%s %sH%s" % (f(cx - 30 * s), f(cy - 20 * s), f(cx + 6 * s)), None, CREAM, 4 * s, opacity=0.8)]
    out.append(glyph_at(g_play(), cx + 2 * s, cy - 2 * s, 40 * s, CREAM, shade(SKY)))
    # reward star badge
    sx, sy, sr = cx + 40 * s, cy - 38 * s, 22 * s
    out += star_shape(doc, sx, sy, sr, SUN)
    return out


# ---------------------------------------------------------------- badge frame
def scallop_disc(cx, cy, R, n, bump, col, ow=OW):
    """A disc with a soft, rounded (scalloped) edge: n small circles round a disc."""
    pts = [arc_pt(cx, cy, R, i * 360.0 / n) for i in range(n)]
    outl = [circle(cx, cy, R + ow, BARK, None)] + [circle(x, y, bump + ow, BARK, None) for x, y in pts]
    fill = [circle(cx, cy, R, col, None)] + [circle(x, y, bump, col, None) for x, y in pts]
    return outl + fill


def badge_frame(doc, W, H, locked=False):
    cx, cy = W / 2, 112
    main = light(ROAD) if locked else SUN
    ribbon1 = ROAD if locked else BERRY
    ribbon2 = shade(ROAD) if locked else LAKE
    out = []
    # ribbon tails
    for sgn, col in ((-1, ribbon1), (1, ribbon2)):
        x0 = cx + sgn * 20
        pts = [(x0 - 24, 150), (x0 + 24, 150), (x0 + 24 + sgn * 18, 268), (x0 + sgn * 16, 248),
               (x0 - 24 + sgn * 18, 268)]
        pts = [(x, y) for x, y in pts]
        out.append(path(rounded_d(pts, [2, 2, 5, 4, 5]), col, BARK))
        out.append(path("M%s 162L%s 252" % (f(x0 + sgn * 8), f(x0 + sgn * 22)), None, shade(col), 6))
    out.append(shadow(cx, cy + 96, 70, 7, 0.18))
    lo = scallop_disc(cx, cy + 6, 92, 18, 12, shade(main))
    hi = scallop_disc(cx, cy, 92, 18, 12, main)
    out += lo[:19] + hi[:19] + lo[19:] + hi[19:]
    clip = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(92)))
    out.append(g([ellipse(cx, cy - 60, 100, 56, light(main), None)], extra=clip))
    out.append(circle(cx, cy, 76, shade(main), BARK, 4))
    out.append(circle(cx, cy + 3, 72, CREAM if not locked else light(light(ROAD)), None))
    clip2 = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy + 3), f(72)))
    out.append(g([circle(cx, cy - 6, 72, shade(CREAM) if not locked else light(ROAD), None),
                  circle(cx, cy + 2, 72, CREAM if not locked else light(light(ROAD)), None)], extra=clip2))
    out.append(circle(cx, cy + 3, 72, None, BARK, 3))
    # little rivets of light on the rim
    for a in (200, 225, 250):
        x, y = arc_pt(cx, cy, 84, a)
        out.append(circle(x, y, 3.2, CREAM, None, opacity=0.8))
    return out


# ---------------------------------------------------------------- gifts
def gift(doc, cx, by, w, h, box, ribbon, open_=False):
    """Gift box: bottom centre (cx, by)."""
    out = [shadow(cx, by, w * 0.56, 8)]
    x0 = cx - w / 2
    top = by - h
    lid_h = h * 0.26
    body_top = top + lid_h - 4
    out.append(rect(x0 + 6, body_top, w - 12, by - body_top - 2, 12, box, BARK))
    out.append(path("M%s %sH%sV%sQ%s %s %s %sH%sZ" % (
        f(cx + w * 0.18), f(body_top + 4), f(cx + w / 2 - 10), f(by - 14), f(cx + w / 2 - 10), f(by - 6),
        f(cx + w / 2 - 18), f(by - 6), f(cx + w * 0.18)), shade(box), None))
    out.append(rect(x0 + 6, body_top, w - 12, by - body_top - 2, 12, None, BARK))
    out.append(rect(cx - w * 0.09, body_top, w * 0.18, by - body_top - 2, 0, ribbon, BARK, 3))
    if open_:
        # sparkles + tilted lid
        lid = g([rect(x0 - 2, top, w + 4, lid_h, 12, box, BARK),
                 path("M%s %sH%s" % (f(x0 + 10), f(top + 8), f(x0 + w - 10)), None, light(box), 5),
                 rect(cx - w * 0.1, top, w * 0.2, lid_h, 0, ribbon, BARK, 3)],
                "translate(%s %s) rotate(-16 %s %s)" % (f(-8), f(-26), f(cx), f(top + lid_h / 2)))
        out.append(lid)
        out.append(rect(x0 + 12, body_top + 4, w - 24, 12, 5, deep(box), None))
        for (dx, dy, r, c) in [(-0.22, -62, 8, SUN), (0.1, -88, 11, SUN), (0.36, -52, 7, CREAM),
                               (0.02, -40, 5, CREAM), (0.3, -96, 5, TANGERINE), (-0.1, -110, 4, CREAM)]:
            out.append(path(rounded_d(star_pts(cx + dx * w, body_top + dy + 40, r * 1.7, r * 0.6, 4), 1.5),
                            c, BARK, 3))
    else:
        # bow
        bx, byy = cx, top + 4
        for sgn in (-1, 1):
            loop = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
                f(bx), f(byy), f(bx + sgn * w * 0.34), f(byy - h * 0.36), f(bx + sgn * w * 0.32), f(byy - 2),
                f(bx + sgn * w * 0.3), f(byy + h * 0.08), f(bx), f(byy))
            out.append(path(loop, ribbon, BARK))
            out.append(path("M%s %sQ%s %s %s %s" % (f(bx + sgn * 6), f(byy - 2), f(bx + sgn * w * 0.2),
                                                      f(byy - h * 0.2), f(bx + sgn * w * 0.24), f(byy - 4)),
                            None, shade(ribbon), 4))
        out.append(rect(x0 - 2, top, w + 4, lid_h, 12, box, BARK))
        out.append(path("M%s %sH%s" % (f(x0 + 12), f(top + 9), f(x0 + w - 12)), None, light(box), 5))
        out.append(rect(cx - w * 0.1, top, w * 0.2, lid_h, 0, ribbon, BARK, 3))
        out.append(circle(bx, byy, 10, ribbon, BARK))
        out.append(circle(bx - 3, byy - 3, 3, light(ribbon), None))
    return out


# ---------------------------------------------------------------- popup pieces
def panel(x, y, w, h, rim=22, r=50):
    """Wooden rim, cream inside.  Everything along the edges is uniform so the
    picture can be 9-sliced with 80 px insets."""
    return [
        shadow(x + w / 2, y + h - 2, w * 0.46, 10, 0.18) if False else "",
        rect(x, y + 8, w, h - 8, r, shade(WOOD), BARK, 5),
        rect(x, y, w, h - 8, r, WOOD, BARK, 5),
        path("M%s %sH%s" % (f(x + r), f(y + 9), f(x + w - r)), None, light(WOOD), 6),
        rect(x + rim, y + rim, w - 2 * rim, h - 8 - 2 * rim, r - rim + 6, CREAM, BARK, 4),
        rect(x + rim + 10, y + rim + 10, w - 2 * rim - 20, h - 8 - 2 * rim - 20, r - rim - 2,
             None, shade(CREAM), 3),
    ]


def ribbon(cx, cy, w, h=76, col=BERRY):
    """A banner: straight band + two folded tails; 3-slice with `w*0.2` end caps."""
    half = w / 2
    tail_w = 70
    out = []
    for sgn in (-1, 1):
        xe = cx + sgn * (half - 6)
        xo = cx + sgn * (half - 6 + tail_w)
        pts = [(xe, cy - h / 2 + 18), (xo, cy - h / 2 + 18), (xo - sgn * 22, cy + 12), (xo, cy + h / 2 + 14),
               (xe, cy + h / 2 + 14)]
        out.append(path(rounded_d(pts, [3, 6, 5, 6, 3]), shade(col), BARK))
        out.append(path(poly_d([(xe, cy + h / 2), (xe + sgn * 30, cy + h / 2 + 14), (xe, cy + h / 2 + 14)]),
                        deep(col), BARK, 4))
    out.append(rect(cx - half, cy - h / 2, w, h, 14, col, BARK, 5))
    out.append(path("M%s %sH%s" % (f(cx - half + 14), f(cy - h / 2 + 11), f(cx + half - 14)), None, light(col), 7))
    out.append(path("M%s %sH%s" % (f(cx - half + 10), f(cy + h / 2 - 8), f(cx + half - 10)), None, shade(col), 5))
    return out


# ---------------------------------------------------------------- logo
# Lettering built from centre lines, stroked thick with round caps: a chunky,
# bubbly hand-drawn word.  Units: x-height 60, cap height 100, baseline 0.
LETTERS = {
    "P": (62, ["M0 0V-100H24A28 28 0 0 1 24 -44H0"]),
    "i": (0, ["M0 0V-56"]),
    "n": (46, ["M0 0V-60", "M0 -34Q0 -60 23 -60Q46 -60 46 -34V0"]),
    "e": (54, ["M2 -31H54A27 30 0 1 0 44 -8"]),
    "w": (66, ["M0 -60Q6 -28 14 0Q22 -24 33 -44Q44 -24 52 0Q60 -28 66 -60"]),
    "a": (52, ["M52 -30A26 30 0 1 0 52 -29", "M52 -60V0"]),
    "d": (52, ["M52 -30A26 30 0 1 0 52 -29", "M52 -100V0"]),
    "r": (38, ["M0 0V-60", "M0 -32Q4 -60 38 -58"]),
}
LOGO_COLOURS = [BERRY, TANGERINE, SUN, MEADOW, LAKE, PLUM, BERRY, TANGERINE, SUN, MEADOW]


def logo(cx, cy, width):
    word = "Pinewander"
    sw = 27          # letter stroke
    gap = 22
    widths = [LETTERS[c][0] + sw for c in word]
    total = sum(widths) + gap * (len(word) - 1)
    s = width / total
    x = -total / 2
    placed = []
    for i, c in enumerate(word):
        adv, ds = LETTERS[c]
        lx = x + sw / 2
        # a gentle wave: letters bob up and down, tilt a little
        bob = [0, -8, 4, -6, 6, -4, 6, -8, 2, -6][i]
        rot = [-6, 4, -3, 5, -4, 4, -5, 3, -4, 5][i]
        placed.append((c, lx, bob, rot, adv, ds, LOGO_COLOURS[i]))
        x += widths[i] + gap
    out = []

    def letter_group(c, lx, bob, rot, adv, ds, layer, col):
        items = []
        for d in ds:
            if layer == "shadow":
                items.append(path(d, None, BARK, sw + 20, opacity=1))
            elif layer == "outline":
                items.append(path(d, None, BARK, sw + 12))
            elif layer == "edge":
                items.append(path(d, None, shade(col), sw))
            elif layer == "face":
                items.append(path(d, None, col, sw))
            elif layer == "shine":
                items.append(path(d, None, light(col), sw * 0.3, extra='transform="translate(-3 -7)"'))
        if c == "i":
            if layer == "shadow":
                items.append(pine_logo(0, -92, "shadow"))
            elif layer == "outline":
                items.append(pine_logo(0, -92, "outline"))
            elif layer == "face":
                items.append(pine_logo(0, -92, "face"))
        t = "translate(%s %s) rotate(%s %s -30)" % (f(lx), f(bob), f(rot), f(adv / 2))
        return g(items, t)

    for layer in ("shadow", "outline", "edge", "face", "shine"):
        items = []
        for (c, lx, bob, rot, adv, ds, col) in placed:
            if layer == "edge":
                items.append(g([letter_group(c, lx, bob, rot, adv, ds, layer, col)], "translate(0 7)"))
            else:
                items.append(letter_group(c, lx, bob, rot, adv, ds, layer, col))
        if layer == "shadow":
            out.append(g(items, "translate(0 16)", extra='opacity="0.25"'))
        else:
            out.append(g(items))
    return g(out, "translate(%s %s) scale(%s) translate(0 30)" % (f(cx), f(cy), f(s)))


def pine_logo(x, y, layer):
    pts = [(0, -34), (18, -8), (9, -8), (24, 14), (-24, 14), (-9, -8), (-18, -8)]
    pts = [(x + a, y + b) for a, b in pts]
    d = rounded_d(pts, [4, 3, 1, 4, 4, 1, 3])
    trunk = rect(x - 5, y + 12, 10, 12, 2, WOOD, None)
    if layer == "shadow":
        return path(d, BARK, BARK, 20)
    if layer == "outline":
        return g([path(d, BARK, BARK, 14), rect(x - 5, y + 12, 10, 14, 3, BARK, BARK, 14)])
    return g([trunk, path(d, PINE, None),
              path(rounded_d([(x, y - 30), (x + 20, y + 12), (x + 2, y + 12)], 2), shade(PINE), None),
              path("M%s %sL%s %s" % (f(x - 4), f(y - 22), f(x - 12), f(y - 10)), None, light(PINE), 4)])
