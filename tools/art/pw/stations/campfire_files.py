"""assets/art/stations/campfire/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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
    return {"stations/campfire/title.svg": card("campfire", campfire_scene)}
