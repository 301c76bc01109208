"""assets/art/painting/: colouring line art (mandala1..4 and the pictures fish, car,
tent and flower).

Pure black (#000000) lines, 6 px wide at 1x, on a transparent background,
1024 x 1024, rasterised at exactly 1x.  Every shape is a closed path, or a
straight line whose two ends lie on other lines, so every region is closed;
nothing comes closer than about 12 px to a line it does not meet, so there
are no hairline slivers."""
import math

from .svg import Doc, f, rounded_d

BLACK = "#000000"
LW = 6
C = 512


def P(r, deg):
    a = math.radians(deg - 90)
    return (C + r * math.cos(a), C + r * math.sin(a))


def pt(p):
    return "%s %s" % (f(p[0]), f(p[1]))


def ln(d):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"/>' % (
        d, BLACK, LW)


def ring(r):
    return '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (C, C, f(r), BLACK, LW)


def dot(r, deg, rad):
    x, y = P(r, deg)
    return '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(x), f(y), f(rad), BLACK, LW)


def spoke(r0, r1, deg):
    return ln("M%sL%s" % (pt(P(r0, deg)), pt(P(r1, deg))))


def lens(r0, r1, deg, half):
    """A petal from r0 to r1 along deg; `half` is its half-width in degrees at the middle."""
    rm = (r0 + r1) / 2
    return ln("M%sQ%s %sQ%s %sZ" % (pt(P(r0, deg)), pt(P(rm, deg - half)), pt(P(r1, deg)),
                                    pt(P(rm, deg + half)), pt(P(r0, deg))))


def arch(r0, r1, deg, half, shoulder=0.85):
    """A round-topped petal standing on circle r0, feet at deg +- half."""
    a, b = P(r0, deg - half), P(r0, deg + half)
    c1, c2 = P(r0 + (r1 - r0) * shoulder, deg - half * 1.05), P(r1, deg - half * 0.55)
    c3, c4 = P(r1, deg + half * 0.55), P(r0 + (r1 - r0) * shoulder, deg + half * 1.05)
    top = P(r1, deg)
    return ln("M%sC%s %s %sC%s %s %s" % (pt(a), pt(c1), pt(c2), pt(top), pt(c3), pt(c4), pt(b)))


def scallops(r, n, depth, phase=0):
    """A closed scalloped outline: n bumps bulging outward from radius r."""
    d = "M" + pt(P(r, phase))
    for k in range(n):
        a0 = phase + 360.0 * k / n
        a1 = phase + 360.0 * (k + 1) / n
        am = (a0 + a1) / 2
        d += "Q%s %s" % (pt(P(r + depth * 2, am)), pt(P(r, a1)))
    return ln(d + "Z")


def zigzag(r0, r1, n, phase=0):
    d = ""
    for k in range(2 * n):
        rr = r0 if k % 2 == 0 else r1
        d += ("M" if k == 0 else "L") + pt(P(rr, phase + 180.0 * k / n))
    return ln(d + "Z")


def inside(doc, r, items):
    """Items cut off at circle r, so their lines end on that ring at a clean crossing
    (no near-tangent wedge that would leave pinholes)."""
    cl = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (C, C, f(r)))
    return "<g %s>%s</g>" % (cl, "".join(items))


def mandala1(doc):
    o = [ring(48), ring(20)]
    for k in range(8):
        o.append(lens(48, 160, k * 45, 14))
        o.append(dot(128, k * 45 + 22.5, 16))
    o.append(ring(180))
    for k in range(16):
        o.append(spoke(180, 236, k * 22.5 + 11.25))
    o.append(ring(236))
    o.append(inside(doc, 410, [arch(236, 470, k * 45, 16) for k in range(8)]))
    for k in range(8):
        a = k * 45
        o.append(lens(262, 350, a, 9))
        o.append(dot(300, a + 22.5, 15))
    o.append(ring(410))
    o.append(scallops(410, 24, 30))
    return o


def mandala2(doc):
    o = [ring(36)]
    for k in range(6):
        o.append(dot(86, k * 60, 32))
    o.append(ring(140))
    for k in range(12):
        o.append(arch(140, 184, k * 30 + 15, 15, 0.9))
    o.append(ring(212))
    for k in range(6):
        a = k * 60
        o.append(lens(212, 420, a, 14))
        o.append(lens(266, 370, a, 7))
        o.append(lens(230, 336, a + 30, 9))
        o.append(dot(370, a + 30, 20))
    o.append(ring(420))
    o.append(zigzag(420, 470, 36))
    o.append(ring(470))
    return o


def mandala3(doc):
    o = [ring(54), ring(24)]
    for k in range(10):
        o.append(lens(54, 150, k * 36, 12))
    o.append(ring(182))
    o.append(inside(doc, 322, [arch(182, 380, k * 36, 13, 0.7) for k in range(10)]))
    for k in range(10):
        o.append(dot(240, k * 36, 17))
    o.append(ring(322))
    for k in range(20):
        o.append(spoke(322, 378, k * 18 + 9))
    o.append(ring(378))
    for k in range(10):
        a = k * 36 + 18
        o.append(arch(378, 476, a, 18, 0.8))
        o.append(arch(378, 440, a, 10, 0.8))
    return o


def mandala4(doc):
    o = [ring(40)]
    o.append(inside(doc, 160, [outside(doc, ell_d(C, C, 40, 40), [lens(10, 200, k * 45, 12) for k in range(8)])]))
    o.append(ring(160))
    for k in range(16):
        o.append(dot(196, k * 22.5, 18))
    o.append(ring(236))
    for k in range(8):
        a = k * 45
        o.append(lens(236, 400, a, 12))
        o.append(arch(236, 330, a + 22.5, 12, 0.85))
    o.append(ring(400))
    o.append(inside(doc, 470, [arch(400, 520, k * 30 + 15, 14, 0.8) for k in range(12)]))
    o.append(ring(470))
    return o


# ---------------------------------------------------------------- pictures
def closed(d):
    return ln(d + "Z")


def ell(cx, cy, rx, ry):
    return closed("M%s %sA%s %s 0 1 1 %s %sA%s %s 0 1 1 %s %s" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy)))


def ell_d(cx, cy, rx, ry):
    return "M%s %sA%s %s 0 1 1 %s %sA%s %s 0 1 1 %s %sZ" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))


def outside(doc, hole_d, items):
    """Items cut off at the edge of a shape, kept outside it, so their lines end on its line."""
    cl = doc.clip('<path clip-rule="evenodd" d="M-10 -10H1034V1034H-10Z%s"/>' % hole_d)
    return "<g %s>%s</g>" % (cl, "".join(items))


def within(doc, shape_d, items):
    cl = doc.clip('<path d="%s"/>' % shape_d)
    return "<g %s>%s</g>" % (cl, "".join(items))


def fish(doc):
    body = ell_d(470, 520, 310, 200)
    o = [ln(body)]
    o.append(outside(doc, body, [
        ln(rounded_d([(700, 520), (950, 320), (905, 520), (950, 720)], [10, 30, 30, 30])),
        ln(rounded_d([(360, 420), (440, 220), (620, 250), (640, 420)], [10, 40, 40, 10])),
        ln(rounded_d([(420, 640), (470, 800), (600, 770), (600, 640)], [10, 30, 30, 10])),
    ]))
    o.append(within(doc, body, [
        ln("M500 280Q440 520 500 760"), ln("M600 290Q540 520 600 750"), ln("M690 320Q640 520 690 720"),
    ]))
    o += [ring_at(300, 470, 52), ring_at(300, 470, 22)]
    o += [ring_at(130, 300, 34), ring_at(90, 190, 26), ring_at(170, 110, 44)]
    return o


def ring_at(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(cy), f(r), BLACK, LW)


def car(doc):
    wheels = ell_d(320, 700, 100, 100) + ell_d(720, 700, 100, 100)
    body = rounded_d([(130, 470), (890, 470), (890, 700), (130, 700)], 60)
    o = [outside(doc, wheels, [ln(body), ln("M520 470V700")])]
    o.append(outside(doc, body, [ln(rounded_d([(250, 520), (360, 290), (680, 290), (790, 520)], [10, 50, 50, 10]))]))
    o += [closed("M340 450L400 320H500V450"), closed("M540 450V320H640L700 450")]
    o += [ring_at(320, 700, 100), ring_at(320, 700, 40), ring_at(720, 700, 100), ring_at(720, 700, 40)]
    o += [ring_at(835, 560, 26), closed(rounded_d([(150, 530), (210, 530), (210, 590), (150, 590)], 14))]
    o += [ring_at(820, 170, 70)]
    return o


def tent(doc):
    ground = rounded_d([(40, 770), (984, 770), (984, 980), (40, 980)], 40)
    shape = rounded_d([(512, 210), (870, 800), (154, 800)], [30, 10, 10])
    o = [ln(ground)]
    o.append(outside(doc, ground, [ln(shape)]))
    tent_in = "M512 210L870 800H154Z"
    o.append(within(doc, tent_in, [outside(doc, ground, [ln(rounded_d([(512, 440), (640, 820), (384, 820)], [20, 5, 5]))])]))
    o += [ln("M512 175V222"), closed(rounded_d([(512, 70), (660, 122), (512, 175)], [14, 16, 14]))]
    o += [ring_at(840, 190, 80)]
    o += [ln(rounded_d([(120, 250), (330, 250), (330, 330), (120, 330)], 40))]
    return o


def flower(doc):
    centre_r = 110
    cx, cy = 512, 400
    petals = []
    for k in range(5):
        a = math.radians(k * 72 - 90)
        a0 = k * 72
        r0, r1, half = 60, 330, 34
        def at(r, deg):
            aa = math.radians(deg - 90)
            return (cx + r * math.cos(aa), cy + r * math.sin(aa))
        rm = (r0 + r1) / 2
        petals.append(ln("M%sQ%s %sQ%s %sZ" % (pt(at(r0, a0)), pt(at(rm, a0 - half)), pt(at(r1, a0)),
                                              pt(at(rm, a0 + half)), pt(at(r0, a0)))))
    centre = ell_d(cx, cy, centre_r, centre_r)
    stem = rounded_d([(490, 420), (534, 420), (534, 960), (490, 960)], 16)
    o = [ln(centre), ring_at(cx, cy, 50)]
    o.append(outside(doc, centre, petals + [ln(stem)]))
    o.append(outside(doc, stem, [ln(ell_d(640, 820, 110, 44)), ln(ell_d(384, 760, 110, 44))]))
    return o


PICTURES = [("mandala1", mandala1), ("mandala2", mandala2), ("mandala3", mandala3), ("mandala4", mandala4),
            ("fish", fish), ("car", car), ("tent", tent), ("flower", flower)]


def files():
    out = {}
    for name, fn in PICTURES:
        d = Doc(1024, 1024, "%s (colouring line art, rasterise at 1x)" % name)
        d.add(fn(d))
        out["painting/%s.svg" % name] = d
    return out
