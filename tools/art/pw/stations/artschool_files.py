"""assets/art/stations/artschool/: the art school's title card, buttons, tool icons, palette
and shade swatches, brush pictures (10 families x 5 sizes) and 65 stickers.

The shade swatch and the brushes are white: the game tints the swatch with the shade's colour
and paints the brushes in the chosen colour, so white keeps those colours exact."""
import math

from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..ui import round_button, button_disc, padlock, video_reward

WHITE = "#FFFFFF"
FOLDER = "stations/artschool/"

# 12 palettes of 10 shades, light to deep. The game reads the same colours from
# assets/data/palettes/<Name>.json: change both together.
PALETTES = [
    ("Berry", ["#FFD9DC", "#FFB3BA", "#FF8C96", "#F76B78", "#E84E5A", "#D63A4A", "#C0283A", "#A11E30", "#821A28", "#601420"]),
    ("Tangerine", ["#FFE5D0", "#FFCBA4", "#FFB27E", "#FF9E5E", "#FF8C42", "#F57A2E", "#E0661E", "#C05418", "#9C4414", "#74330F"]),
    ("Sunflower", ["#FFF6CC", "#FFEE99", "#FFE370", "#FFD94D", "#FFC83D", "#F5B52A", "#E0A01C", "#C08614", "#9C6C10", "#74500C"]),
    ("Meadow", ["#EAF6D6", "#D4EDB0", "#BDDF8D", "#A9D66E", "#9AD15A", "#82BD44", "#6AA534", "#548A28", "#3F6E1E", "#2C5014"]),
    ("Pine", ["#D6F0E0", "#ADDFC2", "#84CDA2", "#5CB983", "#2E8B57", "#277A4C", "#206A41", "#195A37", "#12492C", "#0C3820"]),
    ("Sky", ["#E3F5FD", "#C6EBFA", "#A9E1F7", "#8ED6F5", "#6CC8F0", "#4CB8E8", "#3FA9E0", "#3090C8", "#2476AA", "#1A5C88"]),
    ("Lake", ["#D4E8F7", "#A9D1EF", "#7EB9E6", "#5AA2DC", "#3F86CC", "#336EB8", "#2A5AA0", "#234888", "#1C386E", "#142954"]),
    ("Plum", ["#EEE3F6", "#DCC6EC", "#C9A9E2", "#B38BD4", "#8E5CB9", "#7C4CA6", "#6A3E92", "#58327C", "#472766", "#361D4F"]),
    ("Rose", ["#FFE8F4", "#FFCDE7", "#FFB0D8", "#FF92C8", "#F774B4", "#E85A9E", "#D04488", "#B03472", "#8E285C", "#6C1E46"]),
    ("Wood", ["#F5E6D8", "#EACBB0", "#D6A681", "#C98E62", "#C07A48", "#A86638", "#8B583A", "#74462C", "#5C3822", "#4A2E2A"]),
    ("Skin", ["#FFF0E4", "#FFE4CC", "#FFD9BA", "#F0C29E", "#E4BB9A", "#D69A6E", "#B37F5D", "#B4917A", "#8C5A3C", "#6E4634"]),
    ("Grey", ["#FFFFFF", "#F2F0F0", "#DCD8DA", "#C4BFC4", "#B3ADB3", "#8A8494", "#6D5D64", "#524850", "#383038", "#1E1A1E"]),
]

STICKER_MOTIFS = ["star", "heart", "flower", "balloon", "butterfly", "fish", "car", "tent", "bird", "crown", "gem",
                  "kite", "cupcake"]
STICKER_COLOURS = [BERRY, SUN, LAKE, MEADOW, PLUM]

BRUSH_FAMILIES = ["dots", "stars", "hearts", "flowers", "squares", "drops", "soft", "round", "chalk", "marker"]
BRUSH_SIZES = [8, 12, 17, 23, 30]  # 1x; the PNG is twice that in canvas pixels


def artschool(d):
    o = wall_room(d, light(SUN), WOOD)
    for (x, y, w, h, col) in [(40, 50, 110, 80, LAKE), (170, 40, 80, 100, BERRY), (480, 50, 90, 70, MEADOW)]:
        o += [rect(x, y, w, h, 8, WOOD, BARK), rect(x + 9, y + 9, w - 18, h - 18, 4, CREAM, BARK, 3)]
    o += [circle(95, 90, 16, SUN, BARK, 3), path("M66 116Q95 96 124 116", None, MEADOW, 6),
          path(rounded_d(star_pts(210, 90, 24, 11), 3), SUN, BARK, 3),
          path("M506 100C510 80 540 80 544 100", None, PLUM, 6), circle(525, 82, 6, BERRY, None)]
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


# ---------------------------------------------------------------- glyphs
def g_undo():
    return [("s", "M-20 -6A30 30 0 1 1 -4 30", 14), ("f", rounded_d([(-40, -10), (-6, -30), (-14, 10)], 6))]


def g_bin():
    return [("f", rounded_d([(-26, -14), (26, -14), (20, 36), (-20, 36)], 6)),
            ("s", "M-32 -24H32", 12), ("s", "M-10 -32H10", 10),
            ("d", path("M-10 -2V24M0 -2V24M10 -2V24", None, BARK, 4))]


def g_camera():
    return [("f", rounded_d([(-40, -20), (-16, -20), (-10, -32), (10, -32), (16, -20), (40, -20), (40, 30),
                             (-40, 30)], [8, 2, 4, 4, 2, 8, 8, 8])),
            ("d", circle(0, 5, 17, SKY, BARK, 4)), ("d", circle(-5, 0, 5, CREAM, None))]


def g_star():
    return [("f", rounded_d(star_pts(0, 2, 40, 19), [6, 3] * 5))]


def g_bucket():
    return [("f", rounded_d([(-30, -16), (30, -16), (22, 34), (-22, 34)], 7)),
            ("s", "M-26 -14Q0 -52 26 -14", 8),
            ("f", "M30 -6Q42 10 36 22Q30 30 26 22Q24 12 30 -6Z")]


def g_brush():
    return [("s", "M26 -32L-2 6", 13),
            ("f", "M-4 0L8 10Q4 28 -14 34Q-30 38 -36 34Q-28 28 -26 18Q-22 4 -4 0Z")]


def g_plus():
    return [("s", "M-26 0H26M0 -26V26", 16)]


def g_minus():
    return [("s", "M-26 0H26", 16)]


def g_turn(left):
    s = -1 if left else 1
    return [("s", "M%s 20A28 28 0 1 1 %s -22" % (f(-22 * s), f(10 * s)), 12),
            ("f", rounded_d([(s * 30, -34), (s * 4, -40), (s * 18, -12)], 5))]


def g_arrow(deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)

    def R(x, y):
        return (x * ca - y * sa, x * sa + y * ca)
    return [("f", rounded_d([R(30, 0), R(-18, -30), R(-18, 30)], 8))]


def button(name, col, parts, S=128, scale=0.62):
    return round_button(name, S, col, parts, scale)


def tool_icon(name, parts):
    d = Doc(96, 96, name)
    from ..ui import glyph_at
    d.add(glyph_at(parts, 48, 46, 70, CREAM, ROAD))
    return d


def tool_disc(name, col):
    d = Doc(128, 128, name)
    d.add(button_disc(d, 64, 58, 54, col))
    return d


# ---------------------------------------------------------------- swatches
def shade_swatch():
    d = Doc(88, 88, "shade swatch (tinted by the game)")
    blob = "M44 8Q68 6 78 28Q86 50 74 68Q58 84 36 80Q14 76 8 54Q4 30 20 16Q30 8 44 8Z"
    d.add(path(blob, WHITE, BARK), ellipse(30, 26, 9, 5, WHITE, None, opacity=0.8,
                                           extra='transform="rotate(-30 30 26)"'))
    return d


def check_mark():
    d = Doc(56, 56, "check mark")
    d.add(circle(28, 28, 22, MEADOW, BARK), path("M17 29L25 37L39 20", None, BARK, 11),
          path("M17 29L25 37L39 20", None, CREAM, 5))
    return d


def small_lock():
    d = Doc(88, 88, "shade lock")
    d.add(circle(44, 44, 38, ROAD, BARK, opacity=0.85), padlock(44, 46, 0.62))
    return d


def sticker_lock():
    d = Doc(120, 120, "sticker lock")
    d.add(rect(6, 6, 108, 108, 24, CREAM, BARK, opacity=0.45))
    d.add(video_reward(d, 82, 86, 0.42))
    return d


def palette_button(name, colours):
    d = Doc(96, 96, "palette " + name)
    blob = "M44 10Q80 8 86 40Q90 70 62 80Q50 84 48 74Q46 64 36 68Q16 74 10 56Q4 18 44 10Z"
    d.add(shadow(48, 86, 34, 5), path(blob, SAND, BARK))
    for (x, y), c in zip([(30, 40), (48, 26), (68, 30), (72, 52), (56, 64)], colours[2:8]):
        d.add(circle(x, y, 9, c, BARK, 3))
    return d


# ---------------------------------------------------------------- brushes
def brush_shape(family, r):
    """White shapes in a box of radius r around (r, r)."""
    c = r
    if family == "dots":
        return [circle(c, c, r * 0.9, WHITE, None)]
    if family == "stars":
        return [path(rounded_d(star_pts(c, c * 1.04, r * 0.95, r * 0.45), max(1, r * 0.08)), WHITE, None)]
    if family == "hearts":
        s = r / 50.0
        return [path("M50 88Q10 62 8 36Q8 14 28 12Q42 12 50 28Q58 12 72 12Q92 14 92 36Q90 62 50 88Z", WHITE, None,
                     extra='transform="scale(%s)"' % f(s))]
    if family == "flowers":
        out = []
        for k in range(5):
            px, py = arc_pt(c, c, r * 0.52, k * 72 - 90)
            out.append(circle(px, py, r * 0.42, WHITE, None))
        return out + [circle(c, c, r * 0.35, WHITE, None)]
    if family == "squares":
        return [rect(r * 0.12, r * 0.12, r * 1.76, r * 1.76, r * 0.35, WHITE, None)]
    if family == "drops":
        s = r / 50.0
        return [path("M50 6Q82 46 82 64Q82 94 50 94Q18 94 18 64Q18 46 50 6Z", WHITE, None,
                     extra='transform="scale(%s)"' % f(s))]
    if family == "soft":
        return [circle(c, c, r * k, WHITE, None, opacity=0.25) for k in (1.0, 0.8, 0.6, 0.4)]
    if family == "round":
        return [circle(c, c, r * 0.95, WHITE, None)]
    if family == "chalk":
        out = []
        for i in range(40):
            a = (i * 137.5) % 360
            rr = r * 0.85 * math.sqrt((i + 0.5) / 40)
            px, py = arc_pt(c, c, rr, a)
            out.append(circle(px, py, r * 0.16, WHITE, None, opacity=0.8))
        return out
    if family == "marker":
        return [ellipse(c, c, r * 0.95, r * 0.45, WHITE, None, extra='transform="rotate(-35 %s %s)"' % (f(c), f(c)))]
    raise ValueError(family)


def brush_picture(family, size):
    d = Doc(size, size, "brush %s %d (white: painted in the chosen colour)" % (family, size))
    d.add(brush_shape(family, size / 2.0))
    return d


def brush_button(family):
    d = Doc(96, 96, "brush family " + family)
    d.add(circle(48, 46, 40, CREAM, BARK))
    shapes = brush_shape(family, 26)
    d.add(g([s.replace(WHITE, PLUM) for s in shapes], "translate(22 20)"))
    return d


# ---------------------------------------------------------------- stickers
def motif(name, col):
    """A sticker motif in the 100 box around (0, 0)."""
    if name == "star":
        return [path(rounded_d(star_pts(0, 4, 44, 21), [7, 3] * 5), col, BARK),
                path(rounded_d(star_pts(0, 4, 44, 21), [7, 3] * 5), None, BARK),
                circle(-8, 2, 4, BARK, None), circle(8, 2, 4, BARK, None),
                path("M-7 14Q0 20 7 14", None, BARK, 3)]
    if name == "heart":
        d = "M0 40Q-40 14 -42 -8Q-42 -30 -22 -32Q-8 -32 0 -16Q8 -32 22 -32Q42 -30 42 -8Q40 14 0 40Z"
        return [path(d, col, BARK), ellipse(-22, -16, 8, 5, CREAM, None, opacity=0.8,
                                            extra='transform="rotate(-35 -22 -16)"')]
    if name == "flower":
        out = []
        for k in range(6):
            px, py = arc_pt(0, 0, 26, k * 60)
            out.append(circle(px, py, 17, col, BARK, 3.5))
        return out + [circle(0, 0, 16, SUN if col != SUN else TANGERINE, BARK, 3.5)]
    if name == "balloon":
        return [path("M0 30Q-4 40 4 48", None, BARK, 3),
                ellipse(0, -6, 30, 36, col, BARK), path("M-5 30L5 30L0 24Z", col, BARK, 3),
                ellipse(-12, -20, 7, 11, CREAM, None, opacity=0.8)]
    if name == "butterfly":
        return [ellipse(-22, -14, 20, 22, col, BARK), ellipse(22, -14, 20, 22, col, BARK),
                ellipse(-16, 18, 14, 16, light(col), BARK), ellipse(16, 18, 14, 16, light(col), BARK),
                rect(-6, -30, 12, 62, 6, BARK, None),
                path("M-3 -30Q-10 -44 -16 -44M3 -30Q10 -44 16 -44", None, BARK, 3)]
    if name == "fish":
        return icon_fish(col)
    if name == "car":
        return icon_car(col, bubbles=False)
    if name == "tent":
        return icon_tent(col)
    if name == "bird":
        return [ellipse(0, 6, 36, 28, col, BARK), circle(18, -16, 16, col, BARK),
                path("M32 -18L46 -12L32 -8Z", TANGERINE, BARK, 3), circle(20, -19, 3.5, BARK, None),
                path("M-18 0Q-4 -8 8 6Q-4 20 -18 0Z", light(col), BARK, 3)]
    if name == "crown":
        return [path(rounded_d([(-40, 30), (-44, -22), (-20, 0), (0, -34), (20, 0), (44, -22), (40, 30)],
                               [6, 5, 4, 5, 4, 5, 6]), col, BARK),
                circle(0, 12, 7, BERRY if col != BERRY else LAKE, BARK, 3), circle(-22, 14, 5, CREAM, BARK, 3),
                circle(22, 14, 5, CREAM, BARK, 3)]
    if name == "gem":
        pts = [(-40, -12), (-20, -34), (20, -34), (40, -12), (0, 40)]
        return [path(rounded_d(pts, 5), col, BARK), path("M-40 -12H40M-12 -12L0 38L12 -12M-20 -34L-12 -12M20 -34L12 -12",
                                                          None, BARK, 3),
                path("M-20 -30L-12 -14H-34Z", light(col), None)]
    if name == "kite":
        return [path(rounded_d([(0, -44), (32, -4), (0, 30), (-32, -4)], 6), col, BARK),
                path("M0 -44V30M-32 -4H32", None, BARK, 3),
                path("M0 30Q10 38 0 44Q-8 48 4 50", None, BARK, 3)]
    if name == "cupcake":
        return [path(rounded_d([(-30, 0), (30, 0), (22, 40), (-22, 40)], 6), WOOD, BARK),
                path("M-34 2Q-40 -22 -14 -26Q-8 -44 10 -36Q34 -34 34 2Z", col, BARK),
                circle(0, -42, 7, BERRY if col != BERRY else SUN, BARK, 3)]
    raise ValueError(name)


def sticker(name, col):
    d = Doc(120, 120, "sticker %s" % name)
    d.add(g(motif(name, col), "translate(60 60) scale(1.05)"))
    return d


def frame():
    d = Doc(140, 140, "sticker selection frame")
    d.add(rect(6, 6, 128, 128, 20, None, CREAM, 8), rect(6, 6, 128, 128, 20, None, PLUM, 4,
                                                          extra='stroke-dasharray="14 10"'))
    return d


def panel_bg(name, w, h, col):
    d = Doc(w, h, name)
    d.add(rect(4, 4, w - 8, h - 8, 28, col, BARK), rect(14, 14, w - 28, h - 28, 20, None, light(col), 4))
    return d


def loading_icon():
    d = Doc(200, 200, "loading")
    d.add(circle(100, 100, 80, CREAM, BARK), g(icon_palette(), tr(100, 100, 1.3)))
    return d


def sticker_names():
    return ["%s_%d" % (m, i) for m in STICKER_MOTIFS for i in range(len(STICKER_COLOURS))]


def files():
    out = {FOLDER + "title.svg": card("artschool", artschool)}
    for name, col, parts, size in [
            ("btn_undo", SUN, g_undo(), 128), ("btn_clear", BERRY, g_bin(), 128), ("btn_photo", LAKE, g_camera(), 128),
            ("btn_scale_up", MEADOW, g_plus(), 96), ("btn_scale_down", MEADOW, g_minus(), 96),
            ("btn_rotate_left", LAKE, g_turn(True), 96), ("btn_rotate_right", LAKE, g_turn(False), 96),
            ("btn_delete", BERRY, g_no(), 96), ("btn_done", MEADOW, g_tick(), 96),
            ("btn_left", SUN, g_arrow(180), 64), ("btn_right", SUN, g_arrow(0), 64),
            ("btn_shades_in", SUN, g_arrow(90), 64), ("btn_shades_out", SUN, g_arrow(-90), 64)]:
        out[FOLDER + name + ".svg"] = button(name, col, parts, size)
    for name, parts in [("stickers", g_star()), ("fill", g_bucket()), ("brush", g_brush())]:
        out[FOLDER + "icon_%s.svg" % name] = tool_icon("icon " + name, parts)
    out[FOLDER + "btn_tool.svg"] = tool_disc("tool button", PLUM)
    out[FOLDER + "shade.svg"] = shade_swatch()
    out[FOLDER + "check.svg"] = check_mark()
    out[FOLDER + "lock_shade.svg"] = small_lock()
    out[FOLDER + "lock_sticker.svg"] = sticker_lock()
    out[FOLDER + "frame.svg"] = frame()
    out[FOLDER + "loading.svg"] = loading_icon()
    out[FOLDER + "panel.svg"] = panel_bg("menu panel", 240, 240, SAND)
    for name, colours in PALETTES:
        out[FOLDER + "palette_%s.svg" % name.lower()] = palette_button(name, colours)
    for fam in BRUSH_FAMILIES:
        out[FOLDER + "brush_%s.svg" % fam] = brush_button(fam)
        for i, size in enumerate(BRUSH_SIZES):
            out[FOLDER + "brushes/%s_%d.svg" % (fam, i)] = brush_picture(fam, size)
    for m in STICKER_MOTIFS:
        for i, col in enumerate(STICKER_COLOURS):
            out[FOLDER + "stickers/%s_%d.svg" % (m, i)] = sticker(m, col)
    return out
