"""assets/art/stations/artschool/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403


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


def files():
    return {"stations/artschool/title.svg": card("artschool", artschool)}
