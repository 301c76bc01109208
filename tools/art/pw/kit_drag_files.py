"""Art of the interaction kit's demo: draggable items, targets and their indicators (assets/art/kit/).

The drag section of the KitDemo scene is six small cards, one per way a target
can be done; each card has an item to drag, a target and the pictures that show
what happened.
"""
from .svg import *  # noqa: F401,F403
from .ui import star_shape


def gloss(cx, cy, rx, ry, rot=-32):
    return ellipse(cx, cy, rx, ry, CREAM, None, opacity=0.8,
                   extra='transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)))


def lit_body(doc, d, col):
    """A shape in `col` with a Shade side to the bottom right, a Light band at
    the top left and the house outline."""
    clip = doc.clip('<path d="%s"/>' % d)
    return [
        path(d, col, None),
        g([path(d, shade(col), None, extra='transform="translate(7 8)"'),
           path(d, col, None, extra='transform="translate(-2 -2)"'),
           path(d, light(col), None, extra='transform="translate(-9 -11)"'),
           path(d, col, None, extra='transform="translate(-4 -3)"')], extra=clip),
        path(d, None, BARK),
    ]


def blob_d(cx, cy, r, n, wob, phase=0.0):
    pts = []
    for i in range(n):
        a = math.radians(phase + i * 360.0 / n)
        rr = r * (1 + (wob if i % 2 == 0 else -wob))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed_d(pts)


# ---------------------------------------------------------------- card, marks
def card(W=260, H=310):
    d = Doc(W, H, "kit drag card")
    d.add(rect(4, 4, W - 8, H - 8, 26, light(SAND), BARK))
    d.add(rect(12, 12, W - 24, H - 24, 20, None, CREAM, 3))
    return d


def indicator(S=140):
    d = Doc(S, S, "kit drag target indicator")
    c = S / 2
    d.add(circle(c, c, S / 2 - 10, SUN, None, opacity=0.25))
    d.add(circle(c, c, S / 2 - 10, None, BARK, 8,
                 extra='stroke-dasharray="18 14"'))
    d.add(circle(c, c, S / 2 - 10, None, SUN, 4,
                 extra='stroke-dasharray="18 14"'))
    return d


def check(S=56):
    d = Doc(S, S, "kit drag done mark")
    c = S / 2
    d.add(shadow(c, S - 5, S * 0.32, 3))
    d.add(circle(c, c + 3, S / 2 - 6, shade(MEADOW), BARK))
    d.add(circle(c, c, S / 2 - 6, MEADOW, BARK))
    d.add(path("M%s %sL%s %sL%s %s" % (f(c - 11), f(c + 1), f(c - 3), f(c + 9), f(c + 12), f(c - 9)),
               None, BARK, 11))
    d.add(path("M%s %sL%s %sL%s %s" % (f(c - 11), f(c + 1), f(c - 3), f(c + 9), f(c + 12), f(c - 9)),
               None, CREAM, 5))
    return d


def sparkle(S=64):
    d = Doc(S, S, "kit drag sparkle")
    c = S / 2
    pts = star_pts(c, c, S / 2 - 6, S * 0.14, n=4, rot=-90)
    dd = rounded_d(pts, [5, 3] * 4)
    d.add(path(dd, SUN, BARK, 3))
    d.add(circle(c - 5, c - 6, 3, CREAM, None, opacity=0.85))
    return d


# ---------------------------------------------------------------- drag to place
def apple(S=90):
    d = Doc(S, S, "kit drag apple")
    c = S / 2
    d.add(shadow(c, S - 8, 26, 5))
    body = ("M%s %s" % (f(c), f(c - 18)) +
            " C%s %s %s %s %s %s" % (f(c + 16), f(c - 30), f(c + 38), f(c - 18), f(c + 34), f(c + 6)) +
            " C%s %s %s %s %s %s" % (f(c + 31), f(c + 28), f(c + 14), f(c + 38), f(c), f(c + 31)) +
            " C%s %s %s %s %s %s" % (f(c - 14), f(c + 38), f(c - 31), f(c + 28), f(c - 34), f(c + 6)) +
            " C%s %s %s %s %s %sZ" % (f(c - 38), f(c - 18), f(c - 16), f(c - 30), f(c), f(c - 18)))
    d.add(lit_body(d, body, BERRY))
    d.add(path("M%s %sQ%s %s %s %s" % (f(c), f(c - 16), f(c + 1), f(c - 28), f(c + 6), f(c - 36)), None, BARK, 9))
    d.add(path("M%s %sQ%s %s %s %s" % (f(c), f(c - 16), f(c + 1), f(c - 28), f(c + 6), f(c - 36)), None, WOOD, 4))
    leaf = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(c + 5), f(c - 27), f(c + 16), f(c - 42), f(c + 30), f(c - 34),
                                              f(c + 20), f(c - 22), f(c + 5), f(c - 27))
    d.add(path(leaf, MEADOW, BARK, 3))
    d.add(gloss(c - 17, c - 6, 7, 4, -50))
    return d


def basket(S=130, full=False):
    d = Doc(S, S, "kit drag basket" + (" full" if full else ""))
    c = S / 2
    d.add(shadow(c, S - 10, 50, 7))
    # handle behind
    d.add(path("M%s %sQ%s %s %s %s" % (f(18), f(66), f(c), f(-8), f(S - 18), f(66)), None, BARK, 16))
    d.add(path("M%s %sQ%s %s %s %s" % (f(18), f(66), f(c), f(-8), f(S - 18), f(66)), None, WOOD, 8))
    if full:
        for x, y in ((c - 24, 62), (c + 22, 60), (c, 52)):
            blob = blob_d(x, y, 17, 14, 0.03)
            d.add(path(blob, BERRY, BARK))
            d.add(gloss(x - 6, y - 6, 5, 3))
    bowl = rounded_d([(10, 64), (S - 10, 64), (S - 24, S - 14), (24, S - 14)], [8, 8, 14, 14])
    d.add(lit_body(d, bowl, WOOD))
    clip = d.clip('<path d="%s"/>' % bowl)
    weave = []
    for y in (80, 96):
        weave.append(line(14, y, S - 14, y, BARK, 3))
    for x in range(30, S - 20, 18):
        weave.append(line(x, 66, x + 4, S - 16, shade(WOOD), 3))
    d.add(g(weave, extra=clip))
    d.add(path(bowl, None, BARK))
    d.add(rect(6, 58, S - 12, 14, 7, light(WOOD), BARK))
    return d


# ---------------------------------------------------------------- fade in
def brush(S=90):
    d = Doc(S, S, "kit drag paint brush")
    d.add(shadow(S / 2, S - 7, 28, 4))
    d.add(path("M70 20L38 52", None, BARK, 20))
    d.add(path("M70 20L38 52", None, WOOD, 12))
    d.add(path("M66 24L50 40", None, light(WOOD), 4))
    d.add(g([rect(-10, -9, 20, 18, 4, light(ROAD), BARK, 3)], 'translate(36 54) rotate(-45)'))
    tip = "M30 56Q18 60 14 76Q30 74 36 62Z"
    d.add(path(tip, PLUM, BARK, 3))
    d.add(path("M27 61Q21 65 19 71", None, light(PLUM), 3))
    return d


def star_target(S=130, filled=True):
    d = Doc(S, S, "kit drag star " + ("paint" if filled else "outline"))
    d.add(star_shape(d, S / 2, S / 2 + 2, S / 2 - 12, PLUM if filled else SUN, empty=not filled))
    return d


# ---------------------------------------------------------------- fade out
def sponge(S=90):
    d = Doc(S, S, "kit drag sponge")
    d.add(shadow(S / 2, S - 8, 32, 5))
    body = rounded_d([(10, 22), (S - 10, 16), (S - 6, S - 22), (14, S - 16)], 14)
    d.add(lit_body(d, body, SUN))
    for x, y, r in ((30, 38, 5), (56, 34, 4), (44, 56, 6), (66, 56, 4), (26, 62, 3)):
        d.add(circle(x, y, r, shade(SUN), BARK, 2.5))
    d.add(rect(14, S - 30, S - 26, 12, 6, MEADOW, BARK, 3))
    return d


def window(S=130):
    d = Doc(S, S, "kit drag window")
    d.add(rect(6, 6, S - 12, S - 12, 16, WOOD, BARK))
    glass = d.lin_grad([(0, light(SKY)), (1, SKY)])
    d.add(rect(18, 18, S - 36, S - 36, 10, glass, BARK, 3))
    d.add(line(S / 2, 20, S / 2, S - 20, BARK, 8))
    d.add(line(20, S / 2, S - 20, S / 2, BARK, 8))
    d.add(line(S / 2, 20, S / 2, S - 20, light(WOOD), 3))
    d.add(line(20, S / 2, S - 20, S / 2, light(WOOD), 3))
    d.add(gloss(38, 36, 10, 4, -40))
    return d


def mud(S=130, col=None, title="kit drag mud"):
    col = col or deep(WOOD)
    d = Doc(S, S, title)
    for x, y, r, n, wob, ph in ((S / 2, S / 2, 34, 12, 0.12, 0), (32, 36, 14, 14, 0.05, 20),
                                (S - 30, S - 34, 16, 14, 0.05, 40), (S - 34, 34, 9, 12, 0.04, 10),
                                (30, S - 30, 10, 12, 0.04, 30)):
        blob = blob_d(x, y, r, n, wob, ph)
        d.add(path(blob, col, BARK, 3))
        d.add(path(blob_d(x - r * 0.25, y - r * 0.3, r * 0.35, 12, 0.04, ph), shade(col) if col != deep(WOOD)
                   else mix(WOOD, BARK, 0.3), None))
    return d


# ---------------------------------------------------------------- hold for time
def campfire(S=130):
    d = Doc(S, S, "kit drag campfire")
    c = S / 2
    d.add(shadow(c, S - 14, 52, 8))
    flame = ("M%s %s" % (f(c), f(18)) +
             " C%s %s %s %s %s %s" % (f(c + 26), f(40), f(c + 40), f(70), f(c + 22), f(96)) +
             " L%s %s" % (f(c - 22), f(96)) +
             " C%s %s %s %s %s %sZ" % (f(c - 40), f(70), f(c - 24), f(48), f(c - 8), f(38)))
    d.add(path(flame, TANGERINE, BARK))
    inner = ("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %sZ" %
             (f(c + 2), f(46), f(c + 16), f(60), f(c + 22), f(80), f(c + 12), f(96),
              f(c - 12), f(96), f(c - 22), f(80), f(c - 10), f(66), f(c - 2), f(60)))
    d.add(path(inner, SUN, None))
    for a, b in (((22, 104), (S - 22, 88)), ((22, 88), (S - 22, 104))):
        d.add(line(a[0], a[1], b[0], b[1], BARK, 22))
        d.add(line(a[0], a[1], b[0], b[1], WOOD, 14))
        d.add(line(a[0] + 4, a[1] - 3, b[0] - 4, b[1] - 3, light(WOOD), 3))
    return d


def pot(S=90, cooked=False):
    d = Doc(S, S, "kit drag pot" + (" cooked" if cooked else ""))
    c = S / 2
    d.add(shadow(c, S - 8, 32, 5))
    if cooked:
        for x, y in ((c - 14, 16), (c + 2, 10), (c + 16, 18)):
            d.add(circle(x, y, 8, CREAM, BARK, 3))
    d.add(line(8, 40, 20, 40, BARK, 14))
    d.add(line(S - 8, 40, S - 20, 40, BARK, 14))
    d.add(line(8, 40, 20, 40, ROAD, 6))
    d.add(line(S - 8, 40, S - 20, 40, ROAD, 6))
    body = rounded_d([(16, 34), (S - 16, 34), (S - 20, S - 14), (20, S - 14)], [6, 6, 16, 16])
    d.add(lit_body(d, body, LAKE))
    d.add(rect(12, 28, S - 24, 12, 6, (TANGERINE if cooked else light(ROAD)), BARK, 3))
    d.add(rect(c - 8, 20, 16, 10, 5, ROAD, BARK, 3))
    return d


# ---------------------------------------------------------------- right amount of time
def marshmallow(S=90, state="raw"):
    col = {"raw": CREAM, "golden": light(WOOD), "burnt": mix(BARK, WOOD, 0.35)}[state]
    d = Doc(S, S, "kit drag marshmallow " + state)
    d.add(shadow(S / 2, S - 7, 28, 4))
    d.add(path("M20 78L52 40", None, BARK, 12))
    d.add(path("M20 78L52 40", None, WOOD, 5))
    body = rounded_d([(44, 18), (74, 22), (72, 52), (42, 50)], 10)
    d.add(lit_body(d, body, col))
    if state == "golden":
        d.add(path("M48 44Q58 50 68 46", None, WOOD, 3))
    if state == "burnt":
        d.add(circle(56, 30, 4, BARK, None, opacity=0.6))
        d.add(circle(64, 42, 3, BARK, None, opacity=0.6))
    return d


# ---------------------------------------------------------------- events (wipe)
def cloth(S=90):
    d = Doc(S, S, "kit drag cloth")
    d.add(shadow(S / 2, S - 8, 30, 5))
    body = smooth_closed_d([(16, 26), (44, 14), (74, 22), (78, 50), (66, 74), (36, 78), (14, 58)])
    d.add(lit_body(d, body, LAKE))
    d.add(path("M24 40Q44 34 62 44", None, shade(LAKE), 3))
    d.add(path("M22 56Q44 50 66 60", None, shade(LAKE), 3))
    d.add(gloss(34, 28, 8, 3))
    return d


def files():
    out = {}
    out["kit/drag/card.svg"] = card()
    out["kit/drag/indicator.svg"] = indicator()
    out["kit/drag/check.svg"] = check()
    out["kit/drag/sparkle.svg"] = sparkle()
    out["kit/drag/apple.svg"] = apple()
    out["kit/drag/basket.svg"] = basket()
    out["kit/drag/basket_full.svg"] = basket(full=True)
    out["kit/drag/brush.svg"] = brush()
    out["kit/drag/star_outline.svg"] = star_target(filled=False)
    out["kit/drag/star_paint.svg"] = star_target(filled=True)
    out["kit/drag/sponge.svg"] = sponge()
    out["kit/drag/window.svg"] = window()
    out["kit/drag/mud.svg"] = mud()
    out["kit/drag/dust.svg"] = mud(col=ROAD, title="kit drag dust")
    out["kit/drag/campfire.svg"] = campfire()
    out["kit/drag/pot.svg"] = pot()
    out["kit/drag/pot_cooked.svg"] = pot(cooked=True)
    out["kit/drag/marshmallow.svg"] = marshmallow()
    out["kit/drag/marshmallow_golden.svg"] = marshmallow(state="golden")
    out["kit/drag/marshmallow_burnt.svg"] = marshmallow(state="burnt")
    out["kit/drag/cloth.svg"] = cloth()
    return out
