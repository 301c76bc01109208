"""assets/art/stations/carwash/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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
    return {"stations/carwash/title.svg": card("carwash", carwash)}
