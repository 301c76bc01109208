"""assets/art/stations/packhome/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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


def files():
    return {"stations/packhome/title.svg": card("packhome", packhome)}
