"""assets/art/painting/mandala{1,2,3}.svg: colouring line art.

Pure black (#000000) lines, 6 px wide at 1x, on a transparent background,
1024 x 1024, rasterised at exactly 1x.  Every shape is a closed path, or a
straight line whose two ends lie on other lines, so every region is closed;
nothing comes closer than about 12 px to a line it does not meet, so there
are no hairline slivers."""
import math

from .svg import Doc, f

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


def files():
    out = {}
    for i, fn in enumerate((mandala1, mandala2, mandala3), 1):
        d = Doc(1024, 1024, "mandala %d (colouring line art, rasterise at 1x)" % i)
        d.add(fn(d))
        out["painting/mandala%d.svg" % i] = d
    return out
