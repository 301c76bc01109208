"""assets/art/stations/fishing/: the station's pictures (for now its stand-in title card)."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..characters import member


def fishing(d):
    define_flora(d)
    o = [sky(d), cloud(430, 70, 0.9), cloud(120, 50, 0.6), hills_back(170, light(MEADOW), 24, 3)]
    o += pine_row(d, 186, 12, "pineB", 0.75)
    grad = d.lin_grad([(0, light(LAKE)), (1, shade(LAKE))], 0, 180, 0, 400, "userSpaceOnUse")
    o.append(rect(0, 180, SW, 220, 0, grad, None))
    o.append(path("M0 182H600", None, light(SKY), 5))
    for (x, y, w) in [(120, 230, 70), (300, 260, 90), (480, 220, 60), (520, 300, 80), (200, 330, 60)]:
        o.append(path("M%s %sq%s -10 %s 0" % (f(x), f(y), f(w / 2), f(w)), None, CREAM, 4, opacity=0.7))
    # dock
    o += [path("M0 300L260 300L260 330L0 340Z", WOOD, BARK)]
    for x in (40, 120, 200, 250):
        o.append(rect(x - 6, 320, 12, 60, 3, shade(WOOD), BARK, 3))
    for x in (50, 100, 150, 200):
        o.append(line(x, 302, x, 332, shade(WOOD), 3))
    o.append(path("M4 306H256", None, light(WOOD), 4))
    # the boy fishing
    o.append(member(d, "boy", 150, 318, 0.62))
    # rod + line
    o += [path("M186 250Q300 120 400 150", None, BARK, 6), path("M186 250Q300 120 400 150", None, WOOD, 2.5),
          path("M400 150V268", None, BARK, 2), ellipse(400, 272, 9, 9, BERRY, BARK, 3),
          path("M391 272H409", None, CREAM, 3)]
    for r in (18, 32):
        o.append(ellipse(400, 282, r, r * 0.3, None, CREAM, 3, opacity=0.8))
    # a jumping fish
    o.append(g(icon_fish(SUN), tr(500, 250, 0.8, -30)))
    for (x, y, r) in [(470, 300, 6), (530, 296, 5), (500, 306, 4)]:
        o.append(circle(x, y, r, light(SKY), BARK, 2.5))
    # lily pads
    for (x, y) in [(320, 360), (560, 360)]:
        o.append(path("M%s %sA30 12 0 1 1 %s %sL%s %sZ" % (f(x + 30), f(y), f(x + 26), f(y - 6), f(x), f(y)),
                      mix(PINE, MEADOW, 0.5), BARK, 3))
    o.append(flower(322, 356, BERRY, 1.4))
    return o


def files():
    return {"stations/fishing/title.svg": card("fishing", fishing)}
