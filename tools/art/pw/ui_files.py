"""Which files go into assets/art/ui/."""
from .svg import *  # noqa: F401,F403
from .icons import *  # noqa: F401,F403
from .ui import *  # noqa: F401,F403
from .props import use, define_flora, cloud, flower  # noqa: F401


def files():
    out = {}
    B = 128  # standard round button

    buttons = [
        ("btn_play", 220, MEADOW, g_play(), 0.58),
        ("btn_home", B, TANGERINE, g_home(), 0.62),
        ("btn_back", B, SUN, g_back(), 0.6),
        ("btn_close", 96, BERRY, g_close(), 0.6),
        ("btn_ok", B, MEADOW, g_tick(), 0.62),
        ("btn_no", B, BERRY, g_no(), 0.58),
        ("btn_sound_on", B, LAKE, g_sound_on(), 0.6),
        ("btn_sound_off", B, LAKE, g_sound_off(), 0.6),
        ("btn_music_on", B, PLUM, g_music_on(), 0.6),
        ("btn_music_off", B, PLUM, g_music_off(), 0.6),
        ("btn_next", B, MEADOW, g_next(), 0.6),
    ]
    for name, S, col, parts, gs in buttons:
        out["ui/%s.svg" % name] = round_button(name, S, col, parts, gs)

    d = Doc(128, 128, "icon_lock")
    d.add(padlock(64, 66, 1.15))
    out["ui/icon_lock.svg"] = d

    d = Doc(128, 128, "icon_lock_timer")
    d.add(padlock(54, 62, 1.0))
    d.add(clock(90, 86, 30))
    out["ui/icon_lock_timer.svg"] = d

    d = Doc(128, 128, "icon_video_reward")
    d.add(video_reward(d, 60, 70, 1.0))
    out["ui/icon_video_reward.svg"] = d

    for name, empty in (("star_full", False), ("star_empty", True)):
        d = Doc(128, 128, name)
        d.add(shadow(64, 116, 42, 6))
        d.add(star_shape(d, 64, 64, 56, SUN, empty))
        out["ui/%s.svg" % name] = d

    d = Doc(96, 96, "coin")
    d.add(coin(d, 48, 44, 38))
    out["ui/coin.svg"] = d

    for name, locked in (("badge_frame", False), ("badge_frame_locked", True)):
        d = Doc(220, 280, name)
        d.add(badge_frame(d, 220, 280, locked))
        out["ui/%s.svg" % name] = d

    for st in ("packing", "dressup", "carwash", "tent", "fishing", "artschool", "campfire", "doctor"):
        d = Doc(140, 140, "badge_" + st)
        d.add(g(STATION_ICONS[st](), "translate(70 70) scale(1.22)"))
        out["ui/badge_%s.svg" % st] = d

    for i, (box, rib, w, h) in enumerate([(BERRY, SUN, 112, 104), (LAKE, BERRY, 124, 116),
                                          (PLUM, SUN, 140, 132)], 1):
        d = Doc(180, 180, "gift_%d" % i)
        d.add(gift(d, 90, 168, w, h, box, rib))
        out["ui/gift_%d.svg" % i] = d
    d = Doc(180, 180, "gift_open")
    d.add(gift(d, 90, 168, 124, 116, LAKE, BERRY, open_=True))
    out["ui/gift_open.svg" % ()] = d

    # popup pieces
    d = Doc(256, 256, "popup_panel (9-slice, 80 px insets)")
    d.add(panel(4, 4, 248, 248))
    out["ui/popup_panel.svg"] = d
    d = Doc(520, 140, "popup_ribbon (3-slice, 120 px end caps)")
    d.add(ribbon(260, 62, 360))
    out["ui/popup_ribbon.svg"] = d
    d = Doc(680, 640, "popup_frame")
    d.add(panel(20, 60, 640, 570))
    d.add(ribbon(340, 66, 400))
    out["ui/popup_frame.svg"] = d

    d = Doc(800, 240, "logo")
    d.add(logo(400, 104, 740))
    out["ui/logo.svg"] = d

    out["ui/title.svg"] = title()
    out["ui/curtain_portrait.svg"] = curtain(800, 1400)
    out["ui/curtain_landscape.svg"] = curtain(1400, 800)
    out["ui/curtain_mask.svg"] = curtain_mask()
    return out


# ---------------------------------------------------------------- big pictures
def tree_rows(doc, W, H, rows, seed=3):
    """Layered rows of pines over rolling ground, far (small, pale) to near."""
    import random
    rng = random.Random(seed)
    out = []
    for (y, s, tid, ground, amp) in rows:
        n = int(W / (42 * s)) + 3
        d = "M-20 %s" % f(y)
        segs = 4
        for i in range(segs):
            x0 = -20 + (W + 40) * i / segs
            x1 = -20 + (W + 40) * (i + 1) / segs
            d += "Q%s %s %s %s" % (f((x0 + x1) / 2), f(y - amp * (1 if (i + seed) % 2 else -0.3)), f(x1), f(y))
        d += "V%sH-20Z" % f(H + 20)
        out.append(path(d, ground, None))
        xs = sorted(rng.uniform(-30, W + 30) for _ in range(n))
        for x in xs:
            out.append(use(tid, x, y + rng.uniform(-6, 16), s * rng.uniform(0.85, 1.15), flip=rng.random() < 0.5))
    return out


def curtain(W, H):
    from .props import define_flora, cloud
    d = Doc(W, H, "transition curtain")
    define_flora(d)
    grad = d.lin_grad([(0, mix(SKY, LAKE, 0.35)), (0.55, SKY), (1, light(SKY))], 0, 0, 0, H * 0.6, "userSpaceOnUse")
    d.add(rect(0, 0, W, H, 0, grad, None))
    portrait = H > W
    sx, sy = (W * 0.78, H * 0.14) if portrait else (W * 0.84, H * 0.2)
    d.add(circle(sx, sy, 90, light(SUN), None, opacity=0.5), circle(sx, sy, 62, SUN, None),
          circle(sx - 20, sy - 20, 16, light(SUN), None))
    for (fx, fy, s) in ([(0.22, 0.1, 1.3), (0.62, 0.24, 1.0), (0.18, 0.34, 0.8)] if portrait else
                        [(0.12, 0.18, 1.2), (0.45, 0.12, 1.0), (0.66, 0.34, 0.8)]):
        d.add(cloud(W * fx, H * fy, s))
    top = H * (0.42 if portrait else 0.45)
    span = H - top
    if portrait:
        rows = [(top, 0.7, "pineC", mix(MEADOW, SKY, 0.45), 30),
                (top + span * 0.12, 0.85, "pineC", mix(MEADOW, SKY, 0.25), 36),
                (top + span * 0.26, 1.05, "pineC", light(MEADOW), 40),
                (top + span * 0.42, 1.25, "pineA", MEADOW, 46),
                (top + span * 0.6, 1.5, "pineA", mix(MEADOW, PINE, 0.25), 50),
                (top + span * 0.8, 1.8, "pineA", mix(MEADOW, PINE, 0.4), 50),
                (top + span * 1.0, 2.2, "pineB", mix(MEADOW, PINE, 0.55), 40)]
    else:
        rows = [(top, 0.7, "pineC", mix(MEADOW, SKY, 0.45), 30),
                (top + span * 0.18, 0.95, "pineC", light(MEADOW), 40),
                (top + span * 0.4, 1.25, "pineA", MEADOW, 46),
                (top + span * 0.64, 1.6, "pineA", mix(MEADOW, PINE, 0.3), 50),
                (top + span * 0.9, 2.1, "pineB", mix(MEADOW, PINE, 0.55), 40)]
    d.add(tree_rows(d, W, H, rows))
    return d


def curtain_mask(S=128, levels=64):
    """Grey wipe mask for the curtain (not shown itself): the red value at a point is the
    cutoff at which the curtain there appears or goes. Bright at the rim, dark in the
    middle, so as the cutoff falls the curtain closes in from the edges as a puffy,
    slowly turning cloud ring, and as it rises it opens again from the middle.
    Stretched over the whole screen; flat levels keep the edge crisp between frames."""
    import math
    d = Doc(S, S, "curtain_mask (wipe values, not drawn)")
    c = S / 2
    d.add(rect(0, 0, S, S, 0, "#fcfcfc", None))
    reach = c * math.sqrt(2) * 1.04  # the first ring covers the corners
    bumps = 9
    for i in range(levels):
        t = 1 - i / levels             # 1 outermost .. small innermost
        r = reach * t
        v = int(round(6 + 244 * t))    # 250 at the rim down to ~10
        grey = "#%02x%02x%02x" % (v, v, v)
        if r < 2:
            d.add(circle(c, c, max(r, 0.5), grey, None))
            continue
        turn = i * 2.2                 # degrees: the bumps swirl as the ring closes
        amp = min(0.09 * r, 5.0)
        pts = []
        for k in range(bumps * 12):
            a = math.radians(turn + k * 360 / (bumps * 12))
            rr = r + amp * math.cos(bumps * (a - math.radians(turn)))
            pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        d.add(path(poly_d(pts), grey, None))
    return d


def title(W=800, H=1400):
    from .props import define_flora, cloud, flower
    from .map_files import car_34
    from .characters import member
    d = Doc(W, H, "title")
    define_flora(d)
    grad = d.lin_grad([(0, mix(SKY, LAKE, 0.3)), (0.6, SKY), (1, light(SKY))], 0, 0, 0, 760, "userSpaceOnUse")
    d.add(rect(0, 0, W, H, 0, grad, None))
    d.add(circle(640, 600, 120, light(SUN), None, opacity=0.45), circle(640, 600, 80, SUN, None),
          circle(616, 576, 18, light(SUN), None))
    for i, col in enumerate([BERRY, TANGERINE, SUN, MEADOW, LAKE, PLUM]):
        r = 330 - i * 16
        d.add(path("M%s 720A%s %s 0 0 1 %s 720" % (f(400 - r), f(r), f(r), f(400 + r)), None, col, 16, opacity=0.55))
    d.add(cloud(90, 700, 1.1), cloud(720, 700, 1.0))
    d.add(cloud(130, 470, 0.9), cloud(600, 420, 0.7))
    for (x, y, s_) in [(200, 560, 1.0), (236, 540, 0.8), (560, 520, 0.9)]:
        d.add(path("M%s %sq%s %s %s 0q%s %s %s 0" % (f(x - 14 * s_), f(y), f(7 * s_), f(-9 * s_), f(14 * s_),
                                                     f(7 * s_), f(-9 * s_), f(14 * s_)), None, BARK, 4))
    # far hills + forest
    d.add(tree_rows(d, W, H, [(640, 0.55, "pineC", mix(MEADOW, SKY, 0.45), 40),
                              (700, 0.75, "pineC", light(MEADOW), 36)], seed=5))
    d.add(rect(0, 730, W, H, 0, MEADOW, None))
    d.add(path("M-20 760Q200 700 420 740Q620 770 820 720V1400H-20Z", MEADOW, None))
    # the road, from the viewer up to the hills: centre line + widening edges
    import math
    centre = [(560, 722), (580, 780), (520, 880), (420, 960), (392, 1080), (418, 1220), (400, 1430)]
    segs = smooth_open_segments(centre)
    pts = []
    for seg in segs:
        for i in range(16):
            pts.append(bezier_pt(seg, i / 16))
    pts.append(centre[-1])
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        x2, y2 = pts[min(i + 1, len(pts) - 1)]
        x1, y1 = pts[max(i - 1, 0)]
        dx, dy = x2 - x1, y2 - y1
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n, dx / n
        t = (y - 722) / (1430 - 722)
        hw = 6 + 200 * t ** 1.15
        left.append((x + nx * hw, y + ny * hw))
        right.append((x - nx * hw, y - ny * hw))
    road_d = poly_d(left + right[::-1])
    d.add(path(road_d, shade(MEADOW), shade(MEADOW), 16, extra='transform="translate(0 6)"'))
    d.add(path(road_d, ROAD, BARK, 5))
    dash = []
    for i in range(0, len(pts) - 1, 3):
        t = (pts[i][1] - 722) / (1430 - 722)
        if (i // 3) % 2 == 0 and t > 0.04:
            x1, y1 = pts[i]
            x2, y2 = pts[min(i + 2, len(pts) - 1)]
            dash.append(path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, CREAM, 2 + 12 * t))
    d.add(g(dash))
    # side forest, nearer
    for (x, y, s, t) in [(40, 880, 1.4, "pineA"), (120, 860, 1.1, "pineC"), (-10, 1000, 1.8, "pineB"),
                         (720, 860, 1.2, "pineA"), (790, 930, 1.6, "pineB"), (660, 820, 0.9, "pineC"),
                         (250, 800, 0.8, "pineA"), (580, 790, 0.8, "treeA"), (200, 830, 0.9, "treeB")]:
        d.add(use(t, x, y, s))
    # the car coming down the road
    d.add(g(car_34(), "translate(260 760) scale(1.45)"))
    # family waving, play button space at (400, 1210)
    for (name, x, s) in [("dad", 110, 0.95), ("mom", 250, 0.95), ("girl", 556, 0.95), ("boy", 690, 0.95)]:
        d.add(member(d, name, x, 1330 if name in ("dad", "mom") else 1336, s))
    for (x, y, c) in [(30, 1380, BERRY), (70, 1372, SUN), (380, 1390, CREAM), (760, 1376, PLUM), (470, 1384, SUN),
                      (320, 1360, BERRY), (600, 1388, CREAM), (730, 1390, BERRY)]:
        d.add(flower(x, y, c, 1.8))
    d.add(logo(400, 250, 740))
    return d
