"""assets/art/stations/doctor/: the magic potion game: eight potions, the blender
with its liquid, the shelf, and the flask on the tray before and after."""
from ..svg import *  # noqa: F401,F403

# The potions by index: their colour and the little sign on their label.
POTIONS = [("berry", BERRY, "heart"), ("lake", LAKE, "drop"), ("meadow", MEADOW, "leaf"), ("sun", SUN, "star"),
           ("plum", PLUM, "moon"), ("tangerine", TANGERINE, "dot"), ("sky", SKY, "cloud"), ("pine", PINE, "tree")]


def sign(kind, cx, cy, col):
    if kind == "heart":
        return path("M%s %sc-7 -9 -16 0 0 11c16 -11 7 -20 0 -11z" % (f(cx), f(cy - 3)), col, BARK, 2)
    if kind == "drop":
        return path("M%s %sQ%s %s %s %sA6 6 0 1 1 %s %sQ%s %s %s %sZ" % (
            f(cx), f(cy - 9), f(cx + 1), f(cy - 3), f(cx + 5), f(cy + 2), f(cx - 5), f(cy + 2), f(cx - 1), f(cy - 3),
            f(cx), f(cy - 9)), col, BARK, 2)
    if kind == "leaf":
        return path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(cx - 8), f(cy + 6), f(cx - 8), f(cy - 8), f(cx + 8),
                                                       f(cy - 7), f(cx + 7), f(cy + 7), f(cx - 8), f(cy + 6)), col, BARK, 2)
    if kind == "star":
        return path(rounded_d(star_pts(cx, cy, 9, 4.5), 1.5), col, BARK, 2)
    if kind == "moon":
        return path("M%s %sA8 8 0 1 0 %s %sA6 6 0 1 1 %s %sZ" % (f(cx + 3), f(cy - 8), f(cx + 3), f(cy + 8), f(cx + 3),
                                                             f(cy - 8)), col, BARK, 2)
    if kind == "cloud":
        return g([circle(cx - 5, cy + 2, 5, col, BARK, 2), circle(cx + 5, cy + 2, 5, col, BARK, 2),
                  circle(cx, cy - 3, 6, col, BARK, 2), rect(cx - 6, cy + 1, 12, 6, 0, col, None)])
    if kind == "tree":
        return g([rect(cx - 2, cy + 2, 4, 7, 1, WOOD, BARK, 2),
                  path(rounded_d([(cx, cy - 9), (cx + 8, cy + 4), (cx - 8, cy + 4)], 2.5), col, BARK, 2)])
    return circle(cx, cy, 6, col, BARK, 2)


def flask_shape(kind):
    """The glass: a round, a tall or a square bottle on a 90 x 120 canvas (neck at the top)."""
    if kind == 0:
        return ("M37 38V26H53V38A33 33 0 1 1 37 38Z", 60)
    if kind == 1:
        return (rounded_d([(37, 24), (53, 24), (53, 40), (66, 52), (66, 108), (24, 108), (24, 52), (37, 40)], 8), 62)
    return (rounded_d([(37, 24), (53, 24), (53, 40), (74, 44), (74, 108), (16, 108), (16, 44), (37, 40)], 8), 60)


def potion(k):
    name, col, mark = POTIONS[k]
    d = Doc(90, 120, "Potion " + name)
    glass, level = flask_shape(k % 3)
    clip = d.clip(path(glass, CREAM, None))
    d.add(shadow(45, 114, 30, 5))
    d.add(path(glass, light(SKY), None, opacity=0.55))
    d.add(g([rect(0, level, 90, 70, 0, col, None), rect(58, level, 40, 70, 0, shade(col), None),
             rect(0, level, 90, 6, 0, light(col), None)], extra=clip))
    d.add(path(glass, None, BARK, 4))
    d.add(ellipse(32, level + 8, 6, 4, CREAM, None, opacity=0.8))
    d.add(rect(33, 10, 24, 18, 6, WOOD, BARK, 3), rect(33, 10, 24, 6, 3, light(WOOD), None))
    d.add(circle(45, 86, 13, CREAM, BARK, 3), sign(mark, 45, 86, col))
    return d


def blender():
    d = Doc(220, 300, "Blender")
    jar = rounded_d([(40, 30), (180, 30), (164, 214), (56, 214)], 14)
    d.add(shadow(110, 292, 84, 7))
    d.add(path(jar, light(SKY), None, opacity=0.3))
    d.add(path("M172 70Q214 74 206 120Q200 166 166 168", None, BARK, 16),
          path("M172 70Q214 74 206 120Q200 166 166 168", None, light(SKY), 8))
    d.add(path(jar, None, BARK, 5))
    for y in (90, 130, 170):
        d.add(line(64, y, 80, y, BARK, 3))
    d.add(ellipse(74, 56, 8, 14, CREAM, None, opacity=0.8))
    d.add(rect(30, 20, 160, 22, 11, light(ROAD), BARK, 4))
    d.add(rect(44, 212, 132, 78, 22, BERRY, BARK), rect(44, 212, 132, 20, 10, light(BERRY), None),
          rect(150, 220, 24, 66, 10, shade(BERRY), None, opacity=0.6), path(rounded_d([(44, 212), (176, 212), (176, 290), (44, 290)], 22), None, BARK, 4))
    d.add(circle(110, 252, 16, SUN, BARK, 3), circle(110, 252, 5, CREAM, BARK, 2))
    return d


def liquid(w, h, title, wave):
    """A white band of the blender's liquid, tinted by the game (the image's colour)."""
    d = Doc(w, h, title)
    top = "M0 %sQ%s %s %s %sT%s %sV%sH0Z" % (f(wave), f(w / 4), f(0), f(w / 2), f(wave), f(w), f(wave), f(h)) if wave \
        else "M0 0H%sV%sH0Z" % (f(w), f(h))
    d.add(path(top, "#FFFFFF", None))
    return d


def shelf():
    d = Doc(560, 40, "Potion shelf")
    d.add(rect(4, 6, 552, 26, 12, WOOD, BARK), rect(4, 6, 552, 8, 4, light(WOOD), None),
          rect(4, 22, 552, 10, 5, shade(WOOD), None, opacity=0.7), path(rounded_d([(4, 6), (556, 6), (556, 32), (4, 32)], 12), None, BARK, 4))
    return d


def magic_flask(full):
    d = Doc(150, 150, "Magic flask" if full else "Empty magic flask")
    glass = "M62 52V34H88V52A44 44 0 1 1 62 52Z"
    clip = d.clip(path(glass, CREAM, None))
    d.add(shadow(75, 142, 44, 6))
    d.add(path(glass, light(SKY), None, opacity=0.9 if not full else 0.55))
    if full:
        d.add(g([rect(0, 76, 150, 26, 0, BERRY, None), rect(0, 100, 150, 18, 0, SUN, None),
                 rect(0, 116, 150, 40, 0, LAKE, None), rect(100, 76, 50, 80, 0, BARK, None, opacity=0.15)], extra=clip))
    else:
        # Empty but for three little drops: the colours waiting to be mixed.
        d.add(g([rect(0, 124, 150, 30, 0, light(PLUM), None, opacity=0.7)], extra=clip))
        for x, col in ((56, BERRY), (75, SUN), (94, LAKE)):
            d.add(path("M%s 88Q%s 96 %s 102A7 7 0 1 1 %s 102Q%s 96 %s 88Z" % (f(x), f(x + 1), f(x + 6), f(x - 6), f(x - 1), f(x)),
                       col, BARK, 2.5))
    d.add(path(glass, None, BARK, 4))
    d.add(ellipse(54, 82, 8, 5, CREAM, None, opacity=0.8))
    d.add(rect(58, 20, 34, 20, 7, WOOD, BARK, 3), rect(58, 20, 34, 7, 3, light(WOOD), None))
    for x, y, r in ((28, 40, 10), (124, 48, 8), (120, 18, 6)) if full else ((118, 40, 9),):
        d.add(path(rounded_d(star_pts(x, y, r, r * 0.45), 1.5), SUN, BARK, 2.5))
    return d


def files():
    S = "stations/doctor/"
    out = {S + "potion_" + POTIONS[k][0] + ".svg": potion(k) for k in range(8)}
    out[S + "potion_blender.svg"] = blender()
    out[S + "potion_liquid_low.svg"] = liquid(116, 60, "Liquid, bottom", 0)
    out[S + "potion_liquid_mid.svg"] = liquid(128, 44, "Liquid, middle", 0)
    out[S + "potion_liquid_top.svg"] = liquid(136, 40, "Liquid, top", 10)
    out[S + "potion_shelf.svg"] = shelf()
    out[S + "magic_flask.svg"] = magic_flask(True)
    out[S + "magic_flask_empty.svg"] = magic_flask(False)
    return out
