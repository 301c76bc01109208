"""assets/art/stations/packing/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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


def files():
    return {"stations/packing/title.svg": card("packing", packing)}
