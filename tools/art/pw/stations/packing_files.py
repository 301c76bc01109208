"""assets/art/stations/packing/: the two packing rooms, the three containers
(a back drawn behind the packed items and a front drawn over them) and the
luggage.  Items are drawn centred on their canvas.

The title card (title.svg) is the one every station has."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


def doc(w, h, title, items):
    d = Doc(w, h, title)
    d.add(items(d) if callable(items) else items)
    return d


# ---------------------------------------------------------------- rooms
def home_room(d):
    o = [rect(0, 0, 800, 1400, 0, light(SKY), None)]
    for y in range(40, 620, 90):
        for x in range(40 + (y // 90) % 2 * 45, 800, 90):
            o.append(circle(x, y, 6, CREAM, None, opacity=0.7))
    o.append(rect(0, 620, 800, 780, 0, WOOD, None))
    for y in (700, 800, 920, 1060, 1230):
        o.append(path("M0 %dH800" % y, None, shade(WOOD), 3))
    o.append(rect(0, 608, 800, 24, 0, light(WOOD), BARK))
    # window with the road and the sun
    o.append(rect(80, 130, 240, 240, 26, SKY, BARK))
    o.append(circle(260, 190, 30, SUN, None))
    o.append(path("M80 320Q200 280 320 320V370H80Z", MEADOW, None))
    o.append(path("M80 130H320M200 130V370M80 250H320", None, BARK, 8))
    o.append(rect(80, 130, 240, 240, 26, None, BARK, 8))
    # a shelf with a plant and a picture of the family car
    o.append(rect(470, 300, 260, 20, 8, WOOD, BARK))
    o.append(rect(500, 240, 56, 60, 10, BERRY, BARK))
    o.append(path("M528 240Q500 190 520 170M528 240Q556 190 544 168", None, PINE, 6))
    o.append(rect(600, 190, 110, 110, 10, CREAM, BARK))
    o.append(rect(616, 236, 78, 34, 12, BERRY, BARK, 3))
    for x in (632, 678):
        o.append(circle(x, 272, 9, BARK, None))
    # the children's bed against the wall, and a lamp beside it
    o.append(shadow(600, 628, 190, 10))
    o.append(rect(410, 420, 40, 210, 14, WOOD, BARK))
    o.append(rect(440, 520, 320, 80, 18, CREAM, BARK))
    o.append(rect(440, 548, 320, 64, 16, LAKE, BARK))
    for x in (500, 580, 660, 740):
        o.append(circle(x, 580, 8, light(LAKE), None))
    o.append(rect(462, 500, 90, 40, 18, CREAM, BARK))
    o.append(rect(750, 470, 36, 160, 12, WOOD, BARK))
    o.append(rect(90, 520, 70, 100, 10, WOOD, BARK))
    o.append(path("M125 520V470", None, BARK, 6))
    o.append(path(rounded_d([(95, 470), (155, 470), (140, 420), (110, 420)], 8), SUN, BARK))
    # a rug under the luggage
    o.append(ellipse(400, 1190, 380, 140, light(TANGERINE), BARK))
    o.append(ellipse(400, 1190, 330, 108, None, CREAM, 6))
    return o


def lodge_room(d):
    o = [rect(0, 0, 800, 1400, 0, WOOD, None)]
    for y in range(0, 610, 70):
        o.append(rect(0, y + 4, 800, 62, 20, light(WOOD), None, opacity=0.55))
        o.append(path("M0 %dH800" % (y + 68), None, shade(WOOD), 4))
    o.append(rect(0, 620, 800, 780, 0, SAND, None))
    for y in (700, 800, 920, 1060, 1230):
        o.append(path("M0 %dH800" % y, None, shade(SAND), 3))
    o.append(rect(0, 608, 800, 24, 0, shade(WOOD), BARK))
    # a big window onto the lake and the pines
    o.append(rect(440, 120, 300, 260, 26, SKY, BARK))
    o.append(rect(440, 290, 300, 90, 0, LAKE, None))
    for x in (470, 540, 620, 690):
        o.append(path(rounded_d([(x, 300), (x + 28, 210), (x + 56, 300)], 8), PINE, None))
    o.append(path("M440 250H740M590 120V380", None, BARK, 8))
    o.append(rect(440, 120, 300, 260, 26, None, BARK, 8))
    # antlers-free trophy: a fish plaque, and a lamp
    o.append(rect(90, 170, 200, 110, 24, shade(WOOD), BARK))
    o.append(path("M130 225Q180 180 230 225Q180 270 130 225ZM230 225L260 200V250Z", LAKE, BARK, 3))
    o.append(circle(150, 220, 5, BARK, None))
    o.append(ellipse(400, 1190, 380, 140, light(PINE), BARK))
    o.append(ellipse(400, 1190, 330, 108, None, CREAM, 6))
    return o


# ---------------------------------------------------------------- containers (260 x 240)
def suitcase_back(d):
    return [shadow(130, 228, 118, 12),
            rect(20, 10, 220, 120, 22, shade(BERRY), BARK),  # the open lid
            rect(36, 24, 188, 92, 14, deep(BERRY), None),
            rect(16, 110, 228, 118, 20, shade(BERRY), BARK)]


def suitcase_front(d):
    return [rect(16, 150, 228, 80, 18, BERRY, BARK),
            path("M40 166H220", None, light(BERRY), 6),
            rect(60, 150, 20, 80, 0, SUN, None), rect(180, 150, 20, 80, 0, SUN, None),
            rect(16, 150, 228, 80, 18, None, BARK),
            rect(110, 176, 40, 22, 6, CREAM, BARK, 3)]


def backpack_back(d):
    return [shadow(130, 228, 100, 12),
            path("M70 70Q70 20 130 20Q190 20 190 70", None, BARK, 26),
            path("M70 70Q70 20 130 20Q190 20 190 70", None, shade(LAKE), 16),
            rect(36, 60, 188, 168, 48, shade(LAKE), BARK),
            rect(56, 78, 148, 60, 24, deep(LAKE), None)]


def backpack_front(d):
    return [rect(36, 140, 188, 90, 40, LAKE, BARK),
            rect(70, 160, 120, 56, 18, light(LAKE), BARK, 3),
            path("M86 176H174", None, BARK, 3),
            circle(130, 176, 6, SUN, BARK, 2.5),
            path("M60 150Q130 170 200 150", None, light(LAKE), 5)]


def box_back(d):
    return [shadow(130, 228, 118, 12),
            path(rounded_d([(20, 100), (60, 40), (130, 60), (200, 40), (240, 100)], 8), shade(SAND), BARK),
            rect(20, 96, 220, 132, 10, shade(SAND), BARK),
            rect(36, 104, 188, 40, 6, deep(SAND), None)]


def box_front(d):
    return [rect(20, 148, 220, 82, 10, SAND, BARK),
            path("M40 162H220", None, light(SAND), 6),
            rect(104, 148, 52, 82, 0, light(SAND), None),
            rect(20, 148, 220, 82, 10, None, BARK),
            path(rounded_d(star_pts(130, 190, 18, 8), 2), TANGERINE, BARK, 3)]


# ---------------------------------------------------------------- luggage (120 x 120)
def tshirt(d, col=SUN, acc=TANGERINE):
    body = rounded_d([(40, 24), (80, 24), (108, 44), (96, 62), (86, 56), (86, 104), (34, 104), (34, 56), (24, 62),
                      (12, 44)], [8, 8, 8, 6, 4, 8, 8, 4, 6, 8])
    return [shadow(60, 110, 40, 5), path(body, col, BARK),
            path("M46 25Q60 40 74 25", CREAM, BARK, 3),
            path(rounded_d(star_pts(60, 72, 14, 7), 2), acc, BARK, 3),
            path("M40 90H80", None, shade(col), 4)]


def shorts(d):
    p = rounded_d([(24, 28), (96, 28), (102, 96), (66, 96), (60, 62), (54, 96), (18, 96)], [6, 6, 6, 4, 4, 4, 6])
    return [shadow(60, 104, 44, 5), path(p, LAKE, BARK), path("M26 40H94", None, light(LAKE), 5),
            path("M60 30V58", None, BARK, 3)]


def socks(d):
    o = [shadow(60, 108, 42, 5)]
    for x, col in ((26, CREAM), (62, CREAM)):
        p = rounded_d([(x, 14), (x + 26, 14), (x + 26, 76), (x + 44, 84), (x + 40, 102), (x, 100)], [6, 6, 6, 10, 10, 8])
        o += [path(p, col, BARK), path("M%d 30H%d" % (x + 2, x + 24), None, BERRY, 5),
              path("M%d 44H%d" % (x + 2, x + 24), None, LAKE, 5)]
    return o


def cap(d):
    return [shadow(60, 100, 44, 5),
            path("M16 76Q16 26 60 26Q104 26 104 76Z", MEADOW, BARK),
            path("M60 76Q100 70 114 86Q90 96 60 88Z", shade(MEADOW), BARK),
            circle(60, 26, 7, light(MEADOW), BARK, 3),
            path("M32 50Q44 36 60 34", None, light(MEADOW), 5)]


def toothbrush(d):
    return [shadow(60, 106, 40, 5),
            path("M24 96L90 30", None, BARK, 22), path("M24 96L90 30", None, LAKE, 14),
            path("M30 90L56 64", None, light(LAKE), 4),
            rect(78, 8, 28, 38, 8, CREAM, BARK, 3, extra='transform="rotate(45 92 27)"'),
            path("M84 14V36M92 12V38M100 14V36", None, SKY, 3, extra='transform="rotate(45 92 27)"')]


def torch(d):
    return [shadow(60, 108, 40, 5),
            rect(36, 44, 48, 62, 12, SUN, BARK), path("M44 58V94", None, light(SUN), 5),
            path("M26 14H94L84 46H36Z", ROAD, BARK), ellipse(60, 16, 34, 8, CREAM, BARK, 3),
            rect(52, 64, 16, 20, 5, BERRY, BARK, 3)]


def sunglasses(d):
    o = [shadow(60, 96, 46, 5), path("M24 50Q60 36 96 50", None, BARK, 8)]
    for x in (34, 86):
        o += [ellipse(x, 62, 26, 22, PLUM, BARK), ellipse(x - 8, 54, 8, 5, CREAM, None, opacity=0.8)]
    o.append(path("M10 46L2 40M110 46L118 40", None, BARK, 6))
    return o


def camera(d):
    return [shadow(60, 104, 46, 5), rect(14, 34, 92, 64, 14, ROAD, BARK), rect(36, 22, 32, 16, 5, shade(ROAD), BARK),
            circle(62, 66, 24, CREAM, BARK), circle(62, 66, 14, LAKE, BARK, 3), circle(56, 60, 5, CREAM, None),
            rect(84, 42, 14, 10, 3, BERRY, BARK, 2.5)]


def teddy(d):
    col = WOOD
    o = [shadow(60, 110, 40, 5)]
    for x in (34, 86):
        o += [circle(x, 22, 13, col, BARK), circle(x, 22, 6, light(col), None)]
    o += [ellipse(60, 84, 32, 26, col, BARK), circle(30, 90, 11, col, BARK), circle(90, 90, 11, col, BARK),
          circle(60, 44, 28, col, BARK), ellipse(60, 54, 13, 10, light(col), BARK, 3),
          circle(50, 40, 4, BARK, None), circle(70, 40, 4, BARK, None), circle(60, 50, 4, BARK, None),
          ellipse(60, 86, 14, 12, light(col), None)]
    return o


def ball(d):
    cl = d.clip('<circle cx="60" cy="58" r="44"/>')
    return [shadow(60, 106, 40, 6), circle(60, 58, 44, CREAM, None),
            g([rect(0, 0, 60, 120, 0, BERRY, None), path("M60 0Q100 58 60 120", None, LAKE, 26)], extra=cl),
            circle(60, 58, 44, None, BARK), ellipse(42, 36, 12, 7, CREAM, None, opacity=0.8)]


def book(d):
    return [shadow(60, 104, 44, 5), rect(18, 20, 84, 80, 10, PLUM, BARK), rect(90, 24, 10, 72, 3, CREAM, None),
            rect(18, 20, 18, 80, 6, shade(PLUM), BARK, 3), circle(66, 52, 14, SUN, BARK, 3),
            path("M50 80H84", None, light(PLUM), 5)]


def map_item(d):
    p = rounded_d([(14, 30), (46, 20), (74, 30), (106, 20), (106, 90), (74, 100), (46, 90), (14, 100)], 6)
    return [shadow(60, 106, 46, 5), path(p, SAND, BARK), path("M46 22V90M74 30V98", None, shade(SAND), 3),
            path("M24 80Q50 40 70 64T98 34", None, BERRY, 4, extra='stroke-dasharray="8 7"'),
            circle(98, 34, 6, BERRY, BARK, 2.5)]


ITEMS = {"tshirt": tshirt, "shorts": shorts, "socks": socks, "cap": cap, "toothbrush": toothbrush, "torch": torch,
         "sunglasses": sunglasses, "camera": camera, "teddy": teddy, "ball": ball, "book": book, "map": map_item}


def files():
    base = "stations/packing/"
    out = {base + "room_home.svg": doc(800, 1400, "packing at home", home_room),
           base + "room_lodge.svg": doc(800, 1400, "packing at the lodge", lodge_room)}
    for name, back, front in (("suitcase", suitcase_back, suitcase_front), ("backpack", backpack_back, backpack_front),
                              ("box", box_back, box_front)):
        out[base + name + "_back.svg"] = doc(260, 240, name, back)
        out[base + name + "_front.svg"] = doc(260, 240, name, front)
    for name, fn in ITEMS.items():
        out[base + "item_" + name + ".svg"] = doc(120, 120, name, fn)
    out.update(_title_files())
    return out


# ---------------------------------------------------------------- the title card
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


def _title_files():
    return {"stations/packing/title.svg": card("packing", packing)}
