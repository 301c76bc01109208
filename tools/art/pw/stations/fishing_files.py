"""assets/art/stations/fishing/: the station's pictures.

  title.svg          600 x 400  the station's card

  bg.svg            1400 x 800  sky, far shore with pines, the lake with a sandy shore on the left
  dock.svg           360 x 160  the wooden dock Dad stands on
  rod.svg            220 x 220  Dad's rod, tip at the top right
  line.svg            10 x 100  one unit of fishing line (stretched)
  hook.svg            40 x 56   the float and hook at the line's end
  bucket.svg         120 x 120  the catch bucket
  penguin.svg        160 x 200  the penguin friend (front)
  medusa.svg         160 x 200  a friendly jellyfish
  chest.svg          120 x 100  the treasure chest
  octopus.svg        200 x 180  a round Plum octopus
  shark.svg          420 x 200  a goofy shark facing right
  ink.svg            400 x 300  an ink splash
  fish_<name>.svg    160 x 120  extra catalogue fish facing right (the rest come from the kit)
  btn_pause.svg      128 x 128  round pause button
  hud_panel.svg      220 x 90   the rounded plate behind the coins and the timer
  clock.svg           64 x 64   timer icon
  hand.svg           100 x 120  the tutorial hand
"""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..characters import member
from ..ui import round_button
from ..kit_slider_files import fish, fin, band, oval_d, CX, CY, W_F, H_F, _eye, _smile, _gloss


def fishing(d):
    define_flora(d)
    o = [sky(d), cloud(430, 70, 0.9), cloud(120, 50, 0.6), hills_back(170, light(MEADOW), 24, 3)]
    o += pine_row(d, 186, 12, "pineB", 0.75)
    grad = d.lin_grad([(0, light(LAKE)), (1, shade(LAKE))], 0, 180, 0, 400, "userSpaceOnUse")
    o.append(rect(0, 180, SW, 220, 0, grad, None))
    o.append(path("M0 182H600", None, light(SKY), 5))
    for (x, y, w) in [(120, 230, 70), (300, 260, 90), (480, 220, 60), (520, 300, 80), (200, 330, 60)]:
        o.append(path("M%s %sq%s -10 %s 0" % (f(x), f(y), f(w / 2), f(w)), None, CREAM, 4, opacity=0.7))
    # dock
    o += [path("M0 300L260 300L260 330L0 340Z", WOOD, BARK)]
    for x in (40, 120, 200, 250):
        o.append(rect(x - 6, 320, 12, 60, 3, shade(WOOD), BARK, 3))
    for x in (50, 100, 150, 200):
        o.append(line(x, 302, x, 332, shade(WOOD), 3))
    o.append(path("M4 306H256", None, light(WOOD), 4))
    # the boy fishing
    o.append(member(d, "boy", 150, 318, 0.62))
    # rod + line
    o += [path("M186 250Q300 120 400 150", None, BARK, 6), path("M186 250Q300 120 400 150", None, WOOD, 2.5),
          path("M400 150V268", None, BARK, 2), ellipse(400, 272, 9, 9, BERRY, BARK, 3),
          path("M391 272H409", None, CREAM, 3)]
    for r in (18, 32):
        o.append(ellipse(400, 282, r, r * 0.3, None, CREAM, 3, opacity=0.8))
    # a jumping fish
    o.append(g(icon_fish(SUN), tr(500, 250, 0.8, -30)))
    for (x, y, r) in [(470, 300, 6), (530, 296, 5), (500, 306, 4)]:
        o.append(circle(x, y, r, light(SKY), BARK, 2.5))
    # lily pads
    for (x, y) in [(320, 360), (560, 360)]:
        o.append(path("M%s %sA30 12 0 1 1 %s %sL%s %sZ" % (f(x + 30), f(y), f(x + 26), f(y - 6), f(x), f(y)),
                      mix(PINE, MEADOW, 0.5), BARK, 3))
    o.append(flower(322, 356, BERRY, 1.4))
    return o


def bg():
    d = Doc(1400, 800, "fishing lake")
    sky = d.lin_grad([(0, light(SKY)), (1, SKY)])
    water = d.lin_grad([(0, LAKE), (1, shade(LAKE))])
    d.add(rect(0, 0, 1400, 330, 0, sky, None))
    d.add(circle(1060, 200, 50, SUN, None, opacity=0.35), circle(1060, 200, 34, SUN, BARK))
    for cx, cy, s in [(260, 90, 1.0), (720, 60, 0.8), (980, 130, 0.7)]:
        d.add(g([ellipse(0, 0, 60, 24, CREAM, None), ellipse(-36, 6, 34, 18, CREAM, None),
                 ellipse(38, 6, 36, 18, CREAM, None)], tr(cx, cy, s)))
    # far shore with pines
    d.add(path("M0 300Q350 250 700 290T1400 280L1400 340L0 340Z", light(PINE), None))
    for x in range(380, 1400, 70):
        h = 60 + (x * 37) % 40
        d.add(path(rounded_d([(x, 320 - h), (x + 26, 318), (x - 26, 318)], 8), PINE, BARK, 3))
    d.add(rect(0, 320, 1400, 480, 0, water, None))
    # light ripples and bands
    for y, op in [(360, 0.35), (450, 0.25), (560, 0.2), (680, 0.15)]:
        for x in range(60 + (y % 90), 1400, 260):
            d.add(path("M%d %dq20 -8 40 0t40 0" % (x, y), None, light(LAKE), 4, opacity=op))
    d.add(rect(0, 740, 1400, 60, 0, shade(LAKE), None, opacity=0.5))
    # sandy lake floor plants
    for x in [120, 420, 760, 1080, 1320]:
        d.add(path("M%d 800q-14 -40 4 -80q10 40 -4 80z" % x, mix(PINE, MEADOW, 0.55), BARK, 3))
        d.add(path("M%d 800q14 -30 -2 -60q-12 30 2 60z" % (x + 18), MEADOW, BARK, 3))
    # the shore on the left where Dad stands
    d.add(path("M0 250Q160 240 300 300Q330 330 300 360L0 380Z", SAND, BARK))
    d.add(path("M0 300Q140 300 250 330L0 350Z", shade(SAND), None, opacity=0.6))
    d.add(path("M0 240Q120 226 220 262L0 270Z", MEADOW, None))
    return d


def dock():
    d = Doc(360, 160, "dock")
    d.add(shadow(180, 150, 160, 8))
    for x in [40, 150, 260, 330]:
        d.add(rect(x - 10, 40, 20, 112, 6, WOOD, BARK), rect(x + 2, 40, 6, 112, 3, shade(WOOD), None))
    d.add(rect(6, 24, 348, 34, 10, WOOD, BARK))
    d.add(rect(10, 28, 340, 8, 4, light(WOOD), None))
    for x in range(60, 350, 58):
        d.add(line(x, 26, x, 56, BARK, 3))
    return d


def rod():
    d = Doc(220, 220, "fishing rod")
    d.add(line(20, 200, 206, 14, BARK, 14), line(20, 200, 206, 14, WOOD, 6))
    d.add(line(20, 200, 70, 150, BARK, 18), line(20, 200, 70, 150, BERRY, 10))
    d.add(circle(62, 168, 16, ROAD, BARK), circle(62, 168, 6, CREAM, BARK, 3))
    return d


def line_unit():
    d = Doc(10, 100, "fishing line")
    d.add(rect(3, 0, 4, 100, 2, CREAM, None))
    return d


def hook():
    d = Doc(40, 56, "float and hook")
    d.add(path("M20 30v14q0 8 -8 8q-6 0 -6 -6", None, ROAD, 4))
    d.add(circle(20, 18, 14, BERRY, BARK))
    d.add(path("M6 18h28a14 14 0 0 1 -28 0z", CREAM, BARK, 3))
    d.add(ellipse(14, 11, 5, 3, CREAM, None, opacity=0.8))
    return d


def bucket():
    d = Doc(120, 120, "bucket")
    d.add(shadow(60, 112, 46, 6))
    d.add(path("M30 36Q60 -6 90 36", None, BARK, 6))
    d.add(path(rounded_d([(16, 40), (104, 40), (92, 108), (28, 108)], 8), LAKE, BARK))
    d.add(path(rounded_d([(70, 44), (100, 44), (90, 104), (66, 104)], 6), shade(LAKE), None))
    d.add(rect(12, 34, 96, 14, 7, light(LAKE), BARK))
    d.add(path("M40 70q10 -10 20 0t20 0", None, CREAM, 4, opacity=0.8))
    return d


def penguin():
    d = Doc(160, 200, "penguin")
    d.add(shadow(80, 192, 52, 8))
    d.add(ellipse(58, 186, 22, 10, TANGERINE, BARK), ellipse(102, 186, 22, 10, TANGERINE, BARK))
    d.add(ellipse(80, 110, 62, 78, mix(BARK, ROAD, 0.5), BARK))
    d.add(ellipse(80, 124, 44, 58, CREAM, BARK, 3))
    d.add(path("M20 100Q0 130 16 150", None, BARK, 16), path("M140 100Q160 130 144 150", None, BARK, 16))
    d.add(circle(62, 70, 9, CREAM, BARK, 3), circle(64, 71, 4.5, BARK, None),
          circle(98, 70, 9, CREAM, BARK, 3), circle(100, 71, 4.5, BARK, None))
    d.add(path(rounded_d([(68, 84), (92, 84), (80, 100)], 5), SUN, BARK, 3))
    d.add(ellipse(48, 90, 8, 5, mix(SKIN_LIGHT, BERRY, 0.45), None, opacity=0.8),
          ellipse(112, 90, 8, 5, mix(SKIN_LIGHT, BERRY, 0.45), None, opacity=0.8))
    d.add(ellipse(58, 50, 14, 7, CREAM, None, opacity=0.5))
    return d


def medusa():
    d = Doc(160, 200, "medusa")
    col = mix(PLUM, BERRY, 0.5)
    for i, x in enumerate([40, 62, 84, 106, 124]):
        d.add(path("M%d 96q-12 24 0 44t0 46" % x, None, BARK, 12), path("M%d 96q-12 24 0 44t0 46" % x,
              None, light(col), 5))
    d.add(path("M14 100C14 30 146 30 146 100Q130 112 114 100Q98 112 80 100Q62 112 46 100Q30 112 14 100Z",
               light(col), BARK))
    d.add(path("M96 48C126 56 138 74 140 96Q126 104 112 98C112 80 108 62 96 48Z", col, None, opacity=0.6))
    d.add(ellipse(56, 50, 18, 8, CREAM, None, opacity=0.75))
    d.add(_eye(62, 76, 8), _eye(98, 76, 8))
    d.add(path("M70 90Q80 98 90 90", None, BARK, 3))
    return d


def chest():
    d = Doc(120, 100, "chest")
    d.add(shadow(60, 94, 50, 6))
    d.add(rect(10, 44, 100, 48, 8, WOOD, BARK))
    d.add(path("M10 46Q10 10 60 10Q110 10 110 46Z", light(WOOD), BARK))
    d.add(rect(78, 46, 30, 44, 6, shade(WOOD), None))
    for x in [30, 90]:
        d.add(rect(x - 6, 12, 12, 80, 4, SUN, BARK, 3))
    d.add(rect(50, 40, 20, 22, 5, SUN, BARK, 3), circle(60, 50, 3, BARK, None))
    return d


def octopus():
    d = Doc(200, 180, "octopus")
    for x in [40, 70, 100, 130, 160]:
        d.add(path("M%d 110q-16 30 4 56" % x, None, BARK, 22), path("M%d 110q-16 30 4 56" % x, None, PLUM, 14))
        d.add(circle(x - 6, 136, 3, light(PLUM), None), circle(x - 4, 150, 3, light(PLUM), None))
    d.add(ellipse(100, 80, 72, 64, PLUM, BARK))
    d.add(path("M130 30C160 50 172 80 166 110Q150 126 130 124C146 96 146 60 130 30Z", shade(PLUM), None))
    d.add(ellipse(74, 40, 22, 10, CREAM, None, opacity=0.75))
    d.add(_eye(80, 82, 11), _eye(122, 82, 11))
    d.add(path("M90 104Q101 114 112 104", None, BARK, 3))
    d.add(ellipse(66, 100, 9, 5, light(BERRY), None, opacity=0.8), ellipse(136, 100, 9, 5, light(BERRY), None, opacity=0.8))
    return d


def shark():
    d = Doc(420, 200, "shark")
    body = smooth_closed_d([(30, 100), (120, 60), (280, 56), (400, 104), (280, 150), (120, 146)])
    clip = d.clip('<path d="%s"/>' % body)
    d.add(fin([(60, 100), (6, 40), (28, 100), (6, 160)], ROAD, 10))
    d.add(fin([(200, 62), (236, 8), (262, 64)], ROAD, 10))
    d.add(path(body, ROAD, None))
    d.add(g([path("M120 120Q260 116 400 104L400 200L100 200Z", CREAM, None),
             ellipse(240, 170, 170, 30, shade(ROAD), None, opacity=0.4)], extra=clip))
    d.add(path(body, None, BARK))
    d.add(fin([(220, 130), (200, 176), (252, 136)], shade(ROAD), 8))
    d.add(path("M300 120Q340 134 376 112", None, BARK, 4))
    for x in range(310, 372, 14):
        d.add(path(rounded_d([(x, 121), (x + 10, 121), (x + 5, 130)], 2), CREAM, BARK, 2))
    d.add(_eye(322, 88, 11))
    d.add(_gloss(200, 74, 26, 8))
    for x in [266, 280, 294]:
        d.add(path("M%d 92q-6 10 0 20" % x, None, shade(ROAD), 4))
    return d


def ink():
    d = Doc(400, 300, "ink splash")
    pts = []
    import math
    for i in range(14):
        a = i / 14 * math.tau
        r = 130 if i % 2 == 0 else 96
        pts.append((200 + math.cos(a) * r * 1.3, 150 + math.sin(a) * r * 0.95))
    d.add(path(smooth_closed_d(pts), mix(BARK, PLUM, 0.35), None))
    for x, y, r in [(40, 40, 18), (360, 60, 14), (50, 260, 12), (350, 250, 20), (200, 20, 10)]:
        d.add(circle(x, y, r, mix(BARK, PLUM, 0.35), None))
    d.add(ellipse(150, 100, 40, 14, light(PLUM), None, opacity=0.35))
    return d


def tuna():
    body = oval_d(CX + 6, CY, 62, 26, 0.1)
    return fish("tuna", body, LAKE,
                behind=[fin([(CX - 50, CY), (CX - 76, CY - 32), (CX - 66, CY), (CX - 76, CY + 32)], shade(LAKE), 8),
                        fin([(CX - 8, CY - 22), (CX + 10, CY - 42), (CX + 26, CY - 22)], SUN, 8)],
                on_body=[path("M%d %dQ%d %d %d %d" % (CX - 60, CY + 8, CX, CY + 18, CX + 70, CY + 4), None, CREAM, 14)],
                smile=(CX + 52, CY + 8, 7))


def starfish():
    d = Doc(W_F, H_F, "fish starfish")
    pts = star_pts(CX, CY, 54, 26)
    d.add(path(rounded_d(pts, 10), TANGERINE, BARK))
    for x, y in [(CX, CY - 30), (CX - 26, CY - 6), (CX + 26, CY - 6), (CX - 16, CY + 26), (CX + 16, CY + 26)]:
        d.add(circle(x, y, 4, light(TANGERINE), None))
    d.add(_eye(CX - 10, CY - 2, 7), _eye(CX + 10, CY - 2, 7), _smile(CX + 4, CY + 10, 6))
    return d


def sea_horse():
    d = Doc(W_F, H_F, "fish sea horse")
    body = "M96 20Q124 18 122 40Q120 54 104 54Q96 70 104 86Q112 110 86 112Q70 110 76 96Q86 96 88 86Q76 66 80 46Q76 30 96 20Z"
    d.add(fin([(84, 60), (62, 54), (66, 76)], light(SUN), 6))
    d.add(path(body, SUN, BARK))
    d.add(path("M120 36l20 -2l-2 10l-18 2z", SUN, BARK, 3))
    for y in [58, 68, 78]:
        d.add(path("M92 %dq6 3 12 0" % y, None, shade(SUN), 3))
    d.add(_eye(106, 34, 7))
    return d


def pause_button():
    parts = [("f", rounded_d([(-30, -34), (-8, -34), (-8, 34), (-30, 34)], 7)),
             ("f", rounded_d([(8, -34), (30, -34), (30, 34), (8, 34)], 7))]
    return round_button("btn_pause", 128, SUN, parts)


def hud_panel():
    d = Doc(220, 90, "hud panel")
    d.add(rect(4, 6, 212, 80, 36, shade(WOOD), None))
    d.add(rect(4, 2, 212, 78, 36, CREAM, BARK))
    d.add(rect(16, 10, 188, 14, 7, CREAM, None, opacity=0.8))
    return d


def clock():
    d = Doc(64, 64, "clock")
    d.add(circle(32, 34, 26, BERRY, BARK), circle(32, 34, 18, CREAM, BARK, 3))
    d.add(line(32, 34, 32, 22, BARK, 3), line(32, 34, 40, 38, BARK, 3))
    d.add(rect(26, 2, 12, 8, 3, BERRY, BARK, 3))
    return d


def hand():
    d = Doc(100, 120, "tutorial hand")
    d.add(rect(38, 6, 22, 60, 11, SKIN_LIGHT, BARK))
    d.add(path(rounded_d([(24, 50), (80, 44), (90, 96), (60, 116), (26, 104), (14, 70)], 14), SKIN_LIGHT, BARK))
    for x in [58, 70]:
        d.add(rect(x, 40, 18, 34, 9, SKIN_LIGHT, BARK, 3))
    d.add(rect(36, 104, 50, 14, 6, LAKE, BARK, 3))
    return d


def net(closed):
    d = Doc(120, 160, "net closed" if closed else "net open")
    d.add(line(60, 150, 60, 70, BARK, 14), line(60, 150, 60, 70, WOOD, 6))
    if closed:
        bag = "M30 40Q60 100 90 40Q80 86 60 96Q40 86 30 40Z"
        d.add(path(bag, light(ROAD), BARK, 3))
        d.add(ellipse(60, 40, 30, 12, None, BARK, 4))
        d.add(ellipse(60, 66, 10, 7, TANGERINE, BARK, 3))
    else:
        d.add(ellipse(60, 40, 44, 30, CREAM, None, opacity=0.25))
        for x in range(28, 96, 12):
            d.add(line(x, 14, x, 66, ROAD, 2))
        for y in range(20, 66, 10):
            d.add(line(18, y, 102, y, ROAD, 2))
        d.add(ellipse(60, 40, 44, 30, None, BARK, 5))
    return d


def files():
    out = {
        "bg.svg": bg(), "dock.svg": dock(), "rod.svg": rod(), "line.svg": line_unit(), "hook.svg": hook(),
        "bucket.svg": bucket(), "penguin.svg": penguin(), "medusa.svg": medusa(), "chest.svg": chest(),
        "octopus.svg": octopus(), "shark.svg": shark(), "ink.svg": ink(), "fish_tuna.svg": tuna(),
        "fish_starfish.svg": starfish(), "fish_sea_horse.svg": sea_horse(), "btn_pause.svg": pause_button(),
        "hud_panel.svg": hud_panel(), "clock.svg": clock(), "hand.svg": hand(),
        "net_open.svg": net(False), "net_closed.svg": net(True),
    }
    out = {"stations/fishing/" + k: v for k, v in out.items()}
    out["stations/fishing/title.svg"] = card("fishing", fishing)
    return out
