"""assets/art/stations/doctor/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..characters import member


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


def files():
    return {"stations/doctor/title.svg": card("doctor", doctor)}
