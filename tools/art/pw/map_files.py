"""assets/art/map/: the tall road map (3 tiles), the family car, station
buttons, the flag marker, and map_points.json (where things are)."""
import json
import math
import random

from .svg import *  # noqa: F401,F403
from .icons import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .ui import button_disc

W, H = 800, 4200
TILE = 1400

ROUTE = [(430, 4290), (420, 4060), (500, 3890), (570, 3700), (470, 3520), (300, 3400), (260, 3250),
        (320, 3060), (500, 2920), (560, 2780), (470, 2580), (320, 2420), (300, 2220), (360, 2020),
        (500, 1860), (520, 1700), (430, 1500), (290, 1360), (270, 1200), (350, 1020), (520, 880),
        (560, 720), (480, 540), (350, 420), (340, 260), (400, 100), (440, -90)]

STATIONS = [("packing", 1), ("dressup", 3), ("carwash", 6), ("tent", 9), ("fishing", 12),
            ("artschool", 15), ("campfire", 18), ("doctor", 21), ("packhome", 24)]

ROAD_W = 76


class Scene:
    def __init__(self):
        self.doc = Doc(W, H, "map")
        self.ground = []      # (bbox y0, y1, svg)
        self.sprites = []     # (ground y, y0, y1, svg)
        self.top = []         # drawn over sprites (bridge rails)
        self.blocks = []      # (x0, x1, top, ground): buildings trees must not stand in front of
        self.clear = []       # (cx, cy, rx, ry): open ground, no trees

    def block(self, x0, x1, top, ground):
        self.blocks.append((x0, x1, top, ground))

    def gnd(self, y0, y1, svg):
        self.ground.append((y0, y1, svg))

    def spr(self, y, h, svg, below=20):
        self.sprites.append((y, y - h, y + below, svg))


def road_samples(step=6):
    segs = smooth_open_segments(ROUTE, 1.0)
    pts = []
    for seg in segs:
        n = max(2, int(math.hypot(seg[3][0] - seg[0][0], seg[3][1] - seg[0][1]) / step))
        for i in range(n):
            pts.append(bezier_pt(seg, i / n))
    pts.append(ROUTE[-1])
    return segs, pts


def dist_to(pts, x, y):
    return min(math.hypot(px - x, py - y) for px, py in pts)


def blob_pts(cx, cy, rx, ry, n, wobble, rng):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-wobble, wobble)
        out.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return out


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1


# ================================================================ scenery pieces
LAKE_C = (585, 2200, 205, 165)


def lake(sc, rng):
    cx, cy, rx, ry = LAKE_C
    pts = [(cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k) for a, k in
           [(2 * math.pi * i / 14, [1.0, 1.05, 0.96, 1.02, 0.94, 1.04, 1.0, 0.95, 1.06, 0.98, 1.02, 0.93, 1.04, 0.97][i])
            for i in range(14)]]
    d = smooth_closed_d(pts)
    doc = sc.doc
    cl = doc.clip('<path d="%s"/>' % d)
    wgrad = doc.lin_grad([(0, light(LAKE)), (0.5, LAKE), (1, shade(LAKE))], 0, cy - ry, 0, cy + ry, "userSpaceOnUse")
    out = [path(d, shade(MEADOW), shade(MEADOW), 56, extra='transform="translate(0 8)"'),
           path(d, SAND, BARK, 44 + OW * 2),
           path(d, SAND, SAND, 44),
           path(d, wgrad, BARK, OW)]
    inner = [path(d, None, light(LAKE), 14, opacity=0.7)]
    for (x, y, w) in [(520, 2110, 60), (640, 2160, 46), (560, 2280, 70), (690, 2260, 40), (600, 2060, 38)]:
        inner.append(path("M%s %sq%s %s %s 0" % (f(x - w / 2), f(y), f(w / 2), f(-10), f(w)), None, CREAM, 4,
                          opacity=0.7))
    out.append(g(inner, extra=cl))
    # lily pads
    for (x, y, r, fl) in [(470, 2320, 16, True), (500, 2344, 11, False), (700, 2090, 15, True), (728, 2118, 10, False),
                          (672, 2330, 13, False)]:
        out.append(path("M%s %sA%s %s 0 1 1 %s %sL%s %sZ" % (f(x + r), f(y), f(r), f(r * 0.7), f(x + r * 0.8),
                                                              f(y - r * 0.4), f(x), f(y)), mix(PINE, MEADOW, 0.5),
                        BARK, 3))
        if fl:
            out.append(flower(x - 3, y - 3, BERRY, 1.1))
    # sandy beach strip on the left, where the dock is
    sc.gnd(cy - ry - 60, cy + ry + 60, g(out))
    # dock
    dk = []
    x0, x1, y = 376, 490, 2222
    for px in (x0 + 40, x0 + 80, x1 - 6):
        dk.append(rect(px - 5, y + 14, 10, 22, 3, shade(WOOD), BARK, 3))
    dk.append(rect(x0, y - 20, x1 - x0, 40, 6, WOOD, BARK))
    for k in range(1, 6):
        px = x0 + (x1 - x0) * k / 6
        dk.append(line(px, y - 18, px, y + 18, shade(WOOD), 3))
    dk.append(path("M%s %sH%s" % (f(x0 + 6), f(y - 13), f(x1 - 6)), None, light(WOOD), 3))
    # bucket + rod
    dk.append(rect(x1 - 40, y - 24, 22, 22, 5, LAKE, BARK, 3))
    dk.append(path("M%s %sQ%s %s %s %s" % (f(x1 - 14), f(y - 6), f(x1 + 40), f(y - 70), f(x1 + 64), f(y - 40)),
                   None, BARK, 4))
    dk.append(path("M%s %sV%s" % (f(x1 + 64), f(y - 40), f(y + 8)), None, BARK, 1.5))
    dk.append(circle(x1 + 64, y + 10, 5, BERRY, BARK, 2.5))
    for r in (12, 22):
        dk.append(ellipse(x1 + 64, y + 14, r, r * 0.35, None, CREAM, 3, opacity=0.8))
    sc.spr(y + 20, 90, g(dk))
    # rowboat
    bx, by = 640, 2240
    boat = [ellipse(bx, by + 6, 46, 12, shade(LAKE), None),
            path("M%s %sQ%s %s %s %sH%sQ%s %s %s %sZ" % (f(bx - 48), f(by - 10), f(bx - 40), f(by + 14), f(bx - 20),
                                                        f(by + 14), f(bx + 24), f(bx + 44), f(by + 14), f(bx + 52),
                                                        f(by - 10)), BERRY, BARK),
            path("M%s %sH%s" % (f(bx - 46), f(by - 10), f(bx + 50)), None, light(BERRY), 5),
            rect(bx - 8, by - 8, 16, 14, 3, WOOD, BARK, 3),
            path("M%s %sL%s %s" % (f(bx - 20), f(by - 4), f(bx - 60), f(by + 18)), None, BARK, 5),
            path("M%s %sL%s %s" % (f(bx - 20), f(by - 4), f(bx - 60), f(by + 18)), None, WOOD, 2)]
    sc.spr(by + 14, 40, g(boat))
    # ducks
    for (x, y, sdir) in [(680, 2296, 1), (712, 2303, 1), (738, 2309, 1)]:
        s = 1.0 if x == 680 else 0.7
        dck = [ellipse(x, y + 2, 18 * s, 5 * s, shade(LAKE), None),
               path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x - 16 * s), f(y - 4 * s), f(x - 14 * s), f(y + 4 * s),
                                                        f(x), f(y + 4 * s), f(x + 14 * s), f(y + 4 * s), f(x + 14 * s),
                                                        f(y - 8 * s)), SUN, BARK, 3),
               circle(x + 10 * s, y - 14 * s, 7 * s, SUN, BARK, 3),
               path("M%s %sl%s %sl%s %sZ" % (f(x + 16 * s), f(y - 15 * s), f(8 * s), f(2 * s), f(-8 * s), f(3 * s)),
                    TANGERINE, BARK, 2),
               circle(x + 12 * s, y - 16 * s, 1.6 * s, BARK, None)]
        sc.spr(y + 4, 30, g(dck))


STREAM = [(-40, 3300), (80, 3320), (200, 3370), (330, 3420), (470, 3440), (600, 3470), (720, 3500), (840, 3490)]


def stream(sc, road_pts):
    segs = smooth_open_segments(STREAM)
    d = segs_d(segs)
    sc.gnd(3250, 3560, g([path(d, None, shade(MEADOW), 62, extra='transform="translate(0 6)"'),
                          path(d, None, SAND, 58), path(d, None, BARK, 44), path(d, None, LAKE, 36),
                          path(d, None, light(LAKE), 8, opacity=0.8,
                               extra='stroke-dasharray="26 40" transform="translate(0 -5)"')]))
    # find the crossing
    best = None
    for seg in segs:
        for i in range(40):
            x, y = bezier_pt(seg, i / 40)
            dd = dist_to(road_pts, x, y)
            if best is None or dd < best[0]:
                best = (dd, x, y)
    _, bx, by = best
    # road direction there
    k = min(range(len(road_pts)), key=lambda i: math.hypot(road_pts[i][0] - bx, road_pts[i][1] - by))
    (ax, ay), (cx2, cy2) = road_pts[max(0, k - 3)], road_pts[min(len(road_pts) - 1, k + 3)]
    ang = math.degrees(math.atan2(cy2 - ay, cx2 - ax))
    half = ROAD_W / 2 + 8
    rails = []
    for sgn in (-1, 1):
        rails.append(rect(-40, sgn * half - 5, 80, 10, 5, WOOD, BARK, 3))
        for px in (-36, 0, 36):
            rails.append(rect(px - 6, sgn * half - 8, 12, 16, 4, shade(WOOD), BARK, 3))
    deck = [rect(-44, -half + 2, 88, 2 * half - 4, 6, SAND, BARK, 3)] + [
        line(x, -half + 6, x, half - 6, shade(SAND), 3) for x in (-28, -14, 0, 14, 28)]
    return (g(deck, "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(ang))),
            g(rails, "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(ang))), (bx, by))


HILLS = [(120, 1080, 150, 70), (700, 1040, 130, 60), (140, 190, 150, 70), (660, 1560, 120, 55)]


def garden(sc, rng):
    """A vegetable patch by home and a flower meadow in the hills."""
    x0, y0, w, h = 590, 3880, 190, 120
    items = [rect(x0 - 8, y0 - 8, w + 16, h + 16, 18, shade(MEADOW), None, opacity=0.6)]
    rows = 4
    for r in range(rows):
        yy = y0 + 10 + r * (h - 20) / (rows - 1)
        items.append(path("M%s %sH%s" % (f(x0 + 12), f(yy), f(x0 + w - 12)), None, BARK, 22 + 2 * 3))
        items.append(path("M%s %sH%s" % (f(x0 + 12), f(yy), f(x0 + w - 12)), None, WOOD, 22))
        items.append(path("M%s %sH%s" % (f(x0 + 14), f(yy - 5), f(x0 + w - 14)), None, light(WOOD), 4))
    sc.gnd(y0 - 10, y0 + h + 10, g(items))
    for r in range(rows):
        yy = y0 + 10 + r * (h - 20) / (rows - 1)
        for k in range(6):
            xx = x0 + 26 + k * (w - 52) / 5
            if (r + k) % 3 == 0 and r % 2 == 0:
                sc.spr(yy + 6, 24, g([ellipse(xx, yy + 1, 13, 10, TANGERINE, BARK, 3),
                                      path("M%s %sQ%s %s %s %s" % (f(xx), f(yy - 6), f(xx), f(yy - 12), f(xx + 5),
                                                                   f(yy - 14)), None, PINE, 3),
                                      path("M%s %sV%s" % (f(xx - 5), f(yy - 6), f(yy + 6)), None,
                                           shade(TANGERINE), 2.5)]))
            else:
                sc.spr(yy + 4, 24, g([circle(xx, yy - 2, 10, mix(PINE, MEADOW, 0.5), BARK, 3),
                                      circle(xx - 2, yy - 4, 5, light(MEADOW), None)]))
    sc.spr(y0 + h + 18, 40, fence(x0 - 6, y0 + h + 18, x0 + w + 6))
    sc.clear.append((x0 + w / 2, y0 + h / 2 + 20, w * 0.75, h * 0.75))
    # flower meadow
    fx, fy = 140, 1090
    sc.clear.append((fx, fy, 120, 70))
    for _ in range(70):
        a = rng.uniform(0, 2 * math.pi)
        r = math.sqrt(rng.random())
        x, y = fx + math.cos(a) * 110 * r, fy + math.sin(a) * 60 * r
        sc.gnd(y - 10, y + 10, flower(x, y, rng.choice([BERRY, SUN, PLUM, CREAM, TANGERINE]), 1.2))
    # butterflies
    for (x, y, col) in [(120, 1040, SUN), (190, 1100, PLUM), (660, 3860, BERRY), (300, 3560, LAKE)]:
        sc.spr(y, 20, g([ellipse(x - 6, y - 3, 6, 8, col, BARK, 2, extra='transform="rotate(-25 %s %s)"' % (
            f(x - 6), f(y - 3))), ellipse(x + 6, y - 3, 6, 8, col, BARK, 2,
                                          extra='transform="rotate(25 %s %s)"' % (f(x + 6), f(y - 3))),
                         line(x, y - 8, x, y + 4, BARK, 3)]))


def hills(sc, rng):
    for (cx, cy, rx, ry) in HILLS:
        sc.clear.append((cx, cy - ry * 0.6, rx * 0.8, ry * 0.9))
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(cx - rx), f(cy), f(cx - rx * 0.7), f(cy - ry * 1.4), f(cx),
                                                 f(cy - ry * 1.3), f(cx + rx * 0.9), f(cy - ry * 1.25), f(cx + rx),
                                                 f(cy))
        sc.gnd(cy - ry * 1.5, cy + 30, g([
            ellipse(cx, cy, rx, 16, shade(MEADOW), None),
            path(d, light(MEADOW), None),
            path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(cx), f(cy), f(cx + rx * 0.5), f(cy - ry * 1.2),
                                                     f(cx + rx * 0.35), f(cy - ry * 1.26), f(cx + rx * 0.9),
                                                     f(cy - ry * 1.2), f(cx + rx), f(cy)), MEADOW, None),
            path("M%s %sQ%s %s %s %s" % (f(cx - rx * 0.55), f(cy - ry * 0.6), f(cx - rx * 0.4), f(cy - ry * 1.05),
                                         f(cx - rx * 0.05), f(cy - ry * 1.12)), None, CREAM, 6, opacity=0.5)]))


# ================================================================ stations' scenery
def scenery(sc, rng):
    doc = sc.doc
    # 1 home
    hx, hy = 210, 4040
    sc.spr(hy, 190, g(house(doc, 170, 96, CREAM, BERRY, WOOD, 76), tr(hx, hy)))
    sc.block(hx - 100, hx + 150, hy - 180, hy + 60)
    sc.spr(hy + 54, 40, fence(70, hy + 54, 350))
    sc.spr(hy + 10, 60, g([rect(-3, -40, 6, 40, 2, WOOD, BARK, 3), rect(-14, -58, 28, 20, 6, LAKE, BARK, 3),
                           rect(10, -66, 4, 14, 1, BERRY, BARK, 2)], tr(340, hy + 10)))
    for (x, y) in [(90, 4086), (120, 4092), (150, 4088), (270, 4090), (300, 4086)]:
        sc.spr(y, 20, g([flower(x, y - 8, rng.choice([BERRY, SUN, PLUM, CREAM]), 1.2), tuft(x, y, shade(MEADOW))]))
    # 2 dress-up: boutique with an awning + a clothesline
    bx, by = 320, 3720
    b = house(doc, 150, 90, light(PLUM), PLUM, LAKE, 50, chimney=False, windows=1, round_window=False)
    aw = []
    for i in range(6):
        x = -75 + i * 25
        aw.append(path("M%s %sH%sV%sA12.5 10 0 0 1 %s %sZ" % (f(x), f(-96), f(x + 25), f(-74), f(x), f(-74)),
                       CREAM if i % 2 else BERRY, BARK, 3))
    b += aw
    b.append(g([rect(-30, -34, 60, 52, 12, CREAM, BARK), g(icon_shirt(), "scale(0.45)")], "translate(-40 -150)"))
    b.append(path("M-40 -116V-104", None, BARK, 3))
    sc.spr(by, 190, g(b, tr(bx, by)))
    sc.block(bx - 90, bx + 90, by - 190, by)
    cx0, cx1, cy = 640, 770, 3640
    cl = [rect(cx0 - 4, cy - 70, 8, 70, 3, WOOD, BARK, 3), rect(cx1 - 4, cy - 70, 8, 70, 3, WOOD, BARK, 3),
          path("M%s %sQ%s %s %s %s" % (f(cx0), f(cy - 64), f((cx0 + cx1) / 2), f(cy - 50), f(cx1), f(cy - 64)),
               None, BARK, 2.5)]
    for i, col in enumerate([SUN, LAKE, BERRY]):
        x = cx0 + 26 + i * 38
        yy = cy - 58 + (3 if i == 1 else 0)
        cl.append(g(icon_shirt(col), tr(x, yy + 14, 0.34)))
    cl.append(g([path("M-20 0L-16 -20H16L20 0Z", SAND, BARK, 3), line(-14, -12, 14, -12, shade(SAND), 2.5)],
                tr(cx1 - 6, cy + 34)))
    sc.spr(cy + 34, 90, g(cl))
    sc.block(cx0 - 20, cx1 + 20, cy - 80, cy + 40)
    # 3 car wash
    wx, wy = 480, 3250
    w = [shadow(0, 2, 120, 12), rect(-100, -110, 200, 110, 10, CREAM, BARK),
         path("M40 -108H98V-4H40Z", shade(CREAM), None), rect(-100, -110, 200, 110, 10, None, BARK),
         path("M-60 0V-60A40 40 0 0 1 20 -60V0Z", deep(LAKE), BARK),
         rect(-112, -132, 224, 30, 12, LAKE, BARK)]
    for i in range(8):
        w.append(rect(-104 + i * 26 + 4, -128, 13, 22, 0, CREAM if i % 2 == 0 else light(LAKE), None))
    w.append(rect(-112, -132, 224, 30, 12, None, BARK))
    w.append(window(44, -84, 40, 32))
    w.append(g(icon_car(BERRY, bubbles=False), tr(-20, -26, 0.52)))
    for (x, y, r) in [(-50, -70, 12), (-26, -88, 9), (6, -76, 14), (-70, -40, 8), (28, -50, 10), (-8, -100, 7),
                      (40, -84, 6)]:
        w.append(circle(x, y, r, CREAM, BARK, 3))
        w.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, SKY, None))
    w.append(g([rect(-26, -20, 52, 40, 10, LAKE, BARK),
                path("M0 -13Q10 0 10 5A10 10 0 0 1 -10 5Q-10 0 0 -13Z", CREAM, BARK, 3)], "translate(0 -160)"))
    w.append(path("M0 -140V-132", None, BARK, 4))
    sc.spr(wy, 190, g(w, tr(wx, wy)))
    sc.block(wx - 120, wx + 170, wy - 190, wy + 40)
    sc.spr(wy + 30, 40, g([shadow(0, 0, 24, 5), path("M-14 -24L-11 0H11L14 -24Z", LAKE, BARK, 3),
                           path("M-12 -24Q0 -42 12 -24", None, BARK, 3),
                           circle(-6, -28, 6, CREAM, BARK, 2.5), circle(5, -31, 5, CREAM, BARK, 2.5),
                           rect(14, -10, 22, 12, 5, SUN, BARK, 3)],
                          tr(620, wy + 30)))
    # 4 campsite
    for (x, y, s, col, fl) in [(310, 2740, 1.0, TANGERINE, BERRY), (160, 2700, 0.8, LAKE, None)]:
        sc.spr(y, 140 * s, g(tent(doc, 130, 100, col, fl), tr(x, y, s)))
        sc.block(x - 80 * s, x + 80 * s, y - 140 * s, y + 10)
    sc.spr(2772, 50, g([rect(-44, -30, 88, 14, 5, WOOD, BARK, 3), rect(-36, -16, 8, 18, 2, shade(WOOD), BARK, 3),
                        rect(28, -16, 8, 18, 2, shade(WOOD), BARK, 3), rect(-50, -6, 100, 8, 4, WOOD, BARK, 3),
                        ellipse(-14, -34, 12, 5, CREAM, BARK, 2.5), rect(10, -44, 12, 14, 4, BERRY, BARK, 2.5)],
                       tr(200, 2772)))
    # 6 art school
    ax, ay = 300, 1690
    a = house(doc, 170, 96, SUN, PLUM, BERRY, 66, chimney=False, windows=2)
    for (x, y, r, col) in [(-70, -20, 8, BERRY), (-58, -12, 5, LAKE), (64, -26, 7, MEADOW), (72, -14, 4, PLUM),
                           (-30, -86, 6, LAKE), (40, -82, 6, BERRY)]:
        a.append(circle(x, y, r, col, BARK, 2.5))
    a.append(g([rect(-34, -26, 68, 52, 12, CREAM, BARK), g(icon_palette(), "scale(0.46)")], "translate(0 -200)"))
    a.append(path("M0 -174V-158", None, BARK, 4))
    sc.spr(ay, 230, g(a, tr(ax, ay)))
    sc.block(ax - 110, ax + 110, ay - 230, ay)
    ex, ey = 140, 1740
    e = [shadow(0, 0, 34, 6), path("M-22 0L0 -100L22 0M0 -100V4", None, BARK, 9),
         path("M-22 0L0 -100L22 0M0 -100V4", None, WOOD, 4),
         rect(-32, -92, 64, 54, 5, CREAM, BARK), circle(-8, -70, 11, SUN, None),
         path("M-28 -42Q-10 -60 4 -46Q18 -58 28 -44V-42Z", MEADOW, None),
         rect(-32, -92, 64, 54, 5, None, BARK), rect(-36, -40, 72, 8, 3, WOOD, BARK, 3)]
    sc.spr(ey, 110, g(e, tr(ex, ey)))
    sc.block(ex - 40, ex + 40, ey - 110, ey)
    # 7 campfire clearing
    fx, fy = 450, 1215
    sc.gnd(fy - 80, fy + 80, ellipse(fx, fy, 150, 62, light(SAND) if False else SAND, shade(SAND), 4))
    sc.spr(fy, 100, g(campfire(1.0), tr(fx, fy)))
    for (x, y, rot) in [(fx - 95, fy - 20, -20), (fx + 95, fy - 18, 20), (fx, fy + 52, 0)]:
        sc.spr(y + 10, 30, g([rect(-34, -10, 68, 20, 10, WOOD, BARK), circle(30, 0, 8, SAND, BARK, 3),
                              circle(30, 0, 3.5, shade(SAND), None), line(-24, -3, 16, -3, shade(WOOD), 3)],
                             "translate(%s %s) rotate(%s)" % (f(x), f(y), f(rot))))
    sc.spr(fy - 40, 150, g(tent(doc, 110, 84, PLUM, SUN), tr(fx + 120, fy - 60, 0.85)), below=0)
    sc.clear.append((fx, fy, 190, 90))
    # 8 town with the doctor's clinic
    kx, ky = 340, 740
    k = house(doc, 190, 110, CREAM, LAKE, LAKE, 60, chimney=False, windows=2, round_window=False)
    k.append(g([circle(0, 0, 30, MEADOW, BARK), g(icon_medical(CREAM)[2:], "scale(0.5)")], "translate(0 -146)"))
    k.append(g([rect(-40, -12, 80, 24, 8, MEADOW, BARK, 3)], "translate(0 -96) scale(0)"))
    sc.spr(ky, 200, g(k, tr(kx, ky)))
    sc.block(kx - 120, kx + 120, ky - 200, ky)
    for (x, y, wall, roof, w_, h_) in [(140, 620, SAND, TANGERINE, 120, 80), (670, 580, CREAM, SUN, 120, 76),
                                       (690, 930, light(LAKE), BERRY, 110, 74), (140, 900, light(BERRY), PLUM, 110, 72)]:
        sc.spr(y, 170, g(house(doc, w_, h_, wall, roof, WOOD, 56, chimney=(x < 400), windows=2,
                               round_window=False), tr(x, y)))
        sc.block(x - w_ / 2 - 20, x + w_ / 2 + 20, y - 170, y)
    # 9 lodge (packing for home)
    lx, ly = 590, 290
    L = house(doc, 210, 110, WOOD, BERRY, SAND, 84, chimney=True, windows=2)
    for yy in (-90, -70, -50, -30):
        L.append(line(-100, yy, -46, yy, shade(WOOD), 3))
        L.append(line(46, yy, 100, yy, shade(WOOD), 3))
    L.append(g([rect(-40, -24, 80, 48, 12, CREAM, BARK), g(icon_packhome(), "scale(0.44)")], "translate(0 -236)"))
    L.append(path("M0 -212V-196", None, BARK, 4))
    sc.spr(ly, 270, g(L, tr(lx, ly)))
    sc.block(lx - 130, lx + 130, ly - 270, ly)
    sc.spr(ly + 60, 60, g([g(icon_suitcase(LAKE), tr(0, -22, 0.5)), g(icon_suitcase(TANGERINE), tr(34, -18, 0.42))],
                          tr(470, ly + 60)))


EXCLUDE = [  # (cx, cy, rx, ry): no random trees here
    (210, 4000, 140, 130), (340, 3650, 130, 130), (700, 3610, 100, 80), (480, 3180, 150, 150),
    (240, 2720, 170, 110), (200, 2780, 70, 40), (300, 1640, 140, 150), (140, 1700, 60, 80),
    (460, 1190, 200, 110), (340, 680, 150, 130), (140, 580, 100, 90), (670, 540, 90, 80),
    (690, 900, 90, 80), (140, 860, 90, 80), (590, 230, 160, 150), (470, 330, 60, 50),
]


def forest_density(x, y):
    d = 0.03
    # edges of the map are wooded
    edge = min(x, W - x)
    if edge < 90:
        d += 0.5
    elif edge < 170:
        d += 0.18
    # forest belts: between the stream and the campsite, round the lake's south, below the art school
    for (y0, y1, k) in [(2900, 3120, 0.35), (2380, 2620, 0.3), (1420, 1560, 0.3), (1800, 1960, 0.25),
                        (960, 1100, 0.2), (420, 520, 0.15)]:
        if y0 < y < y1:
            d += k
    return max(0.0, d)


def trees(sc, rng, road_pts):
    placed = []
    cx, cy, rx, ry = LAKE_C
    for _ in range(16000):
        x = rng.uniform(-10, W + 10)
        y = rng.uniform(40, H + 40)
        if rng.random() > forest_density(x, y):
            continue
        if any(math.hypot(x - px, y - py) < 50 for px, py, _k in placed):
            continue
        if dist_to(road_pts, x, y) < 66 or dist_to(road_pts, x, y - 60) < 58:
            continue
        if in_ellipse(x, y, cx, cy, rx + 46, ry + 50) or in_ellipse(x, y - 60, cx, cy, rx + 30, ry + 20):
            continue
        if any(in_ellipse(x, y, ex, ey, erx, ery) for ex, ey, erx, ery in EXCLUDE + sc.clear):
            continue
        if any(x + 40 > bx0 and x - 40 < bx1 and y > btop and y - 110 < bgr and y > bgr - 50
               for bx0, bx1, btop, bgr in sc.blocks):
            continue
        if 3280 < y < 3540 and abs(y - stream_y(x)) < 52:
            continue
        placed.append((x, y, None))
    for x, y, _ in placed:
        wooded = forest_density(x, y) > 0.3
        r = rng.random()
        if y < 1000 and 500 < y and r < 0.5:
            kind = rng.choice(["treeA", "treeB", "treeA"])
        elif wooded:
            kind = rng.choice(["pineA", "pineA", "pineB", "pineC"]) if r < 0.85 else rng.choice(["treeA", "bushA"])
        else:
            kind = rng.choice(["pineA", "pineC", "treeA", "treeB", "treeC", "bushA", "bushB", "pineA"])
        s = rng.uniform(0.85, 1.1)
        sc.spr(y, 120 * s, use(kind, x, y, s, flip=rng.random() < 0.5))
    # meadow details
    for _ in range(900):
        x = rng.uniform(10, W - 10)
        y = rng.uniform(20, H - 10)
        if dist_to(road_pts, x, y) < 52 or in_ellipse(x, y, cx, cy, rx + 40, ry + 40):
            continue
        if any(in_ellipse(x, y, ex, ey, erx * 0.8, ery * 0.8) for ex, ey, erx, ery in EXCLUDE):
            continue
        if 3280 < y < 3540 and abs(y - stream_y(x)) < 40:
            continue
        r = rng.random()
        if r < 0.45:
            sc.gnd(y - 10, y + 4, tuft(x, y, shade(MEADOW), rng.uniform(0.8, 1.2)))
        elif r < 0.85:
            col = rng.choice([CREAM, SUN, BERRY, PLUM, CREAM])
            sc.gnd(y - 10, y + 4, g([flower(x + dx, y + dy, col, 0.9) for dx, dy in
                                     [(0, 0), (10, 6), (-8, 8)][:rng.randint(1, 3)]]))
        elif r < 0.93:
            sc.spr(y, 30, rock(x, y, rng.uniform(0.6, 1.0)))
        else:
            sc.spr(y, 30, mushroom(x, y, 1.0))


def stream_y(x):
    segs = smooth_open_segments(STREAM)
    best = None
    for seg in segs:
        for i in range(30):
            px, py = bezier_pt(seg, i / 30)
            if best is None or abs(px - x) < best[0]:
                best = (abs(px - x), py)
    return best[1]


def ground_patches(sc, rng):
    # soft lighter meadows and darker forest floor; flat, no outline
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        dens = forest_density(x, y)
        col = mix(MEADOW, PINE, 0.22) if dens > 0.35 else light(MEADOW)
        r = rng.uniform(70, 150)
        pts = blob_pts(x, y, r * 1.3, r, 9, 0.18, rng)
        sc.gnd(y - r * 1.3, y + r * 1.3, path(smooth_closed_d(pts), col, None, opacity=0.55 if dens <= 0.35 else 0.7))


DOORS = [(210, 4046), (320, 3722), (460, 3252), (310, 2746), (380, 2222), (300, 1692), (420, 1230),
         (340, 742), (590, 292), (130, 626), (670, 584), (690, 934), (140, 906)]


def foot_paths(sc, road_pts):
    items = []
    for (x, y) in DOORS:
        k = min(range(len(road_pts)), key=lambda i: math.hypot(road_pts[i][0] - x, road_pts[i][1] - y))
        rx, ry = road_pts[k]
        mx, my = (x + rx) / 2, max(y, ry) + 14
        d = "M%s %sQ%s %s %s %s" % (f(x), f(y), f(mx), f(my), f(rx), f(ry))
        items.append((d, max(y, ry)))
    sc.gnd(0, H, g([path(d, None, BARK, 30 + 2 * OW) for d, _ in items] +
                   [path(d, None, SAND, 30) for d, _ in items] +
                   [path(d, None, light(SAND), 8, opacity=0.8) for d, _ in items]))


def road(sc, segs):
    d = segs_d(segs)
    sc.gnd(-100, H + 100, g([
        path(d, None, shade(MEADOW), ROAD_W + 22, extra='transform="translate(0 7)"'),
        path(d, None, BARK, ROAD_W + 2 * OW),
        path(d, None, ROAD, ROAD_W),
        path(d, None, CREAM, 6, extra='stroke-dasharray="22 26"'),
    ]))


def build_scene():
    rng = random.Random(7)
    sc = Scene()
    define_flora(sc.doc)
    segs, pts = road_samples()
    sc.gnd(-100, H + 100, rect(0, -100, W, H + 200, 0, MEADOW, None))
    ground_patches(sc, rng)
    garden(sc, rng)
    deck, rails, bpt = stream(sc, pts)
    lake(sc, rng)
    foot_paths(sc, pts)
    road(sc, segs)
    sc.gnd(bpt[1] - 80, bpt[1] + 80, deck)
    sc.top.append((bpt[1] - 80, bpt[1] + 80, rails))
    scenery(sc, rng)
    trees(sc, rng, pts)
    return sc, pts


def station_points(pts):
    out = []
    for name, idx in STATIONS:
        x, y = ROUTE[idx]
        out.append({"id": name, "x": x, "y": y, "tile": 1 + int((H - y) // TILE)})
    return out


def tiles(sc):
    docs = {}
    sprites = sorted(sc.sprites, key=lambda s: s[0])
    for t in range(3):
        y0 = H - (t + 1) * TILE
        y1 = y0 + TILE
        d = Doc(W, TILE, "map tile %d (map y %d to %d)" % (t + 1, y0, y1), vb=(0, y0, W, TILE))
        d.defs = sc.doc.defs
        for a, b, s in sc.ground:
            if b >= y0 - 10 and a <= y1 + 10:
                d.add(s)
        for gy, a, b, s in sprites:
            if b >= y0 - 10 and a <= y1 + 10:
                d.add(s)
        for a, b, s in sc.top:
            if b >= y0 - 10 and a <= y1 + 10:
                d.add(s)
        docs["map/map_bg_%d.svg" % (t + 1)] = d
    return docs


# ================================================================ the car
def map_car():
    d = Doc(200, 170, "car (faces right; mirror for left)")
    d.add(car_34())
    return d


def car_34():
    """The family car seen from above at three quarters, nose to the right (200 x 170 box)."""
    C = BERRY
    o = [shadow(100, 150, 86, 12, 0.25)]
    # far wheels
    o += [ellipse(58, 112, 15, 12, BARK, None), ellipse(150, 108, 14, 11, BARK, None)]
    # body: side (front face to the right), roof seen from above
    side = "M22 118Q14 118 14 108V88Q14 72 30 70L56 68L76 44Q82 36 94 36H132Q144 36 150 46L164 70Q184 74 186 92V108Q186 118 176 118Z"
    o.append(path(side, C, BARK))
    o.append(path("M18 100H182V108Q182 114 174 114H24Q18 114 18 108Z", shade(C), None))
    o.append(path("M160 72Q182 76 184 94L150 94Z", light(C), None))
    # windows
    o.append(path("M62 70L80 48Q84 44 92 44H108V70Z", SKY, BARK, 3))
    o.append(path("M116 70V44H130Q138 44 142 50L156 70Z", SKY, BARK, 3))
    o.append(path("M70 64L86 48", None, CREAM, 4, opacity=0.85))
    o.append(path("M122 62L130 48", None, CREAM, 4, opacity=0.85))
    # people peeking
    o.append(circle(96, 62, 10, SKIN_MEDIUM, BARK, 3))
    o.append(path("M86 58Q90 48 100 50Q106 52 106 58Q98 54 86 58Z", BARK, None))
    o.append(circle(134, 62, 9, SKIN_LIGHT, BARK, 3))
    o.append(path("M125 60Q128 50 136 51Q143 52 143 60Q135 55 125 60Z", WOOD, None))
    o.append(path("M16 86H184", None, BARK, 3))
    o.append(path("M112 70V110", None, BARK, 3))
    o.append(rect(88, 78, 14, 5, 2, light(ROAD), BARK, 2))
    o.append(rect(126, 78, 14, 5, 2, light(ROAD), BARK, 2))
    # headlight, bumper, tail light
    o.append(circle(178, 88, 8, SUN, BARK, 3))
    o.append(circle(176, 86, 2.5, CREAM, None))
    o.append(rect(160, 108, 30, 10, 5, light(ROAD), BARK, 3))
    o.append(rect(10, 106, 24, 10, 5, light(ROAD), BARK, 3))
    o.append(rect(12, 80, 10, 12, 4, TANGERINE, BARK, 3))
    # roof rack + luggage
    o.append(path("M74 38V30H150V38", None, BARK, 4))
    o.append(path("M70 30H156", None, ROAD, 6))
    o.append(path("M70 30H156", None, BARK, 2))
    o.append(rect(78, 2, 40, 28, 7, TANGERINE, BARK, 3))
    o.append(rect(93, 2, 9, 28, 0, SAND, BARK, 2.5))
    o.append(rect(114, 10, 38, 20, 7, LAKE, BARK, 3))
    o.append(path("M126 10V5H140V10", None, BARK, 3))
    o.append(path("M82 6H112", None, light(TANGERINE), 3))
    # wheels
    for wx in (50, 148):
        o.append(circle(wx, 118, 20, BARK, None))
        o.append(circle(wx, 118, 10, light(ROAD), BARK, 3))
        o.append(circle(wx - 3, 115, 3, CREAM, None))
    return o


def station_button(name):
    d = Doc(150, 150, "station " + name)
    col = STATION_COLOURS[name]
    cx, cy, R = 75, 70, 60
    d.add(shadow(cx, cy + R + 6, R * 0.8, 7))
    d.add(circle(cx, cy + 7, R, shade(CREAM), BARK))
    d.add(circle(cx, cy, R, CREAM, BARK))
    d.add(circle(cx, cy, R - 10, col, BARK, 3))
    cl = d.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(R - 11)))
    d.add(g([ellipse(cx, cy - R * 0.5, R * 0.85, R * 0.5, light(col), None)], extra=cl))
    d.add(circle(cx, cy, R - 10, None, BARK, 3))
    icon = icon_medical(MEADOW, square=False) if name == "doctor" else STATION_ICONS[name]()
    d.add(g(icon, tr(cx, cy + 2, 0.82)))
    d.add(ellipse(cx - 34, cy - 36, 8, 4, CREAM, None, opacity=0.9, extra='transform="rotate(-40 %s %s)"' % (
        f(cx - 34), f(cy - 36))))
    return d


def flag_marker():
    d = Doc(110, 150, "flag marker (ground point 40,140)")
    o = [shadow(40, 140, 28, 6, 0.28),
         ellipse(40, 138, 16, 6, shade(ROAD), BARK, 3),
         rect(35, 20, 10, 120, 5, light(ROAD), BARK),
         circle(40, 16, 10, SUN, BARK)]
    flag = "M45 26Q70 16 100 30Q88 44 100 60Q72 48 45 62Z"
    o.append(path(flag, BERRY, BARK))
    o.append(path("M46 52Q72 42 96 54L100 60Q72 48 45 62Z", shade(BERRY), None))
    o.append(path(flag, None, BARK))
    o.append(path(rounded_d(star_pts(68, 41, 10, 4.6), 1.2), SUN, BARK, 2.5))
    o.append(path("M38 28V130", None, CREAM, 3, opacity=0.7))
    d.add(o)
    return d


def files():
    sc, pts = build_scene()
    out = tiles(sc)
    out["map/car.svg"] = map_car()
    for name, _ in STATIONS:
        out["map/station_%s.svg" % name] = station_button(name)
    out["map/flag_marker.svg"] = flag_marker()
    road_pts = [[round(x), round(y)] for x, y in pts[::8]]
    info = {
        "about": "Map layout. Map space: 800 x 4200 reference pixels, y down, the road runs from the "
                 "bottom (home) to the top. Tile n covers y from 4200-1400n to 4200-1400(n-1) and is "
                 "drawn bottom-up: map_bg_1 is the bottom tile.",
        "size": [W, H],
        "tiles": [{"file": "map_bg_%d.png" % t, "y": H - t * TILE, "height": TILE} for t in (1, 2, 3)],
        "stations": station_points(pts),
        "road": road_pts,
    }
    out["map/map_points.json"] = json.dumps(info, indent=1) + "\n"
    # full map, preview only (not in assets): written by preview tooling if asked
    return out


def full_preview():
    sc, _ = build_scene()
    d = Doc(W, H, "map preview")
    d.defs = sc.doc.defs
    for a, b, s in sc.ground:
        d.add(s)
    for gy, a, b, s in sorted(sc.sprites, key=lambda s: s[0]):
        d.add(s)
    for a, b, s in sc.top:
        d.add(s)
    return d
