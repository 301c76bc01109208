"""assets/art/stations/dressup/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..characters import member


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


def files():
    return {"stations/dressup/title.svg": card("dressup", dressup)}
