"""The tent station's pictures (assets/art/stations/tent/) and the flag's line
art (assets/art/painting/flag.svg).

A sunny campsite; per tent colour the six parts in the order the tent takes
them (ground sheet, pole, assembled tent, packed bag, base, blanket); the
painting panel's colour, tool and frame pictures.
"""
from ..cards import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..svg import *  # noqa: F401,F403
from ..props import define_flora, use, flower, cloud
from ..ui import round_button
from ..icons import g_tick

W, H = 1400, 800
DIR = "stations/tent/"
COLORS = {"orange": TANGERINE, "blue": LAKE, "red": BERRY, "purple": PLUM}
ORDER = ["orange", "blue", "red", "purple"]


def gloss(cx, cy, rx, ry, rot=-32):
    return ellipse(cx, cy, rx, ry, CREAM, None, opacity=0.8,
                   extra='transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)))


def thick(d, col, w):
    return [path(d, None, BARK, w + 2 * OW), path(d, None, col, w)]


def background():
    d = Doc(W, H, "tent campsite")
    define_flora(d)
    sky = d.lin_grad([(0, SKY), (1, light(SKY))], 0, 0, 0, 460, "userSpaceOnUse")
    d.add(rect(0, 0, W, H, 0, sky, None))
    for k in range(10):
        a = k * 36
        p1, p2 = arc_pt(1230, 110, 60, a), arc_pt(1230, 110, 80, a)
        d.add(line(p1[0], p1[1], p2[0], p2[1], SUN, 10))
    d.add(circle(1230, 110, 48, SUN, TANGERINE, 4), circle(1213, 93, 12, light(SUN), None))
    d.add(cloud(260, 110, 1.3), cloud(720, 70, 1.0), cloud(980, 160, 0.8))
    d.add(path("M0 420Q300 330 620 400Q900 320 1180 390Q1300 360 1400 380V800H0Z", light(MEADOW), None))
    for i in range(15):
        x = -20 + i * 100 + (i * 41) % 27
        d.add(use(["pineA", "pineB", "pineC"][i % 3], x, 450 + (i * 17) % 22, 1.1 + (i % 3) * 0.15))
    d.add(rect(0, 440, W, 360, 0, MEADOW, None))
    d.add(ellipse(700, 640, 420, 100, light(MEADOW), None, opacity=0.6))
    for (x, y, c) in [(90, 700, BERRY), (180, 760, SUN), (840, 720, PLUM), (1330, 760, CREAM), (760, 540, SUN),
                      (60, 560, CREAM)]:
        d.add(flower(x, y, c, 1.8))
    return d


# ---------------------------------------------------------------- parts, by colour
def ground_sheet(col):
    d = Doc(440, 120, "tent ground sheet")
    body = rounded_d([(40, 20), (400, 20), (432, 100), (8, 100)], 12)
    d.add(shadow(220, 108, 210, 8))
    d.add(path(body, shade(col), BARK))
    d.add(path(rounded_d([(56, 34), (384, 34), (406, 88), (34, 88)], 8), None, deep(col), 3,
               extra='stroke-dasharray="10 8"'))
    for x, y in [(40, 20), (400, 20), (432, 100), (8, 100)]:
        d.add(circle(x, y, 6, light(ROAD), BARK, 3))
    return d


def pole(col):
    d = Doc(40, 320, "tent pole")
    d.add(thick("M20 300V30", light(ROAD), 10))
    d.add(path("M20 120V130M20 210V220", None, shade(ROAD), 10))
    d.add(circle(20, 24, 13, col, BARK))
    d.add(gloss(16, 19, 4, 2.5))
    return d


def tent_body(col):
    """The assembled tent, 520 x 380, ground at the bottom."""
    d = Doc(520, 380, "tent assembled")
    pts = [(20, 360), (260, 30), (500, 360)]
    body = rounded_d(pts, [12, 16, 12])
    cl = d.clip('<path d="%s"/>' % body)
    d.add(shadow(260, 366, 250, 12))
    d.add(path(body, col, None))
    d.add(g([path(poly_d([(262, 10), (560, 400), (262, 400)]), shade(col), None)], extra=cl))
    d.add(path(body, None, BARK))
    door = "M260 140Q232 260 190 360H330Q288 260 260 140Z"
    d.add(path(door, deep(col), BARK, 3))
    d.add(path("M260 150Q246 250 222 352", None, shade(col), 3))
    d.add(path("M246 70L86 300", None, light(col), 8, opacity=0.8))
    d.add(path("M20 360L0 376M500 360L520 376", None, BARK, 4))
    return d


def package(col):
    d = Doc(200, 120, "tent packed bag")
    d.add(shadow(100, 112, 86, 7))
    d.add(rect(14, 22, 172, 84, 40, col, BARK))
    d.add(rect(14, 22, 172, 84, 40, None, BARK))
    d.add(path("M60 26V102M140 26V102", None, shade(col), 8))
    d.add(path("M60 26V102M140 26V102", None, BARK, 3, opacity=0.5))
    d.add(path("M40 40Q100 24 160 40", None, light(col), 6))
    d.add(thick("M76 22Q100 2 124 22", WOOD, 5))
    return d


def base(col):
    d = Doc(420, 110, "tent base")
    d.add(shadow(210, 100, 200, 8))
    body = rounded_d([(30, 30), (390, 30), (410, 90), (10, 90)], 12)
    d.add(path(body, light(col), BARK))
    d.add(path(rounded_d([(30, 74), (390, 74), (410, 90), (10, 90)], 6), col, BARK, 3))
    return d


def blanket(col):
    d = Doc(180, 110, "tent blanket")
    d.add(shadow(90, 102, 76, 6))
    body = rounded_d([(16, 30), (164, 16), (170, 90), (10, 96)], 14)
    cl = d.clip('<path d="%s"/>' % body)
    d.add(path(body, CREAM, None))
    d.add(g([path("M%s 0L%s 120" % (f(x), f(x - 20)), None, col, 16) for x in (40, 90, 140)], extra=cl))
    d.add(path(body, None, BARK))
    d.add(path("M30 40Q90 30 150 28", None, light(col), 5, opacity=0.7))
    return d


# ---------------------------------------------------------------- painting panel
def colour_button():
    """A white disc the scene tints with the button's colour (the paint)."""
    d = Doc(96, 96, "tent flag colour button")
    d.add(shadow(48, 88, 32, 5))
    d.add(circle(48, 46, 36, "#FFFFFF", BARK))
    d.add(ellipse(36, 32, 10, 6, "#FFFFFF", None, opacity=0.9))
    return d


def check_mark():
    d = Doc(56, 56, "tent flag colour chosen")
    d.add(circle(28, 28, 22, MEADOW, BARK, 3))
    d.add(path("M17 29L25 37L39 20", None, BARK, 10), path("M17 29L25 37L39 20", None, CREAM, 5))
    return d


def g_bucket():
    return [("f", rounded_d([(-30, -14), (22, -14), (16, 34), (-24, 34)], 8)),
            ("s", "M-26 -14Q-4 -46 18 -14", 8),
            ("f", "M24 -10Q40 6 34 22Q28 30 24 20Q22 8 24 -10Z")]


def g_brush():
    return [("s", "M24 -30L-2 8", 12),
            ("f", "M-4 2Q10 8 8 18Q4 34 -22 36Q-30 36 -30 30Q-20 24 -18 12Q-14 0 -4 2Z")]


def g_clear():
    return [("f", rounded_d([(-34, 6), (2, -30), (32, 0), (-4, 36)], 8)),
            ("s", "M-16 -12L14 18", 5)]


def g_flag():
    return [("s", "M-24 36V-34", 9),
            ("f", rounded_d([(-20, -34), (30, -24), (18, -8), (30, 8), (-20, 4)], 5))]


def flag_frame():
    """The flag on its pole above the finished tent; the painted flag sits in the
    frame's window (240 x 150 at (22, 20))."""
    d = Doc(290, 420, "tent flag pole")
    d.add(thick("M16 410V10", light(ROAD), 10))
    d.add(circle(16, 10, 10, SUN, BARK, 3))
    d.add(rect(20, 18, 244, 154, 8, None, BARK, 5))
    return d


def flag_lineart():
    """Flag line art for the flood fill, at 1x: 240 x 150, pure black 6 px lines on
    transparent; the outer edge runs along the picture's border."""
    d = Doc(240, 150, "tent flag line art")
    k = "#000000"
    d.add(rect(3, 3, 234, 144, 0, None, k, 6))
    # a sun in the hoist and two waves across the fly
    d.add(circle(64, 75, 34, None, k, 6))
    d.add(circle(64, 75, 14, None, k, 6))
    d.add(path("M98 52Q132 30 166 52Q200 74 237 52", None, k, 6))
    d.add(path("M98 98Q132 76 166 98Q200 120 237 98", None, k, 6))
    d.add(path("M98 3V147", None, k, 6))
    return d


def tent_scene(d):
    define_flora(d)
    o = [sky(d), sun(510, 80, 32), cloud(160, 80, 0.8), hills_back(240, light(MEADOW), 40, 2)]
    o += pine_row(d, 258, 8, "pineB", 0.9)
    o.append(rect(0, 250, SW, 150, 0, MEADOW, None))
    o += pine_row(d, 282, 4, "pineA", 1.2, 20, 120) + pine_row(d, 286, 3, "pineC", 1.1, 500, 590)
    o.append(g(tent(d, 250, 190, TANGERINE, None), tr(300, 350)))
    # big blank flag to paint
    o += [path("M300 160V60", None, BARK, 6),
          path(rounded_d([(303, 60), (390, 72), (372, 96), (390, 120), (303, 122)], [3, 6, 6, 6, 3]), CREAM, BARK),
          circle(300, 56, 7, SUN, BARK, 3)]
    # poles and pegs on the grass, a mallet
    o += [g([path("M0 0L90 -20", None, BARK, 10), path("M0 0L90 -20", None, light(ROAD), 5)], tr(70, 370)),
          g([rect(-22, -12, 44, 24, 8, WOOD, BARK), path("M0 12V60", None, BARK, 10), path("M0 12V60", None, SAND, 5)],
            tr(520, 320, 1.0, -30))]
    for x in (470, 490, 510):
        o.append(path(rounded_d([(x - 5, 380), (x + 5, 380), (x, 396)], 2), light(ROAD), BARK, 3))
    o += [flower(120, 330, BERRY, 1.6), flower(460, 350, SUN, 1.6), flower(560, 380, PLUM, 1.6),
          flower(40, 340, CREAM, 1.6)]
    return o


def files():
    out = dict({"stations/tent/title.svg": card("tent", tent_scene)})
    out.update({DIR + "bg.svg": background(),
           DIR + "color_button.svg": colour_button(), DIR + "check.svg": check_mark(),
           DIR + "btn_fill.svg": round_button("tent fill tool", 128, LAKE, g_bucket()),
           DIR + "btn_brush.svg": round_button("tent brush tool", 128, PLUM, g_brush()),
           DIR + "btn_clear.svg": round_button("tent clear flag", 128, BERRY, g_clear()),
           DIR + "btn_apply.svg": round_button("tent flag onto the tent", 128, MEADOW, g_flag()),
           DIR + "btn_done.svg": round_button("tent flag done", 128, MEADOW, g_tick()),
           DIR + "flag_frame.svg": flag_frame(),
           "painting/flag.svg": flag_lineart()})
    for name in ORDER:
        col = COLORS[name]
        out[DIR + "%s/ground.svg" % name] = ground_sheet(col)
        out[DIR + "%s/pole.svg" % name] = pole(col)
        out[DIR + "%s/tent.svg" % name] = tent_body(col)
        out[DIR + "%s/package.svg" % name] = package(col)
        out[DIR + "%s/base.svg" % name] = base(col)
        out[DIR + "%s/blanket.svg" % name] = blanket(col)
    return out
