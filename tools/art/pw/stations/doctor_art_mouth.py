"""The doctor's torch and mouth game and the x-ray window: the torch in the tray, the
open mouth seen close up, its sore throat, the bacteria and their splats, the dark
with the torch's round light, the throat spray, and the x-ray window with the boy's
bones drawn on his own layer canvas (so they line up with him)."""
from ..svg import *  # noqa: F401,F403
from ..characters import CW, CH, CX

GERM_COLOURS = [("germ_green", MEADOW, "Green germ"), ("germ_plum", PLUM, "Purple germ")]


def torch():
    d = Doc(160, 160, "Torch")
    d.add(shadow(80, 150, 50, 6))
    d.add(g([rect(-16, -10, 32, 70, 10, LAKE, BARK), rect(-10, 6, 20, 10, 4, light(LAKE), None),
             rect(-24, -44, 48, 40, 12, ROAD, BARK), ellipse(0, -44, 24, 9, SUN, BARK, 3),
             ellipse(-6, -46, 8, 3, CREAM, None, opacity=0.9), rect(-6, 24, 12, 16, 4, BERRY, BARK, 3)],
            tr(72, 92, 1.0, 35)))
    for (x, y, r) in ((118, 34, 7), (132, 52, 5), (102, 22, 5)):
        d.add(circle(x, y, r, SUN, None, opacity=0.9))
    return d


def mouth_big():
    W, H = 520, 380
    d = Doc(W, H, "Open mouth")
    d.add(ellipse(260, 190, 250, 180, SKIN_MEDIUM, None))
    d.add(ellipse(260, 190, 220, 150, BERRY, BARK))
    d.add(ellipse(260, 196, 196, 124, deep(BERRY), None))
    # the throat at the back and the little bell hanging over it
    d.add(ellipse(260, 168, 64, 52, mix(BERRY, BARK, 0.62), None))
    d.add(path("M238 96Q260 84 282 96Q276 138 260 142Q244 138 238 96Z", shade(BERRY), BARK, 3))
    # the tongue
    d.add(path("M120 300Q150 212 260 206Q370 212 400 300Q330 330 260 330Q190 330 120 300Z", light(BERRY), BARK))
    d.add(path("M260 232V300", None, shade(BERRY), 4))
    # teeth above and below
    for i in range(8):
        x = 116 + i * 41
        top = 68 + abs(i - 3.5) * 7
        d.add(rect(x, top, 36, 40, 10, CREAM, BARK, 3))
    for i in range(6):
        x = 142 + i * 41
        bottom = 312 - abs(i - 2.5) * 7
        d.add(rect(x, bottom - 34, 36, 36, 10, CREAM, BARK, 3))
    d.add(ellipse(260, 190, 220, 150, None, BARK, 4))
    return d


def sore_throat():
    d = Doc(90, 70, "Sore throat")
    d.add(ellipse(45, 35, 38, 26, TANGERINE, None, opacity=0.55), ellipse(45, 35, 24, 16, BERRY, None, opacity=0.8))
    for (x, y) in ((32, 30), (54, 40), (48, 26)):
        d.add(circle(x, y, 4, SUN, None, opacity=0.8))
    return d


def germ(col, title):
    d = Doc(80, 80, title)
    d.add(shadow(40, 72, 22, 4))
    bumps = [(40 + 26 * math.cos(math.radians(a)), 40 + 24 * math.sin(math.radians(a))) for a in range(0, 360, 45)]
    for (x, y) in bumps:
        d.add(circle(x, y, 8, col, BARK, 3))
    d.add(circle(40, 40, 25, col, BARK), circle(32, 34, 8, CREAM, BARK, 2.5), circle(50, 34, 8, CREAM, BARK, 2.5),
          circle(33, 35, 3.5, BARK, None), circle(51, 35, 3.5, BARK, None),
          path("M31 50Q40 44 49 50", None, BARK, 3), path("M30 27L36 30M50 30L56 27", None, BARK, 3))
    return d


def germ_splat(col, title):
    d = Doc(80, 80, title)
    pts = [(40 + (30 if i % 2 == 0 else 18) * math.cos(math.radians(i * 36)),
            46 + (16 if i % 2 == 0 else 10) * math.sin(math.radians(i * 36))) for i in range(10)]
    d.add(path(rounded_d(pts, 5), light(col), BARK, 3))
    d.add(path("M30 44L36 48M36 44L30 48M44 44L50 48M50 44L44 48", None, BARK, 2.5))
    return d


def darkness():
    # The dark all around the torch's light; the light is a round hole with a soft rim in steps.
    S, R = 300, 110
    d = Doc(S, S, "Torch light")
    hole = "M0 0H%dV%dH0Z M%d %da%d %d 0 1 0 %d 0a%d %d 0 1 0 %d 0Z" % (S, S, S / 2 - R, S / 2, R, R, 2 * R, R, R, -2 * R)
    d.add(path(hole, BARK, None, opacity=0.96, extra='fill-rule="evenodd"'))
    for k, op in ((0, 0.18), (1, 0.1)):
        d.add(circle(S / 2, S / 2, R - 6 - 8 * k, None, BARK, 8, opacity=op))
    d.add(circle(S / 2, S / 2, R, None, SUN, 3, opacity=0.5))
    return d


def throat_spray():
    d = Doc(140, 140, "Throat spray")
    d.add(shadow(66, 132, 34, 5))
    d.add(rect(40, 56, 52, 72, 16, BERRY, BARK), rect(48, 78, 36, 28, 8, CREAM, BARK, 3))
    d.add(circle(66, 92, 7, MEADOW, None))
    d.add(rect(52, 36, 28, 24, 7, CREAM, BARK))
    d.add(path("M72 42L112 22", None, BARK, 12), path("M72 42L112 22", None, light(ROAD), 6))
    d.add(circle(124, 16, 4, light(SKY), None), circle(130, 28, 3, light(SKY), None))
    return d


def xray_window():
    # The window's frame around a 130 × 130 view (the view is a masked child in the scene).
    d = Doc(170, 190, "X-ray window")
    frame = "M6 6H164V164H6Z M20 20V150H150V20Z"
    d.add(shadow(85, 182, 56, 6))
    d.add(path(rounded_d([(6, 6), (164, 6), (164, 164), (6, 164)], 22) + " M20 20V150H150V20Z", LAKE, BARK,
               extra='fill-rule="evenodd"'))
    d.add(rect(20, 20, 130, 130, 4, None, BARK, 3))
    d.add(rect(60, 162, 50, 22, 10, shade(LAKE), BARK, 3), circle(148, 14, 4, SUN, None))
    _ = frame
    return d


def xray_bones():
    # Drawn over the boy's 240 × 340 layer canvas; the right leg (the picture's left) is broken.
    d = Doc(CW, CH, "Bones")
    b = CREAM
    lt = light(SKY)
    # skull
    d.add(ellipse(CX, 118, 40, 44, b, BARK, 3))
    d.add(ellipse(CX - 15, 116, 9, 10, shade(SKY), None), ellipse(CX + 15, 116, 9, 10, shade(SKY), None))
    d.add(path("M%s 132l-4 8h8z" % f(CX), shade(SKY), None))
    d.add(rect(CX - 20, 146, 40, 12, 4, b, BARK, 2.5), path("M%s 146V158M%s 146V158M%s 146V158" % (f(CX - 8), f(CX), f(CX + 8)), None, BARK, 2))
    # spine and ribs
    for i in range(9):
        d.add(rect(CX - 6, 166 + i * 10, 12, 8, 3, b, BARK, 2))
    for i in range(4):
        y = 190 + i * 13
        d.add(path("M%s %sQ%s %s %s %s" % (f(CX - 6), y, f(CX - 40), y - 4, f(CX - 42), y + 10), None, BARK, 7),
              path("M%s %sQ%s %s %s %s" % (f(CX - 6), y, f(CX - 40), y - 4, f(CX - 42), y + 10), None, b, 3.5),
              path("M%s %sQ%s %s %s %s" % (f(CX + 6), y, f(CX + 40), y - 4, f(CX + 42), y + 10), None, BARK, 7),
              path("M%s %sQ%s %s %s %s" % (f(CX + 6), y, f(CX + 40), y - 4, f(CX + 42), y + 10), None, b, 3.5))
    # shoulders and arms
    def limb(x1, y1, x2, y2, w=10):
        return [path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, BARK, w + 6),
                path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, b, w)]
    d.add(*limb(CX - 44, 184, CX + 44, 184, 6))
    for s in (-1, 1):
        d.add(*limb(CX + s * 46, 188, CX + s * 52, 218, 8), *limb(CX + s * 52, 222, CX + s * 52, 250, 7))
        d.add(circle(CX + s * 52, 256, 7, b, BARK, 2.5))
    # hips
    d.add(path("M%s 258Q%s 250 %s 258L%s 276Q%s 282 %s 276Z" % (f(CX - 30), f(CX), f(CX + 30), f(CX + 22), f(CX), f(CX - 22)), b, BARK, 3))
    # legs: the left one whole, the right one cracked halfway down the shin
    d.add(*limb(CX + 20, 276, CX + 20, 322, 9))
    d.add(*limb(CX - 20, 276, CX - 20, 293, 9), *limb(CX - 18, 303, CX - 20, 322, 9))
    d.add(path("M%s 293l6 4l-5 4l6 3" % f(CX - 27), None, BERRY, 3))
    d.add(circle(CX - 19, 298, 14, None, BERRY, 3, opacity=0.7))
    for s in (-1, 1):
        d.add(ellipse(CX + s * 22, 328, 12, 5, b, BARK, 2.5))
    d.add(circle(CX - 30, 112, 4, lt, None, opacity=0.6))
    return d


def files():
    docs = {"torch": torch(), "mouth_big": mouth_big(), "sore_throat": sore_throat(), "darkness": darkness(),
            "throat_spray": throat_spray(), "xray_window": xray_window(), "xray_bones": xray_bones()}
    for name, col, title in GERM_COLOURS:
        docs[name] = germ(col, title)
        docs[name + "_splat"] = germ_splat(col, title + " squashed")
    return docs
