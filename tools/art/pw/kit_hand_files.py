"""Art of the interaction kit's demo: the hint hand, the check mark and the progress bar (assets/art/kit/)."""
from .svg import *  # noqa: F401,F403
from .icons import g_tick
from .ui import button_disc, glyph_at

# The hand's fingertip, where the hint points: (44, 12) on its 120 x 144 canvas.
HAND_W, HAND_H = 120, 144


def hand(doc):
    """A friendly pointing hand, index finger up, a Lake cuff at the wrist."""
    skin = SKIN_LIGHT
    finger = "M44 70V22"
    thumb = "M34 98Q18 92 14 76"
    knuckles = [(64, 64, 13), (82, 68, 12), (96, 80, 11)]
    fist = (24, 58, 78, 64, 26)  # x, y, w, h, radius
    out = [shadow(64, 138, 40, 5, 0.18)]
    # Bark silhouette first, so the parts merge into one outline.
    out.append(path(finger, None, BARK, 24 + 2 * OW))
    out.append(path(thumb, None, BARK, 20 + 2 * OW))
    out.append(rect(*fist[:4], fist[4], BARK, BARK, 2 * OW))
    out.extend(circle(x, y, r, BARK, BARK, 2 * OW) for x, y, r in knuckles)
    # Skin on top.
    out.append(path(finger, None, skin, 24))
    out.append(path(thumb, None, skin, 20))
    out.append(rect(*fist[:4], fist[4], skin, None))
    out.extend(circle(x, y, r, skin, None) for x, y, r in knuckles)
    # Shade on the side away from the light.
    clip = doc.clip('<rect x="24" y="58" width="78" height="64" rx="26"/>')
    out.append(g([ellipse(100, 108, 30, 36, shade(skin), None)], extra=clip))
    out.append(path("M52 30V66", None, shade(skin), 5, opacity=0.6))
    # Folds between the curled fingers, the nail, the thumb's crease.
    out.append(path("M72 58Q74 68 70 76M88 66Q90 76 86 84", None, BARK, OW_DETAIL))
    out.append(path("M42 84Q48 90 56 88", None, BARK, OW_DETAIL))
    out.append(rect(37, 14, 14, 12, 6, light(skin), BARK, 2.5))
    # The cuff.
    out.append(rect(22, 116, 84, 22, 10, LAKE, BARK))
    out.append(path("M30 122H98", None, light(LAKE), 4))
    # Gloss at the top left.
    out.append(ellipse(36, 34, 4, 9, CREAM, None, opacity=0.8))
    return out


def check_mark(doc):
    out = button_disc(doc, 36, 33, 28, MEADOW, edge=4)
    out.append(glyph_at(g_tick(), 36, 33, 36, CREAM, shade(MEADOW)))
    return out


def bar_frame():
    """The progress bar's Wood rim round an empty Light Road slot."""
    return [
        shadow(260, 70, 230, 5, 0.2),
        rect(4, 4, 512, 62, 30, WOOD, BARK),
        path("M30 12H490", None, light(WOOD), 5),
        rect(16, 16, 488, 38, 19, light(ROAD), BARK, OW_DETAIL),
        rect(22, 40, 476, 10, 5, ROAD, None, opacity=0.5),
    ]


def bar_fill(doc):
    """The fill, shaped like the slot; the game crops it from the right."""
    clip = doc.clip('<rect x="16" y="16" width="488" height="38" rx="19"/>')
    return [
        rect(16, 16, 488, 38, 19, MEADOW, None),
        g([rect(16, 42, 488, 14, 0, shade(MEADOW), None), rect(16, 16, 488, 10, 0, light(MEADOW), None)], extra=clip),
        rect(16, 16, 488, 38, 19, None, BARK, OW_DETAIL),
        ellipse(40, 24, 12, 3, CREAM, None, opacity=0.75),
    ]


def ball(doc):
    """The drag-to-place item: a beach ball."""
    cx, cy, r = 55, 52, 42
    clip = doc.clip('<circle cx="%s" cy="%s" r="%s"/>' % (cx, cy, r))
    return [
        shadow(cx, 102, 34, 5),
        circle(cx, cy, r, CREAM, None),
        g([path("M55 10C20 30 20 74 55 94C36 70 36 34 55 10Z", BERRY, None),
           path("M55 10C90 30 90 74 55 94C74 70 74 34 55 10Z", LAKE, None),
           ellipse(cx + 18, cy + 22, 40, 26, BARK, None, opacity=0.12)], extra=clip),
        path("M55 10C36 34 36 70 55 94M55 10C74 34 74 70 55 94", None, BARK, OW_DETAIL),
        circle(cx, cy, r, None, BARK),
        circle(cx, 14, 6, SUN, BARK, OW_DETAIL),
        ellipse(34, 30, 9, 5, CREAM, None, opacity=0.8, extra='transform="rotate(-35 34 30)"'),
    ]


def basket():
    """The drop target: a round-rimmed Wood basket."""
    body = rounded_d([(14, 48), (136, 48), (120, 120), (30, 120)], [10, 10, 14, 14])
    return [
        shadow(75, 124, 56, 5),
        path("M30 52Q75 -6 120 52", None, BARK, 10 + 2 * OW),
        path("M30 52Q75 -6 120 52", None, WOOD, 10),
        path(body, WOOD, BARK),
        path("M40 64L48 116M62 64L64 116M88 64L86 116M110 64L102 116", None, shade(WOOD), OW_DETAIL),
        path("M24 80H126M28 100H122", None, shade(WOOD), OW_DETAIL),
        rect(8, 40, 134, 20, 10, light(WOOD), BARK),
    ]


def sponge():
    """The hold item: a Sunflower sponge."""
    return [
        shadow(55, 80, 40, 5),
        rect(10, 14, 90, 60, 18, SUN, BARK),
        path("M22 24H88", None, light(SUN), 6),
        circle(34, 44, 6, shade(SUN), None),
        circle(60, 54, 5, shade(SUN), None),
        circle(78, 38, 7, shade(SUN), None),
        circle(46, 62, 4, shade(SUN), None),
        ellipse(24, 24, 7, 3, CREAM, None, opacity=0.8),
    ]


def mud():
    """The hold target: a Wood splat that fades as it is scrubbed."""
    import math
    pts = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        rr = 58 if i % 2 == 0 else 44
        pts.append((75 + rr * math.cos(a), 75 + rr * 0.9 * math.sin(a)))
    return [
        path(smooth_closed_d(pts), deep(WOOD), BARK),
        ellipse(62, 60, 18, 10, shade(WOOD), None),
        circle(134, 40, 7, deep(WOOD), BARK, OW_DETAIL),
        circle(20, 122, 6, deep(WOOD), BARK, OW_DETAIL),
    ]


def bubbles():
    """What "EffectsHolder" shows while the sponge is held: soap bubbles."""
    out = []
    for x, y, r in [(34, 40, 16), (128, 30, 12), (146, 104, 18), (30, 130, 13), (90, 150, 10), (88, 18, 8)]:
        out.append(circle(x, y, r, light(SKY), BARK, OW_DETAIL, opacity=0.9))
        out.append(ellipse(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.18, CREAM, None, opacity=0.85))
    return out


def panel():
    return [rect(4, 4, 592, 352, 30, light(SAND), BARK), rect(14, 14, 572, 332, 22, None, CREAM, 3)]


def files():
    out = {}
    d = Doc(HAND_W, HAND_H, "kit hint hand (fingertip at 44, 12)")
    d.add(hand(d))
    out["kit/hand/hand.svg"] = d
    d = Doc(72, 72, "kit check mark")
    d.add(check_mark(d))
    out["kit/hand/check.svg"] = d
    d = Doc(520, 76, "kit progress bar frame")
    d.add(bar_frame())
    out["kit/hand/bar_frame.svg"] = d
    d = Doc(520, 76, "kit progress bar fill")
    d.add(bar_fill(d))
    out["kit/hand/bar_fill.svg"] = d
    d = Doc(110, 110, "kit ball")
    d.add(ball(d))
    out["kit/hand/item_ball.svg"] = d
    d = Doc(150, 130, "kit basket")
    d.add(basket())
    out["kit/hand/target_basket.svg"] = d
    d = Doc(110, 88, "kit sponge")
    d.add(sponge())
    out["kit/hand/item_sponge.svg"] = d
    d = Doc(150, 150, "kit mud splat")
    d.add(mud())
    out["kit/hand/target_mud.svg"] = d
    d = Doc(170, 170, "kit soap bubbles")
    d.add(bubbles())
    out["kit/hand/bubbles.svg"] = d
    d = Doc(600, 360, "kit section panel")
    d.add(panel())
    out["kit/hand/panel.svg"] = d
    return out
