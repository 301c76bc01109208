"""assets/art/stations/<name>/title.svg: one 600 x 400 picture per station,
a rounded card showing what the station is about."""
import math

from .svg import *  # noqa: F401,F403
from .icons import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .characters import member

SW, SH = 600, 400


def card(name, scene_fn):
    d = Doc(SW, SH, "station %s" % name)
    inner = '<rect x="8" y="8" width="584" height="384" rx="30"/>'
    cl = d.clip(inner)
    body = scene_fn(d)
    d.add(shadow(300, 392, 270, 8, 0.0))
    d.add(g(body, extra=cl))
    d.add(rect(14, 14, 572, 372, 25, None, CREAM, 4, opacity=0.7))
    d.add(rect(8, 8, 584, 384, 30, None, BARK, 6))
    return d


def sky(d, top=SKY, bottom=None, y1=400):
    grad = d.lin_grad([(0, top), (1, bottom or light(SKY))], 0, 0, 0, y1, "userSpaceOnUse")
    return rect(0, 0, SW, SH, 0, grad, None)


def sun(x, y, r=34):
    out = []
    for k in range(10):
        a = k * 36
        p1, p2 = arc_pt(x, y, r + 10, a), arc_pt(x, y, r + 22, a)
        out.append(line(p1[0], p1[1], p2[0], p2[1], SUN, 8))
    out += [circle(x, y, r, SUN, TANGERINE, 4), circle(x - r * 0.35, y - r * 0.35, r * 0.25, light(SUN), None)]
    return g(out)


def hills_back(y, col, amp=30, n=3, phase=0):
    pts = "M0 %s" % f(y)
    seg = SW / n
    for i in range(n):
        x0 = i * seg
        pts += "Q%s %s %s %s" % (f(x0 + seg / 2), f(y - amp * (1 if (i + phase) % 2 == 0 else 0.4)),
                                 f(x0 + seg), f(y))
    return path(pts + "V400H0Z", col, None)


def pine_row(d, y, count, col_id, s=1.0, x0=-20, x1=620, jitter=0):
    out = []
    for i in range(count):
        x = x0 + (x1 - x0) * i / max(1, count - 1) + (jitter * ((i * 37) % 7 - 3))
        out.append(use(col_id, x, y + ((i * 13) % 5) * 2, s * (0.9 + ((i * 7) % 3) * 0.08)))
    return out


def wall_room(d, wall, floor_col, floor_y=300):
    return [rect(0, 0, SW, SH, 0, wall, None),
            rect(0, floor_y, SW, SH - floor_y, 0, floor_col, None),
            path("M0 %sH600" % f(floor_y), None, BARK, 4),
            rect(0, floor_y - 14, SW, 14, 0, light(WOOD), BARK, 3)] + [
        line(x, floor_y + 4, x - 40, 400, shade(floor_col), 3) for x in range(60, 680, 90)]


def window_view(d, x, y, w, h):
    cl = d.clip('<rect x="%s" y="%s" width="%s" height="%s" rx="10"/>' % (f(x), f(y), f(w), f(h)))
    return [rect(x - 8, y - 8, w + 16, h + 16, 14, CREAM, BARK),
            g([rect(x, y, w, h, 0, SKY, None), hills_back(y + h * 0.75, MEADOW, 20, 2),
               cloud(x + w * 0.3, y + h * 0.3, 0.5, CREAM, False),
               use("pineA", x + w * 0.75, y + h, 0.6), use("pineC", x + w * 0.55, y + h + 4, 0.45)], extra=cl),
            rect(x, y, w, h, 10, None, BARK, 4),
            path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y), f(y + h), f(x), f(y + h / 2), f(x + w)), None, CREAM, 6),
            path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y), f(y + h), f(x), f(y + h / 2), f(x + w)), None, BARK, 1.5)]


# ---------------------------------------------------------------- scenes
def packing(d):
    define_flora(d)
    o = wall_room(d, light(SAND), WOOD)
    o += window_view(d, 56, 60, 150, 130)
    # a picture frame
    o += [rect(440, 56, 100, 80, 8, SUN, BARK), rect(452, 68, 76, 56, 4, SKY, BARK, 3),
          path("M452 114L476 92L496 108L508 98L528 114V124H452Z", MEADOW, BARK, 3), circle(510, 82, 7, CREAM, None)]
    # open suitcase
    cx, by = 300, 340
    o.append(shadow(cx, by + 4, 170, 12))
    o.append(path(rounded_d([(cx - 166, by - 262), (cx + 166, by - 262), (cx + 152, by - 112),
                             (cx - 152, by - 112)], 20), shade(TANGERINE), BARK))
    o.append(path(rounded_d([(cx - 148, by - 246), (cx + 148, by - 246), (cx + 136, by - 124),
                             (cx - 136, by - 124)], 12), deep(TANGERINE), BARK, 3))
    o.append(path("M%s %sH%s" % (f(cx - 130), f(by - 200), f(cx + 130)), None, shade(deep(TANGERINE)), 5))
    for sgn in (-1, 1):
        o.append(rect(cx + sgn * 90 - 14, by - 262, 28, 20, 6, SAND, BARK, 3))
    o.append(rect(cx - 160, by - 110, 320, 110, 20, TANGERINE, BARK))
    o.append(path("M%s %sH%s" % (f(cx - 146), f(by - 96), f(cx + 146)), None, light(TANGERINE), 6))
    o.append(rect(cx - 150, by - 126, 300, 30, 12, deep(TANGERINE), BARK, 3))
    # clothes peeking out
    o.append(g(icon_shirt(LAKE), tr(cx - 80, by - 136, 0.9)))
    o.append(g(icon_shirt(BERRY), tr(cx + 10, by - 140, 0.8, 14)))
    o.append(rect(cx + 60, by - 160, 60, 44, 14, SUN, BARK))
    o.append(path("M%s %sH%s" % (f(cx + 66), f(by - 140), f(cx + 114)), None, shade(SUN), 4))
    for sgn in (-1, 1):
        o.append(rect(cx + sgn * 90 - 14, by - 110, 28, 110, 0, SAND, BARK, 3))
    o.append(rect(cx - 24, by - 96, 48, 16, 8, SUN, BARK, 3))
    # teddy
    tx, ty = 520, 330
    o += [shadow(tx, ty + 4, 44, 8),
          ellipse(tx, ty - 32, 34, 36, WOOD, BARK), ellipse(tx, ty - 26, 18, 20, SAND, None),
          circle(tx - 30, ty - 4, 14, WOOD, BARK), circle(tx + 30, ty - 4, 14, WOOD, BARK),
          circle(tx - 26, ty - 94, 12, WOOD, BARK), circle(tx + 26, ty - 94, 12, WOOD, BARK),
          circle(tx - 26, ty - 94, 5, SAND, None), circle(tx + 26, ty - 94, 5, SAND, None),
          circle(tx, ty - 76, 30, WOOD, BARK), ellipse(tx, ty - 66, 13, 10, SAND, BARK, 3),
          circle(tx, ty - 70, 4, BARK, None), circle(tx - 11, ty - 82, 4, BARK, None),
          circle(tx + 11, ty - 82, 4, BARK, None),
          path("M%s %sl14 10l-14 10z" % (f(tx - 2), f(ty - 54)), BERRY, BARK, 3),
          path("M%s %sl-14 10l14 10z" % (f(tx + 2), f(ty - 54)), BERRY, BARK, 3)]
    # sunglasses + socks on the floor
    o += [g([circle(-14, 0, 13, deep(LAKE), BARK, 3), circle(14, 0, 13, deep(LAKE), BARK, 3),
             path("M-2 -2Q0 -6 2 -2", None, BARK, 3), path("M-20 -4l6 -4M8 -4l6 -4", None, CREAM, 3)],
            tr(84, 356, 1.1, -8)),
          g([path("M0 0V30Q0 40 12 40H26", None, BARK, 18), path("M0 0V30Q0 40 12 40H26", None, LAKE, 10),
             path("M-5 6H5", None, CREAM, 4)], tr(160, 318, 0.9, 10))]
    return o


def dressup(d):
    define_flora(d)
    o = wall_room(d, light(PLUM), WOOD)
    # wardrobe
    x0, y0, w, h = 40, 40, 270, 270
    o += [shadow(x0 + w / 2, y0 + h, w * 0.55, 10),
          rect(x0, y0, w, h, 18, WOOD, BARK), path("M%s %sH%s" % (f(x0 + 16), f(y0 + 12), f(x0 + w - 16)), None,
                                                   light(WOOD), 6),
          rect(x0 + 18, y0 + 26, w - 36, h - 50, 10, deep(WOOD), BARK, 3),
          path("M%s %sH%s" % (f(x0 + 24), f(y0 + 54), f(x0 + w - 24)), None, light(ROAD), 6),
          path("M%s %sH%s" % (f(x0 + 24), f(y0 + 54), f(x0 + w - 24)), None, BARK, 2)]
    for i, col in enumerate([BERRY, SUN, LAKE, MEADOW, TANGERINE]):
        x = x0 + 50 + i * 42
        o.append(path("M%s %sq0 -8 6 -8q6 0 6 6l-6 6" % (f(x - 6), f(y0 + 62)), None, BARK, 3))
        o.append(g(icon_shirt(col), tr(x, y0 + 112 + (i % 2) * 6, 0.62)))
    for sgn in (-1, 1):
        o.append(rect(x0 + w / 2 + sgn * 26 - 10, y0 + h - 16, 20, 10, 4, SUN, BARK, 3))
    # mirror
    mx, my = 540, 150
    o += [ellipse(mx, my, 42, 70, SUN, BARK), ellipse(mx, my, 32, 60, light(SKY), BARK, 3),
          path("M%s %sL%s %s" % (f(mx - 16), f(my - 20), f(mx + 4), f(my - 44)), None, CREAM, 6),
          path("M%s %sL%s %s" % (f(mx - 10), f(my + 4), f(mx + 16), f(my - 26)), None, CREAM, 4)]
    # the girl trying on clothes
    o.append(member(d, "girl", 420, 388, 1.05))
    # hat on a hook
    o += [path("M526 348Q556 300 586 348Z", BERRY, BARK), ellipse(556, 348, 44, 9, shade(BERRY), BARK),
          path("M532 338Q556 330 580 338", None, SUN, 6)]
    return o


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


def artschool(d):
    o = wall_room(d, light(SUN), WOOD)
    # framed drawings on the wall
    for (x, y, w, h, col) in [(40, 50, 110, 80, LAKE), (170, 40, 80, 100, BERRY), (480, 50, 90, 70, MEADOW)]:
        o += [rect(x, y, w, h, 8, WOOD, BARK), rect(x + 9, y + 9, w - 18, h - 18, 4, CREAM, BARK, 3)]
    o += [circle(95, 90, 16, SUN, BARK, 3), path("M66 116Q95 96 124 116", None, MEADOW, 6),
          path(rounded_d(star_pts(210, 90, 24, 11), 3), SUN, BARK, 3),
          path("M506 100C510 80 540 80 544 100", None, PLUM, 6), circle(525, 82, 6, BERRY, None)]
    # easel with a mandala
    ex, ey = 330, 330
    o += [shadow(ex, ey + 4, 90, 10), path("M%s %sL%s %sL%s %sM%s %sV%s" % (
        f(ex - 70), f(ey), f(ex), f(ey - 260), f(ex + 70), f(ey), f(ex), f(ey - 260), f(ey + 6)), None, BARK, 14),
          path("M%s %sL%s %sL%s %sM%s %sV%s" % (f(ex - 70), f(ey), f(ex), f(ey - 260), f(ex + 70), f(ey), f(ex),
                                                f(ey - 260), f(ey + 6)), None, WOOD, 7),
          rect(ex - 96, ey - 236, 192, 176, 8, CREAM, BARK)]
    mx, my = ex, ey - 148
    petal_cols = [BERRY, SUN, LAKE, MEADOW, PLUM, TANGERINE, BERRY, SUN]
    o.append(circle(mx, my, 76, light(SKY), BARK, 3))
    for k in range(8):
        a = k * 45
        px, py = arc_pt(mx, my, 44, a)
        o.append(ellipse(px, py, 28, 15, petal_cols[k], BARK, 3,
                         extra='transform="rotate(%s %s %s)"' % (f(a), f(px), f(py))))
    o += [circle(mx, my, 22, SUN, BARK, 3), circle(mx, my, 9, BERRY, BARK, 3),
          rect(ex - 104, ey - 66, 208, 14, 5, WOOD, BARK, 3)]
    # paint pots, brushes, palette
    for i, col in enumerate([BERRY, SUN, LAKE, MEADOW]):
        x = 70 + i * 46
        o += [shadow(x, 368, 22, 5), rect(x - 18, 330, 36, 38, 8, CREAM, BARK),
              ellipse(x, 332, 16, 6, col, BARK, 3), path("M%s 344H%s" % (f(x - 14), f(x + 14)), None, col, 6)]
    o += [shadow(520, 372, 34, 6), rect(494, 306, 52, 64, 10, light(LAKE), BARK)]
    for i, (dx, col) in enumerate([(-14, BERRY), (0, SUN), (14, PLUM)]):
        o += [path("M%s 310L%s 240" % (f(520 + dx), f(520 + dx * 2)), None, BARK, 10),
              path("M%s 310L%s 240" % (f(520 + dx), f(520 + dx * 2)), None, WOOD, 5),
              circle(520 + dx * 2, 236, 7, col, BARK, 3)]
    o.append(g(icon_palette(), tr(450, 350, 0.9, -10)))
    return o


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


def doctor(d):
    o = [rect(0, 0, SW, SH, 0, CREAM, None), rect(0, 190, SW, 120, 0, light(LAKE), None),
         path("M0 190H600", None, BARK, 3)] + wall_room(d, None, light(SAND))[1:]
    # green cross sign + chart
    o.append(g(icon_medical(MEADOW), tr(110, 100, 1.0)))
    o += [rect(440, 40, 110, 140, 10, SUN, BARK), rect(452, 52, 86, 116, 5, CREAM, BARK, 3)]
    for i in range(4):
        o.append(line(464, 74 + i * 24, 526 - (i % 2) * 20, 74 + i * 24, light(ROAD), 5))
    o.append(path("M480 42h30v12h-30z", ROAD, BARK, 3))
    # exam bed
    o += [shadow(300, 338, 170, 10), rect(140, 238, 320, 42, 16, light(LAKE), BARK),
          rect(134, 226, 332, 24, 12, CREAM, BARK), rect(400, 206, 70, 26, 12, CREAM, BARK)]
    for x in (160, 440):
        o.append(rect(x - 7, 278, 14, 56, 4, light(ROAD), BARK, 3))
    # the boy sitting, a plaster on his knee
    o.append(member(d, "boy", 290, 300, 0.78))
    o.append(g([rect(-12, -5, 24, 10, 5, SAND, BARK, 2.5), circle(-3, 0, 1.5, shade(SAND), None),
                circle(3, 0, 1.5, shade(SAND), None)], tr(279, 268, 1.1, -20)))
    # first aid kit + teddy with a bandage
    o += [shadow(520, 372, 50, 8), rect(470, 300, 100, 70, 14, MEADOW, BARK), path("M500 300V288H540V300", None, BARK, 6),
          g([path(rounded_d([(-8, -20), (8, -20), (8, -8), (20, -8), (20, 8), (8, 8), (8, 20), (-8, 20), (-8, 8),
                             (-20, 8), (-20, -8), (-8, -8)], 3), CREAM, BARK, 3)], tr(520, 336))]
    tx, ty = 80, 370
    o += [shadow(tx, ty + 4, 40, 7), ellipse(tx, ty - 28, 30, 32, WOOD, BARK), circle(tx - 26, ty - 2, 12, WOOD, BARK),
          circle(tx + 26, ty - 2, 12, WOOD, BARK), circle(tx - 22, ty - 84, 11, WOOD, BARK),
          circle(tx + 22, ty - 84, 11, WOOD, BARK), circle(tx, ty - 68, 27, WOOD, BARK),
          ellipse(tx, ty - 59, 12, 9, SAND, BARK, 3), circle(tx, ty - 62, 3.5, BARK, None),
          circle(tx - 10, ty - 73, 3.5, BARK, None), circle(tx + 10, ty - 73, 3.5, BARK, None),
          path("M%s %sL%s %s" % (f(tx - 28), f(ty - 84), f(tx + 28), f(ty - 70)), None, BARK, 12),
          path("M%s %sL%s %s" % (f(tx - 28), f(ty - 84), f(tx + 28), f(ty - 70)), None, CREAM, 6)]
    return o


def packhome(d):
    define_flora(d)
    dusk = d.lin_grad([(0, light(PLUM)), (0.55, light(BERRY)), (1, light(SUN))], 0, 0, 0, 300, "userSpaceOnUse")
    o = [rect(0, 0, SW, SH, 0, dusk, None), circle(450, 230, 60, light(SUN), None), circle(450, 230, 44, SUN, None),
         cloud(140, 90, 0.8, CREAM, False), hills_back(260, mix(PINE, PLUM, 0.3), 40, 2)]
    o += pine_row(d, 276, 9, "pineB", 0.9)
    o.append(rect(0, 270, SW, 130, 0, shade(MEADOW), None))
    o.append(rect(0, 310, SW, 90, 0, ROAD, None))
    o.append(path("M0 310H600", None, BARK, 4))
    for x in range(20, 620, 90):
        o.append(rect(x, 352, 46, 8, 4, CREAM, None))
    o.append(g([car_side(BERRY, 1.3, luggage=True)], tr(260, 372)))
    # suitcases waiting to go on top
    o += [g(icon_suitcase(LAKE), tr(470, 330, 0.95)), g(icon_suitcase(TANGERINE), tr(540, 345, 0.75))]
    return o


SCENES = {"packing": packing, "dressup": dressup, "carwash": carwash, "tent": tent_scene, "fishing": fishing,
          "artschool": artschool, "campfire": campfire_scene, "doctor": doctor, "packhome": packhome}


def files():
    return {"stations/%s/title.svg" % k: card(k, fn) for k, fn in SCENES.items()}
