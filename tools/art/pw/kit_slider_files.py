"""Art of the interaction kit's demo: the items slider's panels and pictures (assets/art/kit/).

kit/slider/
  window_back.svg   440 x 280  the carousel's water window (drawn behind the panels)
  window_frame.svg  440 x 280  its wooden rim, transparent inside (drawn over them)
  panel.svg         200 x 230  one card: picture well on top, name strip below
  btn_prev/next.svg  88 x 88   round Meadow arrow buttons
  fish_<name>.svg   160 x 120  seven friendly catalogue fish, facing right, centred
"""
from .svg import *  # noqa: F401,F403
from .icons import g_next
from .ui import round_button


# ---------------------------------------------------------------- frame pieces
def window_back():
    W, H = 440, 280
    d = Doc(W, H, "slider window")
    water = d.lin_grad([(0, light(LAKE)), (1, LAKE)], 0, 0, 0, H, "userSpaceOnUse")
    d.add(rect(0, 0, W, H, 40, water, None))
    # sandy floor with a few weeds and bubbles, all flat and unoutlined (ground)
    d.add(path("M0 232Q110 214 220 230T440 226V240Q440 280 400 280H40Q0 280 0 240Z", light(SAND), None))
    for x, h, col in ((40, 60, PINE), (64, 42, light(PINE)), (372, 54, PINE), (398, 36, light(PINE))):
        d.add(path("M%s 236Q%s %s %s %s" % (f(x), f(x - 12), f(236 - h * 0.5), f(x + 4), f(236 - h)),
                   None, col, 8))
    for x, y, r in ((90, 60, 7), (104, 36, 4.5), (330, 80, 6), (350, 52, 4), (214, 30, 3.5)):
        d.add(circle(x, y, r, light(SKY), None, opacity=0.7))
    return d


def window_frame():
    W, H = 440, 280
    d = Doc(W, H, "slider window frame")
    d.add(rect(7, 7, W - 14, H - 14, 32, None, BARK, 14))
    d.add(rect(7, 7, W - 14, H - 14, 32, None, WOOD, 8))
    d.add(path("M40 6.5H%s" % f(W - 40), None, light(WOOD), 3))
    d.add(rect(14, 14, W - 28, H - 28, 26, None, BARK, 3))
    return d


def panel_card():
    W, H = 200, 230
    d = Doc(W, H, "slider panel")
    d.add(rect(6, 12, W - 12, H - 16, 26, shade(SAND), BARK))
    d.add(rect(6, 6, W - 12, H - 16, 26, SAND, BARK))
    d.add(path("M30 12H%s" % f(W - 30), None, light(SAND), 5))
    well = d.lin_grad([(0, light(SKY)), (1, SKY)], 0, 18, 0, 170, "userSpaceOnUse")
    d.add(rect(18, 18, W - 36, 152, 18, well, BARK, 3))
    d.add(path("M28 152Q70 140 100 150T172 146V152Q172 160 164 160H36Q28 160 28 152Z", light(SAND), None))
    d.add(rect(22, 180, W - 44, 34, 14, CREAM, BARK, 3))
    return d


def arrow_button(name, flip):
    doc = round_button(name, 88, MEADOW, g_next(), 0.6)
    if flip:  # mirror the glyph only: the light still comes from the top left
        doc.body[-1] = g([doc.body[-1]], "translate(88 0) scale(-1 1)")
    return doc


# ---------------------------------------------------------------- fish
W_F, H_F = 160, 120
CX, CY = 80, 62


def _eye(x, y, r=9):
    return [circle(x, y, r, CREAM, BARK, 3), circle(x + r * 0.2, y + r * 0.1, r * 0.5, BARK, None),
            circle(x + r * 0.35, y - r * 0.15, r * 0.18, CREAM, None)]


def _smile(x, y, w=9):
    return path("M%s %sQ%s %s %s %s" % (f(x - w), f(y), f(x - w * 0.3), f(y + w * 0.7), f(x + w * 0.2), f(y + 1)),
                None, BARK, 3)


def _gloss(x, y, rx, ry):
    return ellipse(x, y, rx, ry, CREAM, None, opacity=0.8, extra='transform="rotate(-25 %s %s)"' % (f(x), f(y)))


def fish(name, body_d, col, behind=(), on_body=(), front=(), eye=(CX + 30, CY - 8), eye_r=9,
         smile=(CX + 42, CY + 8), gloss=(CX - 6, CY - 22, 12, 5)):
    """A fish facing right: fins behind, body with its markings and a Shade
    belly clipped to it, the outline, then gloss, eye and smile."""
    d = Doc(W_F, H_F, "fish " + name)
    clip = d.clip('<path d="%s"/>' % body_d)
    d.add(list(behind))
    d.add(path(body_d, col, None))
    d.add(g(list(on_body) + [ellipse(CX + 6, CY + 40, 70, 26, shade(col), None, opacity=0.55)], extra=clip))
    d.add(path(body_d, None, BARK))
    d.add(list(front))
    if gloss:
        d.add(_gloss(*gloss))
    d.add(_eye(eye[0], eye[1], eye_r))
    if smile:
        d.add(_smile(*smile))
    return d


def fin(pts, col, r=7):
    return path(rounded_d(pts, r), col, BARK)


def band(x, w, col, tilt=0):
    return path(rounded_d([(x - w / 2 - tilt, 0), (x + w / 2 - tilt, 0), (x + w / 2 + tilt, 120),
                           (x - w / 2 + tilt, 120)], 4), col, BARK, 3)


def oval_d(cx, cy, rx, ry, nose=0.0):
    """A fish body: an oval a little pointed toward the nose on the right."""
    return smooth_closed_d([(cx - rx, cy), (cx - rx * 0.45, cy - ry), (cx + rx * 0.5, cy - ry * 0.82),
                            (cx + rx * (1 + nose), cy + ry * 0.05), (cx + rx * 0.5, cy + ry * 0.85),
                            (cx - rx * 0.45, cy + ry)])


def clownfish():
    body = oval_d(CX + 4, CY, 54, 32)
    return fish("clownfish", body, TANGERINE,
                behind=[fin([(CX - 42, CY), (CX - 72, CY - 28), (CX - 66, CY), (CX - 72, CY + 28)], TANGERINE, 8),
                        fin([(CX - 24, CY - 26), (CX - 6, CY - 46), (CX + 20, CY - 28)], TANGERINE, 9),
                        fin([(CX - 10, CY + 26), (CX + 4, CY + 44), (CX + 16, CY + 28)], TANGERINE, 7)],
                on_body=[band(CX + 22, 14, CREAM), band(CX - 6, 16, CREAM, 2), band(CX - 36, 12, CREAM, 3)],
                front=[path("M%s %sQ%s %s %s %s" % (f(CX + 4), f(CY + 6), f(CX + 14), f(CY + 20), f(CX - 2), f(CY + 22)),
                            TANGERINE, BARK, 3)])


def regal_tang():
    body = oval_d(CX + 2, CY, 56, 34, 0.05)
    swoosh = path("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(CX - 54), f(CY - 4), f(CX - 10), f(CY - 40), f(CX + 36), f(CY - 14),
        f(CX + 4), f(CY - 18), f(CX - 14), f(CY + 2), f(CX - 34), f(CY + 14), f(CX - 54), f(CY - 4)),
        BARK, None)
    return fish("regal tang", body, LAKE,
                behind=[fin([(CX - 44, CY), (CX - 74, CY - 30), (CX - 64, CY), (CX - 74, CY + 30)], SUN, 8),
                        fin([(CX - 40, CY - 22), (CX - 10, CY - 44), (CX + 30, CY - 28)], LAKE, 10),
                        fin([(CX - 36, CY + 22), (CX - 6, CY + 42), (CX + 24, CY + 28)], LAKE, 10)],
                on_body=[swoosh], eye=(CX + 34, CY - 8))


def pufferfish():
    body = "M%s %sA44 40 0 1 1 %s %sA44 40 0 1 1 %s %sZ" % (f(CX - 40), f(CY), f(CX + 48), f(CY), f(CX - 40), f(CY))
    spots = [circle(CX + dx, CY + dy, r, shade(SAND), None)
             for dx, dy, r in ((-18, -20, 5), (0, -30, 4), (16, -22, 4.5), (-28, -2, 4), (-4, -10, 3.5))]
    belly = ellipse(CX + 6, CY + 26, 40, 18, CREAM, None)
    bumps = [circle(CX + 4 + 46 * c, CY + 42 * s, 5, SAND, BARK, 3)
             for c, s in ((-0.95, -0.3), (-0.7, -0.72), (-0.2, -0.98), (0.3, -0.95), (0.75, -0.66),
                          (-0.9, 0.42), (-0.45, 0.9), (0.15, 0.99))]
    return fish("pufferfish", body, SAND,
                behind=bumps + [fin([(CX - 36, CY), (CX - 64, CY - 20), (CX - 58, CY), (CX - 64, CY + 20)], SUN, 7)],
                on_body=[belly] + spots,
                front=[fin([(CX + 2, CY + 2), (CX + 14, CY - 10), (CX + 20, CY + 12)], SUN, 5)],
                eye=(CX + 24, CY - 10), eye_r=11, smile=(CX + 40, CY + 10, 8), gloss=(CX - 14, CY - 26, 12, 5))


def french_angelfish():
    dark = mix(ROAD, BARK, 0.45)
    body = smooth_closed_d([(CX - 44, CY), (CX - 16, CY - 40), (CX + 26, CY - 30), (CX + 46, CY + 2),
                            (CX + 26, CY + 32), (CX - 16, CY + 42)])
    scales = [path("M%s %sq5 -6 10 0" % (f(CX + dx), f(CY + dy)), None, SUN, 3)
              for dx, dy in ((-26, -16), (-12, -22), (2, -16), (-20, 0), (-6, -4), (8, 2), (-14, 16), (0, 18))]
    return fish("french angelfish", body, dark,
                behind=[fin([(CX - 36, CY), (CX - 70, CY - 24), (CX - 62, CY), (CX - 70, CY + 24)], dark, 8),
                        fin([(CX - 26, CY - 32), (CX - 2, CY - 56), (CX + 20, CY - 30)], dark, 9),
                        fin([(CX - 26, CY + 34), (CX - 2, CY + 58), (CX + 18, CY + 30)], dark, 9)],
                on_body=scales + [ellipse(CX + 34, CY - 8, 14, 12, SUN, None)],
                eye=(CX + 32, CY - 8), eye_r=8, smile=(CX + 40, CY + 10, 6))


def moorish_idol():
    body = smooth_closed_d([(CX - 36, CY + 4), (CX - 10, CY - 34), (CX + 24, CY - 24), (CX + 44, CY + 4),
                            (CX + 22, CY + 32), (CX - 10, CY + 40)])
    return fish("moorish idol", body, CREAM,
                behind=[path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
                            f(CX - 20), f(CY - 26), f(CX - 14), f(CY - 62), f(CX - 58), f(CY - 56),
                            f(CX + 2), f(CY - 30), f(CX + 14), f(CY - 24)), CREAM, BARK),
                        fin([(CX - 30, CY + 4), (CX - 58, CY - 14), (CX - 52, CY + 4), (CX - 58, CY + 22)], BARK, 6),
                        path("M%s %sL%s %sL%s %sZ" % (f(CX + 40), f(CY - 2), f(CX + 54), f(CY + 2),
                                                     f(CX + 40), f(CY + 10)), TANGERINE, BARK, 3)],
                on_body=[band(CX - 14, 18, BARK, -3), band(CX + 4, 12, SUN, -2), band(CX + 22, 10, BARK, -2)],
                eye=(CX + 26, CY - 8), eye_r=8, smile=(CX + 38, CY + 10, 6))


def mantis_shrimp():
    d = Doc(W_F, H_F, "fish mantis shrimp")
    segs = [(CX - 44, CY + 8, 14, 14, BERRY), (CX - 26, CY + 2, 16, 18, LAKE), (CX - 6, CY - 2, 17, 20, MEADOW),
            (CX + 14, CY - 2, 17, 20, MEADOW), (CX + 32, CY + 2, 15, 18, SUN)]
    d.add(fin([(CX - 54, CY + 10), (CX - 74, CY - 6), (CX - 68, CY + 14), (CX - 74, CY + 32)], BERRY, 6))
    for x in (CX - 20, CX - 2, CX + 16):
        d.add(path("M%s %sq-4 14 2 20" % (f(x), f(CY + 16)), None, BARK, 7))
        d.add(path("M%s %sq-4 14 2 20" % (f(x), f(CY + 16)), None, TANGERINE, 3))
    for x, y, rx, ry, col in segs:
        d.add(ellipse(x, y, rx, ry, col, BARK))
        d.add(ellipse(x + rx * 0.2, y + ry * 0.5, rx * 0.7, ry * 0.35, shade(col), None))
        d.add(_gloss(x - rx * 0.35, y - ry * 0.5, rx * 0.3, 3))
    for dx, lean in ((40, -8), (50, 6)):
        d.add(path("M%s %sL%s %s" % (f(CX + dx - 6), f(CY - 10), f(CX + dx + lean), f(CY - 36)), None, BARK, 7))
        d.add(path("M%s %sL%s %s" % (f(CX + dx - 6), f(CY - 10), f(CX + dx + lean), f(CY - 36)), None, SUN, 3))
        d.add(_eye(CX + dx + lean, CY - 40, 7))
    d.add(path("M%s %sQ%s %s %s %s" % (f(CX + 42), f(CY + 12), f(CX + 62), f(CY + 6), f(CX + 60), f(CY + 26)),
               None, BARK, 9))
    d.add(path("M%s %sQ%s %s %s %s" % (f(CX + 42), f(CY + 12), f(CX + 62), f(CY + 6), f(CX + 60), f(CY + 26)),
               None, BERRY, 5))
    d.add(_smile(CX + 44, CY + 8, 5))
    return d


def lion_fish():
    body = oval_d(CX + 6, CY + 2, 48, 28)
    spines = []
    for i, ang in enumerate(range(-150, -20, 22)):
        x0, y0 = arc_pt(CX - 2, CY - 6, 18, ang)
        x1, y1 = arc_pt(CX - 2, CY - 6, 44, ang)
        col = BERRY if i % 2 == 0 else CREAM
        spines += [line(x0, y0, x1, y1, BARK, 14), line(x0, y0, x1, y1, col, 6)]
    return fish("lion fish", body, BERRY,
                behind=spines + [fin([(CX - 36, CY + 2), (CX - 66, CY - 20), (CX - 60, CY + 2), (CX - 66, CY + 24)],
                                     light(BERRY), 8),
                                 fin([(CX - 16, CY + 24), (CX - 34, CY + 48), (CX + 10, CY + 30)], light(BERRY), 10)],
                on_body=[band(CX - 22, 8, CREAM, 2), band(CX - 2, 8, CREAM, 2), band(CX + 18, 8, CREAM, 2)],
                eye=(CX + 32, CY - 4), eye_r=8, smile=(CX + 44, CY + 10, 6))


FISH = [("clownfish", clownfish), ("regal_tang", regal_tang), ("pufferfish", pufferfish),
        ("french_angelfish", french_angelfish), ("moorish_idol", moorish_idol),
        ("mantis_shrimp", mantis_shrimp), ("lion_fish", lion_fish)]


def files():
    out = {
        "kit/slider/window_back.svg": window_back(),
        "kit/slider/window_frame.svg": window_frame(),
        "kit/slider/panel.svg": panel_card(),
        "kit/slider/btn_next.svg": arrow_button("btn_next", False),
        "kit/slider/btn_prev.svg": arrow_button("btn_prev", True),
    }
    for name, draw in FISH:
        out["kit/slider/fish_%s.svg" % name] = draw()
    return out
