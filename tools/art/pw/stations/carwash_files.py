"""Art of the car wash (assets/art/stations/carwash/): the title card, the wash
hall and the second bay, the lift, the 22 vehicles from a handful of body
generators, the dirt, stains, foam and water they get, the water tools and the
tool buttons.

`VEHICLES` and `vehicle(i)` are also read by carwash_scene.py, which lays the
same spots into the vehicle prefabs.
"""
import math

from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403

OUT = "stations/carwash/"


# ------------------------------------------------------------------ helpers
def lit(doc, d, col, dx=6, dy=8):
    """A body shape with a Shade side at the bottom right, a Light band at the
    top left and the house outline."""
    clip = doc.clip('<path d="%s"/>' % d)
    return [
        path(d, col, None),
        g([path(d, shade(col), None, extra='transform="translate(%s %s)"' % (f(dx), f(dy))),
           path(d, col, None, extra='transform="translate(-2 -2)"'),
           path(d, light(col), None, extra='transform="translate(-%s -%s)"' % (f(dx + 2), f(dy + 3))),
           path(d, col, None, extra='transform="translate(-3 -3)"')], extra=clip),
        path(d, None, BARK),
    ]


def blob_d(cx, cy, rx, ry, n, wob, phase=0.0):
    pts = []
    for i in range(n):
        a = math.radians(phase + i * 360.0 / n)
        k = 1 + (wob if i % 2 == 0 else -wob * 0.6)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed_d(pts)


def window(x, y, w, h, r=10):
    return [rect(x, y, w, h, r, light(SKY), BARK, OW_DETAIL),
            path("M%s %s L%s %s" % (f(x + w * 0.2), f(y + h - 6), f(x + w * 0.55), f(y + 6)),
                 None, CREAM, 5, opacity=0.8)]


# ------------------------------------------------------------- vehicle bodies
# Each generator returns (doc, wheels, paint box, fuel cap); coordinates are the
# SVG's own (origin top left). Wheels are (x, y, r). The paint box is where the
# dirt, stains, wax and foam may lie: inside the body outline.
def car(name, col, W=520, H=250, roof=0.45, hatch=False, length=1.0):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.78
    top = H * 0.42
    roof_y = H * (0.42 - roof * 0.5)
    x0, x1 = 14, W - 14
    body = rounded_d([(x0, base), (x0, top + 18), (W * 0.22, top), (W * 0.3, roof_y), (W * (0.72 if not hatch else 0.8), roof_y),
                      (W * (0.84 if not hatch else 0.88), top), (x1 - 10, top + 12), (x1, base)], [16, 24, 30, 30, 30, 30, 24, 16])
    d.add(shadow(W / 2, base + 18, W * 0.44, 12))
    d.add(lit(d, body, col))
    d.add(window(W * 0.33, roof_y + 16, W * 0.17, top - roof_y - 20))
    d.add(window(W * 0.53, roof_y + 16, W * (0.17 if not hatch else 0.22), top - roof_y - 20))
    d.add(line(W * 0.52, top + 6, W * 0.52, base - 22, BARK, OW_DETAIL))
    d.add(rect(W * 0.43, top + 26, 30, 8, 4, CREAM, BARK, 2.5))
    d.add(rect(W * 0.62, top + 26, 30, 8, 4, CREAM, BARK, 2.5))
    d.add(ellipse(x1 - 12, top + 32, 14, 10, SUN, BARK, OW_DETAIL))
    d.add(rect(x0 - 4, base - 36, 26, 18, 6, light(BERRY), BARK, OW_DETAIL))
    d.add(rect(x1 - 26, base - 30, 28, 16, 6, ROAD, BARK, OW_DETAIL))
    wheels = [(W * 0.22, base, H * 0.17), (W * 0.78, base, H * 0.17)]
    box = (W * 0.12, top + 14, W * 0.9, base - 20)
    return d, wheels, box, (W * 0.18, top + 30)


def van(name, col, W=540, H=300):
    d = Doc(W, H, "car wash vehicle " + name)
    base, top = H * 0.8, H * 0.1
    body = rounded_d([(14, base), (14, top), (W * 0.76, top), (W - 14, H * 0.45), (W - 14, base)], [18, 30, 40, 22, 18])
    d.add(shadow(W / 2, base + 18, W * 0.45, 12))
    d.add(lit(d, body, col))
    d.add(window(W * 0.6, top + 20, W * 0.2, H * 0.26, 12))
    d.add(path("M%s %s L%s %s L%s %s Z" % (f(W * 0.82), f(top + 22), f(W - 30), f(H * 0.45), f(W * 0.82), f(H * 0.45)),
               light(SKY), BARK, OW_DETAIL))
    d.add(rect(W * 0.08, top + 20, W * 0.46, H * 0.24, 12, light(SKY), BARK, OW_DETAIL))
    d.add(line(W * 0.56, top + 10, W * 0.56, base - 24, BARK, OW_DETAIL))
    d.add(rect(W * 0.36, H * 0.5, W * 0.22, 20, 10, light(col), None, opacity=0.7))
    d.add(ellipse(W - 24, H * 0.55, 12, 10, SUN, BARK, OW_DETAIL))
    wheels = [(W * 0.2, base, H * 0.15), (W * 0.8, base, H * 0.15)]
    box = (W * 0.08, H * 0.44, W * 0.9, base - 22)
    return d, wheels, box, (W * 0.12, H * 0.5)


def pickup(name, col, W=560, H=260):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.78
    body = rounded_d([(14, base), (14, H * 0.42), (W * 0.52, H * 0.42), (W * 0.56, H * 0.1), (W * 0.8, H * 0.1),
                      (W * 0.88, H * 0.4), (W - 14, H * 0.46), (W - 14, base)], [14, 14, 10, 26, 26, 20, 18, 14])
    d.add(shadow(W / 2, base + 18, W * 0.45, 12))
    d.add(lit(d, body, col))
    d.add(window(W * 0.6, H * 0.16, W * 0.18, H * 0.22, 10))
    d.add(rect(24, H * 0.34, W * 0.46, 14, 6, shade(col), BARK, OW_DETAIL))
    d.add(ellipse(W - 24, H * 0.56, 12, 10, SUN, BARK, OW_DETAIL))
    wheels = [(W * 0.2, base, H * 0.18), (W * 0.8, base, H * 0.18)]
    box = (W * 0.08, H * 0.48, W * 0.92, base - 22)
    return d, wheels, box, (W * 0.1, H * 0.52)


def jeep(name, col, W=500, H=290):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.76
    body = rounded_d([(14, base), (14, H * 0.14), (W * 0.7, H * 0.14), (W * 0.74, H * 0.44), (W - 14, H * 0.46),
                      (W - 14, base)], [16, 20, 16, 12, 16, 16])
    d.add(shadow(W / 2, base + 20, W * 0.44, 12))
    d.add(rect(-4, H * 0.34, 22, 80, 10, ROAD, BARK, OW))  # spare wheel
    d.add(lit(d, body, col))
    d.add(window(W * 0.08, H * 0.2, W * 0.26, H * 0.22, 8))
    d.add(window(W * 0.4, H * 0.2, W * 0.26, H * 0.22, 8))
    d.add(rect(W * 0.7, H * 0.38, W * 0.28, 10, 5, ROAD, BARK, OW_DETAIL))
    d.add(ellipse(W - 26, H * 0.55, 13, 11, SUN, BARK, OW_DETAIL))
    wheels = [(W * 0.22, base, H * 0.19), (W * 0.8, base, H * 0.19)]
    box = (W * 0.08, H * 0.46, W * 0.92, base - 24)
    return d, wheels, box, (W * 0.14, H * 0.52)


def long_vehicle(name, col, W=620, H=320, windows=5, three=True, camper=False):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.8
    top = H * (0.08 if not camper else 0.18)
    pts = [(14, base), (14, top), (W * 0.86, top), (W - 14, H * 0.3), (W - 14, base)]
    body = rounded_d(pts, [16, 30, 30, 24, 16])
    d.add(shadow(W / 2, base + 18, W * 0.46, 14))
    if camper:
        d.add(rect(W * 0.1, H * 0.04, W * 0.34, H * 0.16, 14, CREAM, BARK, OW))
    d.add(lit(d, body, col))
    wy, wh = top + 18, H * 0.22
    ww = (W * 0.78) / windows - 12
    for i in range(windows):
        d.add(window(W * 0.05 + i * (ww + 12), wy, ww, wh, 10))
    d.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(W * 0.87), f(top + 16), f(W - 24), f(H * 0.32), f(W - 24), f(wy + wh), f(W * 0.87), f(wy + wh)),
               light(SKY), BARK, OW_DETAIL))
    d.add(rect(14, H * 0.56, W - 28, 16, 0, light(col), None, opacity=0.8))
    d.add(line(14, H * 0.56, W - 14, H * 0.56, BARK, OW_DETAIL))
    d.add(ellipse(W - 26, H * 0.64, 12, 10, SUN, BARK, OW_DETAIL))
    if three:
        wheels = [(W * 0.17, base, H * 0.13), (W * 0.42, base, H * 0.13), (W * 0.83, base, H * 0.13)]
    else:
        wheels = [(W * 0.2, base, H * 0.14), (W * 0.8, base, H * 0.14)]
    box = (W * 0.05, wy + wh + 14, W * 0.92, base - 22)
    return d, wheels, box, (W * 0.08, H * 0.66)


def tractor(name, col, W=460, H=330):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.8
    body = rounded_d([(W * 0.3, base - 20), (W * 0.3, H * 0.08), (W * 0.56, H * 0.08), (W * 0.6, H * 0.42),
                      (W - 14, H * 0.46), (W - 14, base - 20)], [12, 14, 14, 10, 14, 12])
    d.add(shadow(W / 2, base + 18, W * 0.44, 12))
    d.add(lit(d, body, col))
    d.add(window(W * 0.35, H * 0.14, W * 0.17, H * 0.24, 8))
    d.add(rect(W * 0.74, H * 0.2, 16, H * 0.26, 6, ROAD, BARK, OW_DETAIL))  # exhaust
    d.add(rect(W * 0.62, H * 0.52, W * 0.3, 10, 5, shade(col), None))
    wheels = [(W * 0.3, base - 34, H * 0.26), (W * 0.82, base, H * 0.14)]
    box = (W * 0.56, H * 0.5, W * 0.94, base - 34)
    return d, wheels, box, (W * 0.66, H * 0.58)


def motorbike(name, col, W=420, H=270):
    d = Doc(W, H, "car wash vehicle " + name)
    base = H * 0.78
    body = rounded_d([(W * 0.16, H * 0.56), (W * 0.3, H * 0.36), (W * 0.62, H * 0.36), (W * 0.8, H * 0.2),
                      (W * 0.86, H * 0.26), (W * 0.74, H * 0.5), (W * 0.62, H * 0.64), (W * 0.3, H * 0.64)],
                     [20, 20, 16, 8, 8, 16, 20, 20])
    d.add(shadow(W / 2, base + 18, W * 0.42, 12))
    d.add(line(W * 0.8, H * 0.22, W * 0.82, base, BARK, 14))
    d.add(line(W * 0.8, H * 0.22, W * 0.82, base, ROAD, 6))
    d.add(lit(d, body, col))
    d.add(rect(W * 0.28, H * 0.28, W * 0.26, 20, 10, BARK, None))
    d.add(ellipse(W * 0.86, H * 0.3, 12, 10, SUN, BARK, OW_DETAIL))
    wheels = [(W * 0.2, base, H * 0.17), (W * 0.82, base, H * 0.17)]
    box = (W * 0.26, H * 0.38, W * 0.7, H * 0.62)
    return d, wheels, box, (W * 0.5, H * 0.42)


def boat(name, col, W=560, H=280, sail=False):
    d = Doc(W, H, "car wash vehicle " + name)
    deck = H * 0.5
    hull = rounded_d([(14, deck), (W - 14, deck), (W * 0.84, H * 0.86), (W * 0.14, H * 0.86)], [10, 10, 30, 30])
    d.add(shadow(W / 2, H * 0.9, W * 0.42, 10))
    # trailer
    d.add(rect(W * 0.08, H * 0.86, W * 0.84, 14, 6, ROAD, BARK, OW))
    if sail:
        d.add(line(W * 0.5, deck, W * 0.5, 12, BARK, 12))
        d.add(line(W * 0.5, deck, W * 0.5, 12, WOOD, 5))
        d.add(path("M%s %s L%s %s L%s %s Z" % (f(W * 0.52), f(20), f(W * 0.8), f(deck - 12), f(W * 0.52), f(deck - 12)),
                   CREAM, BARK, OW))
    else:
        d.add(rect(W * 0.3, H * 0.22, W * 0.34, deck - H * 0.22 + 4, 16, CREAM, BARK, OW))
        d.add(window(W * 0.34, H * 0.28, W * 0.12, H * 0.12, 8))
        d.add(window(W * 0.48, H * 0.28, W * 0.12, H * 0.12, 8))
    d.add(lit(d, hull, col))
    d.add(rect(W * 0.1, deck + 10, W * 0.8, 12, 6, CREAM, None, opacity=0.8))
    box = (W * 0.18, deck + 26, W * 0.82, H * 0.8)
    return d, [], box, (W * 0.2, deck + 30)


def kayak(name, col, W=560, H=200):
    d = Doc(W, H, "car wash vehicle " + name)
    hull = smooth_closed_d([(14, H * 0.5), (W * 0.3, H * 0.3), (W * 0.7, H * 0.3), (W - 14, H * 0.5),
                            (W * 0.7, H * 0.78), (W * 0.3, H * 0.78)])
    d.add(shadow(W / 2, H * 0.92, W * 0.42, 10))
    d.add(rect(W * 0.1, H * 0.84, W * 0.8, 14, 6, ROAD, BARK, OW))
    d.add(lit(d, hull, col))
    d.add(ellipse(W * 0.5, H * 0.38, W * 0.1, 12, BARK, None))
    box = (W * 0.2, H * 0.42, W * 0.8, H * 0.72)
    return d, [], box, (W * 0.6, H * 0.5)


# Vehicle index -> (generator, colour, extra arguments). The wheel counts follow
# the vehicle table (three wheels on 8, 10, 11, 19; none on 15, 20, 21).
VEHICLES = [
    (car, BERRY, {}),
    (car, LAKE, {"hatch": True}),
    (car, SUN, {"W": 460, "roof": 0.5, "hatch": True}),
    (car, TANGERINE, {"roof": 0.35}),
    (van, MEADOW, {}),
    (pickup, WOOD, {"W": 500, "H": 240}),
    (jeep, PINE, {}),
    (long_vehicle, SAND, {"windows": 3, "three": False, "camper": True, "W": 480, "H": 270}),
    (long_vehicle, SUN, {"windows": 5}),
    (car, PLUM, {}),
    (long_vehicle, LAKE, {"windows": 4, "camper": True}),
    (long_vehicle, TANGERINE, {"windows": 2, "W": 600}),
    (van, BERRY, {}),
    (car, MEADOW, {"hatch": True, "roof": 0.5}),
    (jeep, ROAD, {}),
    (boat, LAKE, {}),
    (motorbike, BERRY, {}),
    (tractor, MEADOW, {"W": 420, "H": 280}),
    (pickup, LAKE, {}),
    (long_vehicle, BERRY, {"windows": 5}),
    (boat, CREAM, {"sail": True}),
    (kayak, TANGERINE, {}),
]


def vehicle(i):
    gen, col, kw = VEHICLES[i]
    return gen("%02d" % i, col, **kw)


# ------------------------------------------------------------ vehicle details
def wheel_art():
    S = 100
    d = Doc(S, S, "car wash wheel")
    c = S / 2
    d.add(circle(c, c, 44, deep(ROAD), BARK, OW))
    d.add(circle(c, c, 24, light(ROAD), BARK, OW_DETAIL))
    for k in range(5):
        x, y = arc_pt(c, c, 14, k * 72)
        d.add(circle(x, y, 3.5, ROAD, None))
    d.add(circle(c, c, 6, CREAM, BARK, 2.5))
    return d


def flat_tire():
    d = Doc(120, 50, "car wash flat tyre bulge")
    d.add(path("M6 6 Q60 58 114 6 Q60 30 6 6 Z", deep(ROAD), BARK, OW))
    return d


def wheel_dirt():
    d = Doc(100, 100, "car wash wheel mud")
    d.add(path(blob_d(50, 62, 42, 30, 14, 0.18), shade(WOOD), None, opacity=0.9))
    d.add(path(blob_d(34, 40, 16, 12, 8, 0.2), deep(WOOD), None, opacity=0.85))
    return d


def valve():
    d = Doc(24, 30, "car wash tyre valve")
    d.add(rect(7, 4, 10, 22, 4, ROAD, BARK, 2.5))
    return d


def fuel_cap():
    d = Doc(56, 56, "car wash fuel cap")
    d.add(circle(28, 28, 22, light(ROAD), BARK, OW))
    d.add(circle(28, 28, 10, ROAD, BARK, OW_DETAIL))
    return d


def dirt(k):
    d = Doc(120, 90, "car wash mud patch %d" % k)
    d.add(path(blob_d(60, 46, 52, 36, 12 + k, 0.14 + 0.02 * k, phase=k * 17), shade(WOOD), None, opacity=0.95))
    d.add(path(blob_d(54, 42, 30, 20, 10, 0.2, phase=k * 31), deep(WOOD), None, opacity=0.9))
    for j in range(3):
        x, y = 24 + j * 34 + k * 3, 20 + (j * 23 + k * 7) % 50
        d.add(circle(x, y, 5 + (j + k) % 3, deep(WOOD), None))
    d.add(ellipse(40, 30, 10, 5, light(WOOD), None, opacity=0.6))
    return d


def stain(k):
    d = Doc(70, 60, "car wash stain %d" % k)
    d.add(path(blob_d(35, 30, 30, 24, 10, 0.22, phase=k * 23), mix(BARK, ROAD, 0.4), None, opacity=0.85))
    d.add(circle(52 - k * 3, 14 + k * 2, 5, mix(BARK, ROAD, 0.4), None, opacity=0.8))
    return d


def wax_spot():
    d = Doc(90, 60, "car wash wax smear")
    d.add(path(blob_d(45, 30, 38, 22, 10, 0.12), light(SAND), None, opacity=0.85))
    d.add(path("M20 32 Q45 18 70 30", None, CREAM, 5, opacity=0.8))
    return d


def foam():
    d = Doc(110, 110, "car wash foam")
    for (x, y, r, c) in [(38, 62, 28, CREAM), (70, 60, 26, light(SKY)), (54, 38, 24, CREAM), (30, 34, 14, light(SKY)),
                         (80, 32, 14, CREAM), (56, 80, 18, CREAM)]:
        d.add(circle(x, y, r, c, BARK, OW_DETAIL))
        d.add(ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.14, CREAM, None, opacity=0.9))
    return d


def sparkle():
    d = Doc(60, 60, "car wash sparkle")
    pts = star_pts(30, 30, 26, 7, n=4, rot=-90)
    d.add(path(poly_d(pts), light(SUN), BARK, OW_DETAIL))
    return d


def water_sheet():
    d = Doc(600, 500, "car wash water sheet")
    grad = d.lin_grad([(0, light(LAKE)), (1, LAKE)])
    edge = "M0 0 L600 0 L600 440 " + " ".join(
        "Q%s %s %s %s" % (f(600 - 30 - i * 60), f(500 if i % 2 == 0 else 470), f(600 - 60 - i * 60), f(440)) for i in range(10)) + " Z"
    d.add(path(edge, grad, None, opacity=0.45))
    for i in range(8):
        x = 40 + i * 72
        d.add(path("M%s 20 L%s 420" % (f(x), f(x + 10)), None, CREAM, 6, opacity=0.35))
    return d


def leaf():
    d = Doc(40, 30, "car wash leaf")
    d.add(path("M4 15 Q20 -2 36 15 Q20 32 4 15 Z", TANGERINE, BARK, 2.5))
    d.add(line(6, 15, 34, 15, BARK, 2))
    return d


def branch():
    d = Doc(140, 80, "car wash branch")
    d.add(line(10, 70, 130, 14, BARK, 14))
    d.add(line(10, 70, 130, 14, WOOD, 7))
    for (x, y) in [(50, 44), (86, 28), (116, 18)]:
        d.add(path("M%s %s q10 -22 26 -10 q-8 18 -26 10 Z" % (f(x), f(y)), mix(PINE, MEADOW, 0.55), BARK, 2.5))
    return d


# ---------------------------------------------------------------- the halls
def hall_bg():
    W, H = 1400, 800
    d = Doc(W, H, "car wash hall")
    d.add(rect(0, 0, W, H, 0, light(SKY), None))
    for row in range(6):
        for col in range(15):
            x = col * 96 + (48 if row % 2 else 0) - 40
            d.add(rect(x, 60 + row * 72, 88, 64, 10, CREAM, None, opacity=0.55))
    d.add(rect(0, 560, W, 240, 0, ROAD, None))
    d.add(rect(0, 560, W, 18, 0, light(ROAD), None))
    for x in range(0, W, 140):
        d.add(rect(x + 20, 640, 90, 10, 5, light(ROAD), None, opacity=0.7))
    # drain grid under the car
    d.add(rect(420, 600, 460, 30, 8, deep(ROAD), BARK, OW_DETAIL))
    for i in range(12):
        d.add(line(440 + i * 36, 604, 440 + i * 36, 626, ROAD, 6))
    # drops on the back wall
    for (x, y) in [(180, 180), (1220, 200), (1120, 120)]:
        d.add(path("M%s %s Q%s %s %s %s A26 26 0 1 1 %s %s Q%s %s %s %s Z" % (
            f(x), f(y - 50), f(x + 28), f(y - 10), f(x + 24), f(y + 10), f(x - 24), f(y + 10), f(x - 28), f(y - 10), f(x), f(y - 50)),
            LAKE, BARK, OW))
    return d


def hall_fg():
    W, H = 1400, 800
    d = Doc(W, H, "car wash hall front")
    d.add(rect(-10, -10, W + 20, 70, 0, BERRY, BARK, OW))
    for i in range(14):
        d.add(rect(i * 100 + 6, 6, 50, 44, 0, CREAM, None, opacity=0.9))
    d.add(rect(-10, 50, 60, 520, 10, shade(BERRY), BARK, OW))
    d.add(rect(W - 50, 50, 60, 520, 10, shade(BERRY), BARK, OW))
    return d


def garage_bg():
    W, H = 1400, 800
    d = Doc(W, H, "car wash second bay")
    d.add(rect(0, 0, W, H, 0, light(WOOD), None))
    for row in range(12):
        for col in range(12):
            x = col * 124 + (62 if row % 2 else 0) - 60
            d.add(rect(x, row * 48, 116, 40, 6, shade(light(WOOD)), None, opacity=0.5))
    d.add(rect(0, 560, W, 240, 0, deep(ROAD), None))
    d.add(rect(0, 560, W, 16, 0, ROAD, None))
    # tool board
    d.add(rect(980, 120, 340, 220, 14, SAND, BARK, OW))
    d.add(line(1020, 160, 1020, 300, ROAD, 10))
    d.add(circle(1100, 230, 40, None, ROAD, 12))
    d.add(rect(1180, 160, 24, 130, 8, BERRY, BARK, OW_DETAIL))
    d.add(rect(1240, 170, 40, 110, 10, SUN, BARK, OW_DETAIL))
    return d


def garage_top():
    d = Doc(1400, 120, "car wash second bay top")
    d.add(rect(-10, -10, 1420, 110, 0, shade(WOOD), BARK, OW))
    for i in range(8):
        d.add(circle(90 + i * 175, 60, 16, SUN, BARK, OW_DETAIL))
    return d


def garage_door():
    d = Doc(300, 460, "car wash second bay door")
    d.add(rect(6, 6, 288, 448, 18, ROAD, BARK, OW))
    for i in range(8):
        d.add(line(16, 60 + i * 50, 284, 60 + i * 50, shade(ROAD), 6))
    return d


def garage_bar():
    d = Doc(900, 40, "car wash lift bar")
    d.add(rect(4, 4, 892, 32, 10, SUN, BARK, OW))
    for i in range(0, 900, 60):
        d.add(path("M%s 6 L%s 6 L%s 34 L%s 34 Z" % (f(i + 10), f(i + 34), f(i + 14), f(i - 10)), BARK, None, opacity=0.85))
    return d


def platform():
    d = Doc(820, 60, "car wash lift platform")
    d.add(rect(4, 6, 812, 40, 10, light(ROAD), BARK, OW))
    for i in range(10):
        d.add(line(40 + i * 80, 16, 70 + i * 80, 16, CREAM, 5, opacity=0.7))
    return d


# ----------------------------------------------------------------- tools
def nozzle():
    d = Doc(70, 150, "car wash hose nozzle")
    d.add(rect(22, 70, 26, 76, 10, mix(PINE, MEADOW, 0.55), BARK, OW))
    d.add(lit(d, rounded_d([(14, 80), (18, 20), (52, 20), (56, 80)], [8, 8, 8, 8]), SUN))
    d.add(rect(24, 4, 22, 20, 6, ROAD, BARK, OW_DETAIL))
    return d


def jet_hose():
    d = Doc(60, 220, "car wash hose jet")
    d.add(path("M22 220 L10 30 Q30 0 50 30 L38 220 Z", light(LAKE), None, opacity=0.75))
    for (x, y, r) in [(14, 24, 9), (46, 20, 8), (30, 8, 7)]:
        d.add(circle(x, y, r, CREAM, None, opacity=0.85))
    return d


def water_gun():
    d = Doc(210, 130, "car wash pressure washer gun")
    d.add(rect(4, 40, 130, 20, 8, ROAD, BARK, OW))
    d.add(lit(d, rounded_d([(110, 30), (196, 30), (196, 70), (150, 70), (140, 124), (112, 124), (120, 70), (110, 70)],
                           [10, 10, 10, 6, 8, 8, 6, 10]), TANGERINE))
    d.add(rect(134, 74, 14, 28, 5, BARK, None))
    return d


def jet_gun():
    d = Doc(240, 60, "car wash pressure washer jet")
    d.add(path("M240 24 L30 6 Q0 30 30 54 L240 36 Z", light(LAKE), None, opacity=0.8))
    d.add(circle(26, 30, 14, CREAM, None, opacity=0.9))
    return d


def compressor():
    d = Doc(180, 160, "car wash compressor")
    d.add(lit(d, rounded_d([(10, 30), (170, 30), (170, 150), (10, 150)], [20] * 4), LAKE))
    d.add(circle(60, 90, 28, CREAM, BARK, OW_DETAIL))
    d.add(line(60, 90, 76, 74, BERRY, 5))
    d.add(rect(110, 60, 44, 16, 6, SUN, BARK, OW_DETAIL))
    return d


def hose_reel():
    d = Doc(180, 180, "car wash hose reel")
    d.add(circle(90, 90, 80, shade(ROAD), BARK, OW))
    for r in (62, 48, 34):
        d.add(circle(90, 90, r, None, mix(PINE, MEADOW, 0.55), 12))
    d.add(circle(90, 90, 16, light(ROAD), BARK, OW_DETAIL))
    return d


def sponge():
    d = Doc(160, 110, "car wash sponge")
    d.add(lit(d, rounded_d([(8, 14), (152, 14), (152, 100), (8, 100)], [26] * 4), SUN))
    for (x, y, r) in [(40, 44, 8), (80, 64, 10), (118, 40, 7), (54, 80, 6), (124, 78, 8)]:
        d.add(circle(x, y, r, shade(SUN), None))
    d.add(rect(8, 6, 144, 24, 12, light(LAKE), BARK, OW_DETAIL))
    return d


def brush_roller():
    d = Doc(150, 560, "car wash rotating brush")
    d.add(rect(66, 0, 18, 560, 6, light(ROAD), BARK, OW))
    for i in range(16):
        y = 30 + i * 32
        col = LAKE if i % 2 == 0 else light(LAKE)
        d.add(path(blob_d(75, y, 64, 20, 10, 0.12, phase=i * 20), col, BARK, OW_DETAIL))
    return d


def brush_rail():
    d = Doc(1500, 50, "car wash brush rail")
    d.add(rect(0, 8, 1500, 34, 10, SUN, BARK, OW))
    for i in range(0, 1500, 80):
        d.add(circle(i + 40, 25, 6, shade(SUN), None))
    return d


def cloth():
    d = Doc(150, 110, "car wash waxing cloth")
    d.add(path("M12 34 Q44 6 82 22 Q112 4 140 28 L130 92 Q100 76 74 94 Q44 76 20 96 Z", PLUM, BARK, OW))
    d.add(path("M30 44 Q56 30 82 42 Q104 30 124 44", None, light(PLUM), 6))
    d.add(path("M28 70 Q52 58 76 72 Q100 60 120 72", None, shade(PLUM), 5))
    return d


def polisher():
    # Body and handle; the pad is its own picture so it can spin.
    d = Doc(170, 150, "car wash polisher")
    d.add(rect(20, 10, 130, 34, 14, BERRY, BARK, OW))
    d.add(rect(70, 36, 30, 40, 8, light(ROAD), BARK, OW_DETAIL))
    d.add(circle(136, 27, 7, CREAM, BARK, 2.5))
    return d


def polisher_pad():
    d = Doc(120, 120, "car wash polisher pad")
    d.add(circle(60, 60, 54, light(SAND), BARK, OW))
    for a in range(0, 360, 60):
        import math
        d.add(line(60, 60, 60 + 40 * math.cos(math.radians(a)), 60 + 40 * math.sin(math.radians(a)), shade(SAND), 5))
    d.add(circle(60, 60, 12, CREAM, BARK, 2.5))
    return d


def wheel_brush():
    d = Doc(150, 150, "car wash wheel brush")
    d.add(rect(60, 6, 30, 70, 10, LAKE, BARK, OW))
    d.add(rect(14, 70, 122, 34, 12, SUN, BARK, OW))
    for i in range(9):
        x = 22 + i * 13
        d.add(line(x, 104, x + (i - 4) * 1.5, 140, deep(ROAD), 6))
    return d


def leaf_blower():
    d = Doc(170, 130, "car wash leaf blower")
    d.add(rect(60, 30, 96, 70, 22, TANGERINE, BARK, OW))
    d.add(rect(6, 50, 70, 30, 10, light(ROAD), BARK, OW))
    d.add(path("M104 30 Q110 4 136 8 L140 30", None, BARK, 8))
    d.add(circle(112, 66, 14, CREAM, BARK, 2.5))
    return d


def air():
    d = Doc(240, 90, "car wash blower air")
    for k, (y, w) in enumerate([(26, 6), (45, 8), (64, 6)]):
        d.add(path("M236 %d Q170 %d 120 %d T8 %d" % (y + 0, y - 14, y, y - 4), None, light(LAKE), w))
    return d


def shears():
    # Handles and the fixed blade; the moving blade is its own picture.
    d = Doc(150, 110, "car wash shears")
    d.add(circle(110, 76, 18, None, BERRY, 9))
    d.add(circle(128, 42, 18, None, BERRY, 9))
    d.add(path("M96 62 L10 46 L18 38 L104 50 Z", light(ROAD), BARK, OW_DETAIL))
    return d


def shears_blade():
    d = Doc(110, 40, "car wash shears blade")
    d.add(path("M4 20 L96 10 L104 22 L10 26 Z", light(ROAD), BARK, OW_DETAIL))
    d.add(circle(92, 18, 5, CREAM, BARK, 2))
    return d


def tire_pump():
    # The hand piece of the air hose; its tip meets the valve.
    d = Doc(110, 120, "car wash tyre pump")
    d.add(rect(30, 8, 50, 74, 14, BERRY, BARK, OW))
    d.add(circle(55, 34, 13, CREAM, BARK, 2.5))
    d.add(line(55, 34, 62, 28, BARK, 3))
    d.add(rect(46, 80, 18, 34, 5, light(ROAD), BARK, OW_DETAIL))
    return d


def fuel_station():
    d = Doc(150, 300, "car wash fuel dispenser")
    d.add(rect(14, 20, 122, 270, 18, SUN, BARK, OW))
    d.add(rect(32, 44, 86, 56, 10, CREAM, BARK, OW_DETAIL))
    d.add(rect(44, 60, 62, 22, 5, deep(LAKE), None))
    d.add(rect(40, 130, 70, 60, 12, shade(SUN), BARK, OW_DETAIL))
    d.add(rect(0, 280, 150, 20, 8, light(ROAD), BARK, OW))
    return d


def gas_nozzle():
    d = Doc(150, 100, "car wash fuel nozzle")
    d.add(path("M150 30 L70 22 Q54 22 54 40 L54 60 Q54 76 70 76 L96 76 L104 44 L150 48 Z", TANGERINE, BARK, OW))
    d.add(path("M70 76 Q74 96 92 92", None, BARK, 6))
    return d


def gas_spout():
    d = Doc(70, 24, "car wash fuel nozzle spout")
    d.add(rect(2, 4, 66, 16, 6, light(ROAD), BARK, OW_DETAIL))
    return d


# ------------------------------------------------------------ tool buttons
def tool_button():
    d = Doc(130, 130, "car wash tool button")
    d.add(circle(65, 70, 58, BARK, None))
    d.add(circle(65, 64, 58, CREAM, BARK, OW))
    d.add(circle(65, 64, 48, None, light(LAKE), 8))
    return d


def icon(name):
    d = Doc(100, 100, "car wash tool icon " + name)
    if name == "leaves":
        d.add(path("M20 70 Q40 10 80 20 Q80 70 20 70 Z", TANGERINE, BARK, OW))
        d.add(line(22, 70, 70, 28, BARK, 3))
    elif name == "shears":
        d.add(circle(30, 70, 14, None, BERRY, 8))
        d.add(circle(58, 78, 14, None, BERRY, 8))
        d.add(line(36, 60, 82, 16, ROAD, 10))
        d.add(line(52, 66, 76, 14, light(ROAD), 10))
    elif name == "hose":
        d.add(g(nozzle().body[:], transform="translate(30 8) scale(0.58)"))
        d.add(path("M50 20 Q40 0 20 10", None, LAKE, 8))
    elif name == "gun":
        d.add(g(water_gun().body[:], transform="translate(0 20) scale(0.48)"))
    elif name == "wheelbrush":
        d.add(circle(50, 56, 30, deep(ROAD), BARK, OW))
        d.add(rect(58, 10, 34, 22, 8, LAKE, BARK, OW_DETAIL))
    elif name == "sponge":
        d.add(g(sponge().body[:], transform="translate(10 24) scale(0.5)"))
        d.add(circle(70, 22, 10, CREAM, BARK, 2.5))
    elif name == "rotbrush":
        d.add(g(brush_roller().body[:], transform="translate(36 4) scale(0.18)"))
        d.add(path("M68 40 A20 20 0 1 1 68 66", None, BARK, 4))
    elif name == "cloth":
        d.add(path("M16 30 Q50 10 84 30 L76 80 Q50 66 24 80 Z", PLUM, BARK, OW))
    elif name == "polisher":
        d.add(circle(50, 66, 28, light(SAND), BARK, OW))
        d.add(rect(40, 10, 20, 36, 6, BERRY, BARK, OW_DETAIL))
    elif name == "pump":
        d.add(rect(30, 30, 40, 60, 10, BERRY, BARK, OW))
        d.add(circle(50, 44, 10, CREAM, BARK, 2.5))
    elif name == "fuel":
        d.add(rect(26, 20, 44, 70, 10, SUN, BARK, OW))
        d.add(rect(34, 30, 28, 20, 6, CREAM, BARK, 2.5))
        d.add(path("M70 40 Q90 40 86 70", None, BARK, 6))
    return d


ICONS = ["leaves", "shears", "hose", "gun", "wheelbrush", "sponge", "rotbrush", "cloth", "polisher", "pump", "fuel"]


def done_mark():
    d = Doc(56, 56, "car wash job done")
    d.add(circle(28, 28, 24, MEADOW, BARK, OW))
    d.add(path("M16 29 L25 38 L41 19", None, CREAM, 7))
    return d


def glow_ring():
    d = Doc(160, 160, "car wash next tool glow")
    d.add(circle(80, 80, 72, None, SUN, 14, opacity=0.8))
    return d


def carwash(d):
    define_flora(d)
    o = [sky(d), hills_back(250, light(MEADOW), 30, 3), ] + pine_row(d, 262, 9, "pineC", 0.8)
    o.append(rect(0, 260, SW, 140, 0, MEADOW, None))
    o.append(rect(0, 300, SW, 100, 0, light(ROAD), None))
    o.append(path("M0 300H600", None, BARK, 4))
    o.append(g([cloud(120, 70, 0.9), cloud(470, 50, 0.7)]))
    o.append(g([car_side(BERRY, 1.35)], tr(300, 356)))
    # foam + bubbles
    for (x, y, r) in [(190, 230, 22), (224, 214, 26), (262, 206, 20), (330, 214, 24), (372, 226, 20),
                      (150, 300, 18), (420, 300, 20), (300, 196, 16)]:
        o.append(circle(x, y, r, CREAM, BARK, 3))
    for (x, y, r) in [(110, 150, 16), (160, 110, 11), (450, 130, 18), (510, 180, 12), (390, 90, 10), (250, 120, 9),
                      (560, 110, 8), (70, 220, 10)]:
        o.append(circle(x, y, r, light(SKY), BARK, 3))
        o.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, CREAM, None))
    # hose spray
    o += [path("M600 380Q560 330 540 300", None, BARK, 14), path("M600 380Q560 330 540 300", None, MEADOW, 8),
          rect(524, 284, 26, 18, 6, SUN, BARK, 3)]
    for k in range(4):
        o.append(path("M%s %sQ%s %s %s %s" % (f(528), f(288 - k * 4), f(480 - k * 10), f(230 - k * 16),
                                               f(430 - k * 16), f(250 - k * 10)), None, LAKE, 5, opacity=0.85))
    # bucket + sponge
    o += [shadow(70, 372, 40, 8), path("M38 310L46 372H94L102 310Z", LAKE, BARK),
          path("M40 310Q70 270 100 310", None, BARK, 4), ellipse(70, 310, 32, 8, deep(LAKE), BARK, 3),
          circle(56, 300, 10, CREAM, BARK, 3), circle(80, 296, 12, CREAM, BARK, 3),
          rect(110, 352, 44, 24, 8, SUN, BARK), circle(124, 362, 3, shade(SUN), None),
          circle(140, 366, 3, shade(SUN), None)]
    return o


def files():
    out = {OUT + "title.svg": card("carwash", carwash)}
    for i in range(len(VEHICLES)):
        out[OUT + "vehicle_%02d.svg" % i] = vehicle(i)[0]
    for k in range(1, 6):
        out[OUT + "dirt%d.svg" % k] = dirt(k)
        out[OUT + "stain%d.svg" % k] = stain(k)
    simple = {
        "wheel": wheel_art, "flat_tire": flat_tire, "wheel_dirt": wheel_dirt, "valve": valve, "fuel_cap": fuel_cap,
        "wax": wax_spot, "foam": foam, "sparkle": sparkle, "water_sheet": water_sheet, "leaf": leaf, "branch": branch,
        "hall_bg": hall_bg, "hall_fg": hall_fg, "garage_bg": garage_bg, "garage_top": garage_top,
        "garage_door": garage_door, "garage_bar": garage_bar, "platform": platform, "nozzle": nozzle,
        "jet_hose": jet_hose, "water_gun": water_gun, "jet_gun": jet_gun, "compressor": compressor,
        "hose_reel": hose_reel, "sponge": sponge, "brush_roller": brush_roller, "brush_rail": brush_rail,
        "tool_button": tool_button, "done": done_mark, "glow": glow_ring,
        "leaf_blower": leaf_blower, "air": air, "shears": shears, "shears_blade": shears_blade,
        "tire_pump": tire_pump, "fuel_station": fuel_station, "gas_nozzle": gas_nozzle, "gas_spout": gas_spout,
        "cloth": cloth, "polisher": polisher, "polisher_pad": polisher_pad, "wheel_brush": wheel_brush,
    }
    for name, fn in simple.items():
        out[OUT + name + ".svg"] = fn()
    for name in ICONS:
        out[OUT + "icon_" + name + ".svg"] = icon(name)
    return out
