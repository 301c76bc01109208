"""assets/art/stations/tent/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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
    return {"stations/tent/title.svg": card("tent", tent_scene)}
