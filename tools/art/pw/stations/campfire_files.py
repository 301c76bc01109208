"""The campfire station's pictures (assets/art/stations/campfire/).

An evening clearing in the woods: a stone ring for the fire, sticks to gather,
logs to stack, a match to light it, sausages and marshmallows on skewers in
three states (raw, golden, burnt), plates for serving and the cooking bar.
"""
from ..cards import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..svg import *  # noqa: F401,F403
from ..props import define_flora, use
from ..ui import round_button

W, H = 1400, 800
DIR = "stations/campfire/"


def gloss(cx, cy, rx, ry, rot=-32):
    return ellipse(cx, cy, rx, ry, CREAM, None, opacity=0.8,
                   extra='transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)))


def thick(d, col, w):
    """A stroke-drawn thing: Bark underneath, the colour on top."""
    return [path(d, None, BARK, w + 2 * OW), path(d, None, col, w)]


# ---------------------------------------------------------------- background
def background():
    d = Doc(W, H, "campfire clearing at dusk")
    define_flora(d)
    sky = d.lin_grad([(0, deep(PLUM)), (0.55, PLUM), (1, mix(PLUM, TANGERINE, 0.55))], 0, 0, 0, 520,
                     "userSpaceOnUse")
    d.add(rect(0, 0, W, H, 0, sky, None))
    for (x, y, r) in [(90, 60, 3.5), (240, 130, 2.5), (380, 50, 4), (520, 110, 2.5), (700, 40, 3), (860, 120, 2.5),
                      (980, 60, 3.5), (1180, 150, 2.5), (1300, 70, 3), (160, 220, 2), (620, 200, 2), (1080, 230, 2)]:
        d.add(path(rounded_d(star_pts(x, y, r * 2.4, r * 0.9, 4), 0.8), CREAM, None))
    d.add(circle(1180, 110, 54, CREAM, None), circle(1204, 96, 48, deep(PLUM), None))
    d.add(path("M0 430Q240 340 520 420Q800 330 1080 410Q1250 360 1400 400V800H0Z", deep(PINE), None))
    for i in range(16):
        x = -30 + i * 95 + (i * 37) % 23
        d.add(use(["pineA", "pineB", "pineC"][i % 3], x, 470 + (i * 13) % 20, 1.15 + (i % 3) * 0.12))
    d.add(rect(0, 460, W, 340, 0, shade(PINE), None))
    d.add(path("M0 520Q700 470 1400 520V800H0Z", mix(PINE, MEADOW, 0.35), None))
    # the warm patch the fire lights
    d.add(ellipse(700, 640, 520, 150, TANGERINE, None, opacity=0.16))
    d.add(ellipse(700, 650, 330, 90, SUN, None, opacity=0.14))
    for (x, y, s) in [(120, 720, 1.0), (1290, 700, 1.2), (420, 760, 0.8), (1010, 770, 0.9)]:
        d.add(g([path("M-10 0Q-8 -18 -2 -26M0 0Q2 -20 8 -30M8 0Q12 -14 18 -20", None, light(PINE), 4)],
                tr(x, y, s)))
    return d


# ---------------------------------------------------------------- fire
def fire_pit():
    d = Doc(300, 130, "campfire stone ring")
    d.add(ellipse(150, 78, 128, 40, deep(SAND), None))
    d.add(ellipse(150, 74, 100, 28, mix(BARK, WOOD, 0.3), None))
    for k in range(14):
        a = math.radians(k * 360 / 14)
        x, y = 150 + math.cos(a) * 118, 76 + math.sin(a) * 38
        r = 17 if math.sin(a) > 0 else 14
        d.add(ellipse(x, y, r + 3, r * 0.72, light(ROAD), BARK, 3))
        d.add(ellipse(x - 3, y - 3, r * 0.5, r * 0.25, CREAM, None, opacity=0.5))
    return d


def flame(kind):
    d = Doc(220, 260, "campfire flame " + kind)
    if kind == "back":
        body = ("M110 6Q126 56 148 78Q156 52 174 38Q186 104 196 146Q212 212 166 244Q140 258 110 258"
                "Q80 258 54 244Q8 212 24 146Q34 104 46 38Q64 52 72 78Q94 56 110 6Z")
        d.add(path(body, TANGERINE, BARK))
        d.add(path("M72 60Q60 100 70 130", None, light(TANGERINE), 6))
        d.add(path("M160 150Q176 200 150 236", None, shade(TANGERINE), 8, opacity=0.7))
    else:
        body = "M110 70Q140 120 150 160Q166 214 130 246Q120 254 110 254Q100 254 90 246Q54 214 70 160Q80 120 110 70Z"
        d.add(path(body, SUN, None))
        d.add(path("M110 150Q126 186 124 214Q120 236 110 238Q100 236 96 214Q94 186 110 150Z", light(SUN), None))
    return d


def glow():
    d = Doc(400, 300, "campfire glow")
    for r, o in [(190, 0.12), (150, 0.14), (105, 0.16)]:
        d.add(ellipse(200, 150, r, r * 0.72, SUN, None, opacity=o))
    return d


def log(burnt=False):
    d = Doc(190, 56, "campfire log" + (" charred" if burnt else ""))
    col = mix(WOOD, BARK, 0.5) if burnt else WOOD
    d.add(shadow(95, 50, 80, 5))
    d.add(rect(10, 10, 160, 36, 18, col, BARK))
    d.add(path("M30 22H120M50 34H140", None, shade(col), 3))
    d.add(ellipse(166, 28, 15, 18, light(col) if not burnt else shade(col), BARK, 4))
    d.add(ellipse(166, 28, 6, 8, None, shade(WOOD), 3))
    return d


def stick():
    d = Doc(160, 70, "campfire stick")
    d.add(shadow(80, 60, 62, 5))
    d.add(thick("M16 48Q70 36 144 24", WOOD, 10))
    d.add(thick("M84 38Q96 20 112 14", WOOD, 7))
    d.add(path(rounded_d([(112, 14), (134, 4), (128, 24)], 6), MEADOW, BARK, 3))
    return d


def basket():
    d = Doc(240, 150, "campfire wood basket")
    d.add(shadow(120, 140, 100, 8))
    body = "M20 50H220L198 134Q196 140 188 140H52Q44 140 42 134Z"
    cl = d.clip('<path d="%s"/>' % body)
    d.add(path(body, WOOD, None))
    d.add(g([path("M120 40L240 40L240 150L150 150Z", shade(WOOD), None)] +
            [path("M20 %sH220" % f(y), None, shade(WOOD), 4) for y in (74, 98, 122)], extra=cl))
    d.add(path(body, None, BARK))
    d.add(rect(12, 40, 216, 20, 10, light(WOOD), BARK))
    d.add(path("M70 40Q120 -6 170 40", None, BARK, 12), path("M70 40Q120 -6 170 40", None, light(WOOD), 5))
    return d


def match():
    d = Doc(80, 200, "campfire long match")
    d.add(thick("M40 190V40", SAND, 12))
    d.add(ellipse(40, 34, 16, 22, BERRY, BARK))
    d.add(gloss(34, 24, 5, 3))
    return d


# ---------------------------------------------------------------- food
SAUSAGE = {"raw": mix(BERRY, CREAM, 0.45), "golden": mix(WOOD, BERRY, 0.35), "burnt": mix(BARK, WOOD, 0.25)}
MALLOW = {"raw": CREAM, "golden": mix(SUN, WOOD, 0.35), "burnt": mix(BARK, WOOD, 0.3)}


def sausage(state, cx=0, cy=0, s=1.0):
    col = SAUSAGE[state]
    out = [rect(cx - 42 * s, cy - 15 * s, 84 * s, 30 * s, 15 * s, col, BARK)]
    out.append(path("M%s %sQ%s %s %s %s" % (f(cx - 26 * s), f(cy + 8 * s), f(cx), f(cy + 12 * s), f(cx + 26 * s),
                                            f(cy + 8 * s)), None, shade(col), 4))
    if state == "golden":
        out += [path("M%s %sl8 -12M%s %sl8 -12M%s %sl8 -12" % (
            f(cx - 20 * s), f(cy + 6 * s), f(cx - 4 * s), f(cy + 6 * s), f(cx + 12 * s), f(cy + 6 * s)),
            None, deep(col), 4)]
    if state != "burnt":
        out.append(gloss(cx - 22 * s, cy - 7 * s, 9 * s, 4 * s))
    else:
        out.append(path("M%s %sq6 -10 0 -20M%s %sq6 -10 0 -20" % (f(cx - 10 * s), f(cy - 20 * s), f(cx + 12 * s),
                                                               f(cy - 22 * s)), None, light(ROAD), 4, opacity=0.8))
    return out


def marshmallow(state, cx=0, cy=0, s=1.0):
    col = MALLOW[state]
    out = [rect(cx - 22 * s, cy - 22 * s, 44 * s, 44 * s, 13 * s, col, BARK)]
    out.append(path("M%s %sH%s" % (f(cx - 14 * s), f(cy + 12 * s), f(cx + 14 * s)), None,
                    shade(col) if state != "raw" else shade(CREAM), 4))
    if state == "golden":
        out.append(rect(cx - 22 * s, cy - 22 * s, 44 * s, 14 * s, 10 * s, deep(col), None, opacity=0.45))
    if state != "burnt":
        out.append(gloss(cx - 9 * s, cy - 11 * s, 6 * s, 3 * s))
    return out


def food(kind, state):
    d = Doc(110, 70, "campfire %s %s" % (kind, state))
    d.add(shadow(55, 62, 40, 5))
    d.add((sausage if kind == "sausage" else marshmallow)(state, 55, 35))
    return d


def skewer(kind=None, state="raw"):
    d = Doc(260, 70, "campfire skewer" + ("" if not kind else " with %s %s" % (kind, state)))
    d.add(thick("M248 52L40 30", SAND, 7))
    d.add(path("M40 30L10 27", None, BARK, 5))
    if kind == "sausage":
        d.add(g(sausage(state, 0, 0, 0.95), tr(64, 32, 1.0, 6)))
    elif kind == "marshmallow":
        d.add(g(marshmallow(state, 0, 0, 0.95), tr(58, 31, 1.0, 6)))
        d.add(g(marshmallow(state, 0, 0, 0.8), tr(108, 36, 1.0, 6)))
    return d


def plate(kind=None, state="golden"):
    d = Doc(170, 80, "campfire plate" + ("" if not kind else " with " + kind))
    d.add(shadow(85, 70, 74, 6))
    d.add(ellipse(85, 50, 76, 22, shade(CREAM), BARK))
    d.add(ellipse(85, 46, 76, 22, CREAM, BARK))
    d.add(ellipse(85, 46, 50, 13, None, shade(CREAM), 3))
    if kind == "sausage":
        d.add(g(sausage(state, 0, 0, 0.9), tr(85, 36, 1.0, -4)))
    elif kind == "marshmallow":
        d.add(g(marshmallow(state, 0, 0, 0.8), tr(66, 34)), g(marshmallow(state, 0, 0, 0.8), tr(106, 36)))
    return d


def pack(kind):
    d = Doc(150, 120, "campfire %s pack" % kind)
    d.add(shadow(75, 112, 60, 6))
    col = BERRY if kind == "sausage" else LAKE
    d.add(rect(14, 18, 122, 90, 16, col, BARK))
    d.add(rect(14, 18, 122, 22, 10, light(col), BARK, 3))
    d.add(rect(36, 50, 78, 46, 12, CREAM, BARK, 3))
    d.add(g((sausage if kind == "sausage" else marshmallow)("raw", 0, 0, 0.55), tr(75, 73)))
    return d


# ---------------------------------------------------------------- cooking bar
def bar_frame():
    d = Doc(520, 90, "campfire cooking bar")
    d.add(rect(6, 14, 508, 64, 32, shade(WOOD), BARK))
    d.add(rect(18, 24, 484, 44, 22, deep(WOOD), None))
    return d


def bar_marks():
    """Drawn over the fill: the golden half of the bar and the burnt end."""
    d = Doc(520, 90, "campfire cooking bar marks")
    d.add(rect(262, 24, 218, 44, 0, MEADOW, None, opacity=0.35))
    d.add(path("M262 18V74", None, BARK, 8), path("M262 18V74", None, CREAM, 4))
    d.add(path("M480 18V74", None, BARK, 8), path("M480 18V74", None, BERRY, 4))
    d.add(rect(6, 14, 508, 64, 32, None, BARK))
    return d


def bar_fill():
    d = Doc(520, 90, "campfire cooking bar fill")
    d.add(rect(18, 24, 484, 44, 22, TANGERINE, None))
    d.add(rect(18, 24, 484, 16, 8, light(TANGERINE), None, opacity=0.8))
    return d


def bar_icon():
    d = Doc(110, 110, "campfire cooking bar icon")
    d.add(circle(55, 55, 46, SUN, BARK))
    d.add(path("M55 20Q80 46 76 68Q72 88 55 90Q38 88 34 68Q30 46 55 20Z", TANGERINE, BARK, 3))
    d.add(path("M55 50Q66 64 64 76Q60 84 55 84Q50 84 46 76Q44 64 55 50Z", light(SUN), None))
    return d


def campfire_scene(d):
    define_flora(d)
    night = d.lin_grad([(0, deep(PLUM)), (0.6, PLUM), (1, mix(PLUM, TANGERINE, 0.5))], 0, 0, 0, 300,
                       "userSpaceOnUse")
    o = [rect(0, 0, SW, SH, 0, night, None)]
    for (x, y, r) in [(60, 40, 3), (140, 90, 2.5), (230, 30, 3.5), (330, 70, 2.5), (420, 30, 3), (560, 120, 2.5),
                      (40, 150, 2), (250, 130, 2), (380, 150, 2), (520, 60, 2)]:
        o.append(path(rounded_d(star_pts(x, y, r * 2.4, r * 0.9, 4), 0.8), CREAM, None))
    o += [circle(500, 76, 36, CREAM, None), circle(516, 66, 32, deep(PLUM), None)]
    o += [hills_back(250, deep(PINE), 30, 3)]
    o += [g(pine_row(d, 270, 10, "pineB", 1.0), extra='opacity="0.9"')]
    o.append(rect(0, 266, SW, 134, 0, shade(PINE), None))
    o.append(ellipse(300, 350, 260, 60, TANGERINE, None, opacity=0.22))
    o.append(ellipse(300, 350, 160, 36, SUN, None, opacity=0.2))
    o.append(g(tent(d, 150, 120, LAKE, SUN), tr(110, 300)))
    o += [g([rect(-50, -14, 100, 28, 14, WOOD, BARK), circle(44, 0, 11, SAND, BARK, 3),
             line(-36, -4, 20, -4, shade(WOOD), 3)], tr(150, 370, 1.0, -6)),
          g([rect(-50, -14, 100, 28, 14, WOOD, BARK), circle(44, 0, 11, SAND, BARK, 3),
             line(-36, -4, 20, -4, shade(WOOD), 3)], tr(470, 368, 1.0, 6))]
    o.append(g(campfire(1.6), tr(300, 350)))
    # pot on a tripod
    o += [path("M250 350L300 190L350 350", None, BARK, 9), path("M250 350L300 190L350 350", None, WOOD, 4),
          path("M300 194V226", None, BARK, 3),
          path("M270 226H330L322 262Q300 274 278 262Z", ROAD, BARK), ellipse(300, 226, 30, 7, deep(ROAD), BARK, 3),
          path("M288 214q4 -8 0 -16M304 210q4 -8 0 -16M316 214q4 -8 0 -16", None, CREAM, 3, opacity=0.7)]
    # marshmallow stick
    o += [path("M560 300L420 250", None, BARK, 7), path("M560 300L420 250", None, SAND, 3),
          rect(404, 238, 22, 18, 7, CREAM, BARK, 3)]
    return o


def files():
    out = dict({"stations/campfire/title.svg": card("campfire", campfire_scene)})
    out.update({DIR + "bg.svg": background(),
           DIR + "fire_pit.svg": fire_pit(), DIR + "flame_back.svg": flame("back"),
           DIR + "flame_front.svg": flame("front"), DIR + "glow.svg": glow(),
           DIR + "log.svg": log(), DIR + "stick.svg": stick(), DIR + "basket.svg": basket(),
           DIR + "match.svg": match(), DIR + "skewer.svg": skewer(),
           DIR + "plate.svg": plate(), DIR + "pack_sausage.svg": pack("sausage"),
           DIR + "pack_marshmallow.svg": pack("marshmallow"),
           DIR + "bar_frame.svg": bar_frame(), DIR + "bar_fill.svg": bar_fill(), DIR + "bar_marks.svg": bar_marks(), DIR + "bar_icon.svg": bar_icon()})
    for kind in ("sausage", "marshmallow"):
        for state in ("raw", "golden", "burnt"):
            out[DIR + "%s_%s.svg" % (kind, state)] = food(kind, state)
            out[DIR + "skewer_%s_%s.svg" % (kind, state)] = skewer(kind, state)
        out[DIR + "plate_%s.svg" % kind] = plate(kind)
    return out
