"""assets/art/stations/doctor/: the doctor's office, the patient and his moods, the
instruments, their popup choices, marks, hints and buttons."""
from ..svg import *  # noqa: F401,F403
from ..icons import *  # noqa: F401,F403
from ..props import *  # noqa: F401,F403
from ..cards import *  # noqa: F401,F403
from ..ui import button_disc, glyph_at, round_button, clock, video_reward, star_shape, panel
from ..characters import member, MEMBERS, CW, CH, CX, cheek
from .doctor_art_mouth import files as mouth_and_xray_files


def doctor(d):
    o = [rect(0, 0, SW, SH, 0, CREAM, None), rect(0, 190, SW, 120, 0, light(LAKE), None),
         path("M0 190H600", None, BARK, 3)] + wall_room(d, None, light(SAND))[1:]
    o.append(g(icon_medical(MEADOW), tr(110, 100, 1.0)))
    o += [rect(440, 40, 110, 140, 10, SUN, BARK), rect(452, 52, 86, 116, 5, CREAM, BARK, 3)]
    for i in range(4):
        o.append(line(464, 74 + i * 24, 526 - (i % 2) * 20, 74 + i * 24, light(ROAD), 5))
    o.append(path("M480 42h30v12h-30z", ROAD, BARK, 3))
    o += [shadow(300, 338, 170, 10), rect(140, 238, 320, 42, 16, light(LAKE), BARK),
          rect(134, 226, 332, 24, 12, CREAM, BARK), rect(400, 206, 70, 26, 12, CREAM, BARK)]
    for x in (160, 440):
        o.append(rect(x - 7, 278, 14, 56, 4, light(ROAD), BARK, 3))
    o.append(member(d, "boy", 290, 300, 0.78))
    o.append(g([rect(-12, -5, 24, 10, 5, SAND, BARK, 2.5), circle(-3, 0, 1.5, shade(SAND), None),
                circle(3, 0, 1.5, shade(SAND), None)], tr(279, 268, 1.1, -20)))
    o += [shadow(520, 372, 50, 8), rect(470, 300, 100, 70, 14, MEADOW, BARK), path("M500 300V288H540V300", None, BARK, 6),
          g([path(rounded_d([(-8, -20), (8, -20), (8, -8), (20, -8), (20, 8), (8, 8), (8, 20), (-8, 20), (-8, 8),
                             (-20, 8), (-20, -8), (-8, -8)], 3), CREAM, BARK, 3)], tr(520, 336))]
    tx, ty = 80, 370
    o += [shadow(tx, ty + 4, 40, 7), ellipse(tx, ty - 28, 30, 32, WOOD, BARK), circle(tx - 26, ty - 2, 12, WOOD, BARK),
          circle(tx + 26, ty - 2, 12, WOOD, BARK), circle(tx - 22, ty - 84, 11, WOOD, BARK),
          circle(tx + 22, ty - 84, 11, WOOD, BARK), circle(tx, ty - 68, 27, WOOD, BARK),
          ellipse(tx, ty - 59, 12, 9, SAND, BARK, 3), circle(tx, ty - 62, 3.5, BARK, None),
          circle(tx - 10, ty - 73, 3.5, BARK, None), circle(tx + 10, ty - 73, 3.5, BARK, None),
          path("M%s %sL%s %s" % (f(tx - 28), f(ty - 84), f(tx + 28), f(ty - 70)), None, BARK, 12),
          path("M%s %sL%s %s" % (f(tx - 28), f(ty - 84), f(tx + 28), f(ty - 70)), None, CREAM, 6)]
    return o


def cross(cx, cy, s, col):
    pts = [(-8, -20), (8, -20), (8, -8), (20, -8), (20, 8), (8, 8), (8, 20), (-8, 20), (-8, 8), (-20, 8), (-20, -8),
           (-8, -8)]
    return path(rounded_d([(cx + x * s, cy + y * s) for x, y in pts], 3 * s), col, BARK, 3)


# ---------------------------------------------------------------- the office
def office():
    W, H = 800, 1400
    d = Doc(W, H, "Doctor's office")
    d.add(rect(0, 0, W, H, 0, light(SKY), None))
    d.add(rect(0, 0, W, 150, 0, light(LAKE), None))
    d.add(path("M0 150H800", None, BARK, 4))
    # window with a sunny sky
    d.add(rect(470, 210, 250, 220, 18, WOOD, BARK), rect(486, 226, 218, 188, 10, SKY, BARK, 3))
    d.add(circle(650, 280, 30, SUN, BARK, 3), cloud(540, 300, 0.6))
    d.add(path("M595 226V414M486 320H704", None, WOOD, 10), path("M595 226V414M486 320H704", None, BARK, 3,
                                                                 opacity=0.0))
    # green cross sign and a chart
    d.add(rect(70, 200, 150, 150, 24, CREAM, BARK), cross(145, 275, 2.6, MEADOW))
    d.add(rect(250, 230, 120, 160, 12, SUN, BARK), rect(264, 246, 92, 128, 6, CREAM, BARK, 3))
    for i in range(4):
        d.add(line(278, 274 + i * 26, 340 - (i % 2) * 20, 274 + i * 26, light(ROAD), 6))
    # floor
    d.add(rect(0, 1000, W, 400, 0, light(SAND), None), path("M0 1000H800", None, BARK, 4))
    for x in range(0, 800, 100):
        d.add(line(x + 50, 1000, x, 1400, shade(light(SAND)), 3))
    # examination bed behind the patient
    d.add(shadow(400, 1010, 330, 16))
    d.add(rect(80, 830, 640, 90, 30, light(LAKE), BARK), rect(66, 800, 668, 50, 24, CREAM, BARK))
    d.add(rect(580, 760, 150, 56, 26, CREAM, BARK))
    for x in (120, 680):
        d.add(rect(x - 12, 916, 24, 90, 8, light(ROAD), BARK))
    # the instrument cart at the bottom
    d.add(shadow(400, 1392, 380, 10))
    d.add(rect(20, 1080, 760, 300, 40, WOOD, BARK), rect(44, 1104, 712, 252, 28, light(WOOD), BARK, 3))
    d.add(rect(44, 1104, 712, 40, 20, shade(WOOD), None, opacity=0.35))
    return d


# ---------------------------------------------------------------- the patient
def canvas(title):
    return Doc(CW, CH, title)


def boy():
    d = canvas("Boy, the patient")
    d.add(*MEMBERS["boy"](d))
    return d


FACE_X, FACE_Y, FACE_R = CX, 124, 48
MOUTH_Y = FACE_Y + FACE_R * 0.5


def mouth_patch():
    return ellipse(FACE_X, MOUTH_Y + 10, 17, 14, SKIN_MEDIUM, None)


def mood_idle():
    d = canvas("Patient calm")
    d.add(mouth_patch(), path("M%s %sQ%s %s %s %s" % (f(FACE_X - 10), f(MOUTH_Y + 6), f(FACE_X), f(MOUTH_Y + 12),
                                                      f(FACE_X + 10), f(MOUTH_Y + 6)), None, BARK, 3.5))
    return d


def mood_sad():
    d = canvas("Patient sad")
    d.add(mouth_patch(), path("M%s %sQ%s %s %s %s" % (f(FACE_X - 12), f(MOUTH_Y + 14), f(FACE_X), f(MOUTH_Y + 4),
                                                      f(FACE_X + 12), f(MOUTH_Y + 14)), None, BARK, 3.5))
    # a tear, friendly and blue
    tx, ty = FACE_X - 26, FACE_Y + 16
    d.add(path("M%s %sQ%s %s %s %sA7 7 0 1 1 %s %sQ%s %s %s %sZ" % (
        f(tx), f(ty), f(tx + 1), f(ty + 8), f(tx + 6), f(ty + 14), f(tx - 6), f(ty + 14), f(tx - 1), f(ty + 8), f(tx),
        f(ty)), LAKE, BARK, 2.5))
    return d


def mood_happy():
    d = canvas("Patient happy")
    for x, y, r in ((40, 70, 14), (200, 80, 12), (205, 160, 9)):
        d.add(path(rounded_d(star_pts(x, y, r, r * 0.5), 2), SUN, BARK, 2.5))
    return d


def shirt():
    d = canvas("Clean pyjama top")
    top, bot = 178, 256
    d.add(path(rounded_d([(CX - 40, top), (CX + 40, top), (CX + 64, top + 40), (CX + 50, top + 52), (CX + 40, top + 40),
                          (CX + 40, bot), (CX - 40, bot), (CX - 40, top + 40), (CX - 50, top + 52), (CX - 64, top + 40)],
                         [10, 10, 8, 6, 4, 8, 8, 4, 6, 8]), LAKE, BARK))
    d.add(path("M%s %sQ%s %s %s %s" % (f(CX - 16), f(top + 1), f(CX), f(top + 18), f(CX + 16), f(top + 1)),
               SKIN_MEDIUM, BARK, 3))
    for x, y in ((CX - 18, 212), (CX + 20, 232), (CX - 6, 244), (CX + 12, 200)):
        d.add(path(rounded_d(star_pts(x, y, 8, 4), 1.5), SUN, BARK, 2))
    return d


# ---------------------------------------------------------------- marks on the patient
def scrape():
    d = Doc(80, 60, "Scrape with dirt")
    d.add(ellipse(40, 30, 32, 22, light(BERRY), BARK, 3))
    for x, y, r in ((28, 26, 7), (46, 34, 8), (52, 22, 5), (34, 38, 5)):
        d.add(circle(x, y, r, shade(SAND), None))
    return d


def bump():
    d = Doc(80, 80, "Bump")
    d.add(circle(40, 40, 30, light(PLUM), BARK, 3), circle(40, 40, 16, mix(PLUM, CREAM, 0.55), None))
    return d


def cut():
    d = Doc(90, 60, "Sore knee")
    d.add(ellipse(45, 30, 36, 22, light(BERRY), BARK, 3))
    d.add(path("M24 30Q45 22 66 30", None, BERRY, 4))
    return d


def needle():
    d = Doc(160, 160, "Needle")
    d.add(shadow(80, 150, 46, 6))
    d.add(path("M40 132L124 32", None, BARK, 12), path("M40 132L124 32", None, light(ROAD), 6))
    d.add(ellipse(118, 40, 9, 5, None, BARK, 3))
    d.add(path("M118 40Q140 70 120 96Q100 124 128 140", None, BERRY, 5))
    return d


def big_wound():
    d = Doc(320, 200, "Wound")
    d.add(ellipse(160, 100, 140, 70, light(BERRY), BARK, 4))
    d.add(path("M50 100Q160 80 270 100", None, BERRY, 10), path("M50 100Q160 80 270 100", None, BARK, 3))
    return d


def stitched_cut():
    d = Doc(90, 60, "Stitched cut")
    d.add(ellipse(45, 30, 36, 22, light(BERRY), BARK, 3))
    d.add(path("M24 30Q45 22 66 30", None, shade(BERRY), 3))
    for x in (32, 45, 58):
        d.add(path("M%s 18L%s 40" % (x, x), None, BARK, 3))
    return d


def stitch_dot():
    d = Doc(60, 60, "Stitch point")
    d.add(circle(30, 30, 22, CREAM, BARK, 3), circle(30, 30, 9, LAKE, None))
    return d


def bone(w=200, h=60, title="Bone"):
    d = Doc(w, h, title)
    r = h * 0.26
    d.add(rect(r, h / 2 - h * 0.16, w - 2 * r, h * 0.32, 4, CREAM, BARK, 3))
    for x in (r + 2, w - r - 2):
        d.add(circle(x, h / 2 - r * 0.8, r, CREAM, BARK, 3), circle(x, h / 2 + r * 0.8, r, CREAM, BARK, 3))
    d.add(rect(r, h / 2 - h * 0.12, w - 2 * r, h * 0.24, 3, CREAM, None))
    return d


def xray_plate():
    d = Doc(420, 480, "X-ray picture")
    d.add(rect(6, 6, 408, 468, 26, shade(shade(LAKE)), BARK, 4))
    d.add(ellipse(210, 240, 120, 210, None, light(LAKE), 4, opacity=0.5))
    return d


def xray_icon():
    d = Doc(160, 160, "X-ray")
    d.add(shadow(80, 150, 50, 6), rect(26, 22, 108, 116, 14, shade(shade(LAKE)), BARK))
    d.add(g([rect(-8, -34, 16, 68, 5, CREAM, None), circle(-7, -34, 8, CREAM, None), circle(7, -34, 8, CREAM, None),
             circle(-7, 34, 8, CREAM, None), circle(7, 34, 8, CREAM, None)], tr(80, 80, 1.0, 30)))
    return d


def cuff():
    d = Doc(160, 160, "Blood-pressure cuff")
    d.add(shadow(80, 150, 54, 6))
    d.add(rect(24, 40, 80, 60, 14, LAKE, BARK), rect(34, 52, 60, 36, 8, light(LAKE), None))
    d.add(path("M104 70Q130 70 128 100Q126 118 112 122", None, BARK, 5))
    d.add(ellipse(112, 128, 18, 14, BERRY, BARK))
    return d


def ring():
    d = Doc(120, 120, "Hint ring")
    d.add(circle(60, 60, 50, None, SUN, 10), circle(60, 60, 50, None, BARK, 3, opacity=0.6),
          circle(60, 60, 42, None, CREAM, 3, opacity=0.8))
    return d


# ---------------------------------------------------------------- instruments
def thermometer(col=LAKE, title="Thermometer"):
    d = Doc(160, 160, title)
    body = [(48, 130), (118, 38), (132, 48), (62, 140)]
    d.add(shadow(84, 150, 50, 6))
    d.add(path(rounded_d(body, 12), CREAM, BARK))
    d.add(path("M62 126L118 52", None, BERRY, 7), path("M62 126L96 82", None, BERRY, 7))
    d.add(circle(52, 136, 16, col, BARK), circle(48, 131, 5, CREAM, None, opacity=0.8))
    d.add(path(rounded_d([(112, 30), (138, 50), (130, 60), (104, 40)], 6), col, BARK))
    return d


def stethoscope():
    d = Doc(160, 160, "Stethoscope")
    d.add(shadow(80, 150, 52, 6))
    d.add(path("M44 24Q30 90 80 96Q130 90 116 24", None, BARK, 16), path("M44 24Q30 90 80 96Q130 90 116 24", None,
                                                                         PLUM, 8))
    d.add(path("M80 96Q82 120 104 124", None, BARK, 16), path("M80 96Q82 120 104 124", None, PLUM, 8))
    for x in (44, 116):
        d.add(circle(x, 22, 9, ROAD, BARK, 3))
    d.add(circle(112, 126, 22, light(ROAD), BARK), circle(112, 126, 12, ROAD, BARK, 3))
    return d


def spray():
    d = Doc(160, 160, "Spray")
    d.add(shadow(80, 152, 40, 6))
    d.add(rect(48, 60, 64, 88, 18, LAKE, BARK), rect(58, 86, 44, 36, 10, CREAM, BARK, 3), cross(80, 104, 0.7, MEADOW))
    d.add(rect(62, 36, 36, 28, 8, CREAM, BARK), rect(84, 24, 40, 18, 8, MEADOW, BARK))
    d.add(circle(136, 28, 4, light(SKY), None), circle(146, 20, 3, light(SKY), None), circle(146, 36, 3, light(SKY), None))
    return d


def cream():
    d = Doc(160, 160, "Cream tube")
    d.add(shadow(80, 150, 56, 6))
    d.add(path(rounded_d([(24, 70), (110, 50), (122, 102), (36, 118)], 14), CREAM, BARK))
    d.add(path(rounded_d([(20, 70), (34, 66), (46, 118), (32, 122)], 5), MEADOW, BARK, 3))
    d.add(rect(116, 66, 26, 30, 8, SUN, BARK, extra='transform="rotate(-12 129 81)"'))
    d.add(path("M60 82Q76 74 92 80", None, light(MEADOW), 8), path("M62 98Q78 90 94 94", None, light(SKY), 6))
    return d


def tweezers():
    d = Doc(160, 160, "Tweezers")
    d.add(shadow(80, 150, 46, 6))
    for sgn in (-1, 1):
        d.add(path("M80 28L%s 132" % f(80 + sgn * 16), None, BARK, 16), path("M80 28L%s 132" % f(80 + sgn * 16), None,
                                                                            light(ROAD), 8))
    d.add(circle(80, 30, 14, LAKE, BARK), circle(76, 26, 4, CREAM, None, opacity=0.8))
    return d


def bandage_roll():
    d = Doc(160, 160, "Bandage")
    d.add(shadow(80, 148, 54, 6))
    d.add(path("M98 112Q130 118 144 100L150 120Q130 138 96 132Z", CREAM, BARK, 3))
    d.add(ellipse(70, 92, 50, 44, CREAM, BARK), ellipse(70, 92, 20, 18, light(SAND), BARK, 3))
    d.add(path("M36 70Q70 56 104 70", None, shade(CREAM), 3), path("M30 100Q70 118 112 100", None, shade(CREAM), 3))
    return d


def bandage_wrap():
    d = Doc(190, 60, "Head bandage")
    d.add(rect(6, 12, 178, 36, 18, CREAM, BARK), path("M20 30H170", None, shade(CREAM), 3))
    d.add(path(rounded_d(star_pts(95, 30, 13, 6.5), 2), SUN, BARK, 2.5))
    return d


def splinter():
    d = Doc(70, 50, "Splinter")
    d.add(ellipse(35, 26, 26, 16, light(BERRY), None, opacity=0.7))
    d.add(path("M16 32L54 18", None, BARK, 10), path("M16 32L54 18", None, WOOD, 5))
    return d


def plaster(col=SUN, title="Plaster", deco="dots"):
    d = Doc(160, 160, title)
    d.add(g([rect(14, 56, 132, 48, 24, col, BARK), rect(56, 60, 48, 40, 10, light(col), BARK, 3)],
            "rotate(-20 80 80)"))
    if deco == "dots":
        for x, y in ((34, 92), (124, 62), (40, 76), (118, 78)):
            d.add(circle(x, y, 3, shade(col), None))
    elif deco == "stars":
        for x, y in ((36, 90), (122, 66)):
            d.add(path(rounded_d(star_pts(x, y, 9, 4.5), 1.5), SUN, BARK, 2))
    else:
        for x, y in ((36, 90), (122, 66)):
            d.add(path("M%s %sc-6 -8 -14 0 0 10c14 -10 6 -18 0 -10z" % (f(x), f(y - 2)), CREAM, BARK, 2))
    return d


def plaster_box():
    d = Doc(160, 160, "Plaster box")
    d.add(shadow(80, 148, 58, 6))
    d.add(rect(26, 52, 108, 90, 16, SUN, BARK), rect(26, 52, 108, 26, 12, light(SUN), BARK, 3))
    d.add(g([rect(-30, -10, 60, 20, 10, CREAM, BARK, 3)], tr(80, 108, 1, -15)))
    return d


def clothes():
    d = Doc(160, 160, "Clean pyjama top")
    d.add(shadow(80, 148, 56, 6), g(icon_shirt(LAKE), tr(80, 80, 1.1)))
    return d


def patient_card(name, title):
    d = Doc(300, 380, title)
    d.add(rect(6, 6, 288, 368, 34, CREAM, BARK), rect(22, 22, 256, 300, 22, light(SKY), None))
    d.add(member(d, name, 150, 316, 0.85))
    return d


# ---------------------------------------------------------------- panels and buttons
def check_icon():
    d = Doc(120, 120, "Check")
    d.add(*button_disc(d, 60, 56, 46, MEADOW))
    d.add(glyph_at(g_tick(), 60, 56, 60, CREAM, shade(MEADOW)))
    return d


def done_mark():
    d = Doc(64, 64, "Done")
    d.add(circle(32, 32, 26, MEADOW, BARK), glyph_at(g_tick(), 32, 32, 34, CREAM, shade(MEADOW)))
    return d


def tutorial_panel():
    d = Doc(360, 170, "Item panel")
    d.add(rect(6, 6, 348, 152, 40, CREAM, BARK), rect(20, 20, 150, 124, 26, light(SKY), None))
    return d


def clock_face():
    d = Doc(140, 140, "Small clock")
    d.add(*clock(70, 66, 56))
    return d


def camera_button():
    d = Doc(200, 200, "Photo")
    d.add(*button_disc(d, 100, 92, 82, BERRY))
    d.add(rect(48, 66, 104, 70, 16, CREAM, BARK), rect(74, 54, 36, 18, 6, CREAM, BARK, 3),
          circle(100, 101, 24, ROAD, BARK), circle(100, 101, 12, SKY, BARK, 3), circle(136, 80, 5, SUN, BARK, 2))
    return d


def gear_glyph(cx, cy, r):
    pts = []
    import math
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [path(rounded_d(pts, r * 0.12), CREAM, BARK, 4), circle(cx, cy, r * 0.32, shade(LAKE), BARK, 3)]


def settings_button():
    d = Doc(120, 120, "Settings")
    d.add(*button_disc(d, 60, 54, 48, LAKE))
    d.add(*gear_glyph(60, 54, 30))
    return d


def settings_panel():
    d = Doc(140, 300, "Settings panel")
    d.add(rect(8, 8, 124, 284, 50, CREAM, BARK))
    return d


def popup_panel():
    d = Doc(640, 420, "Popup")
    d.add(rect(8, 8, 624, 404, 50, CREAM, BARK), rect(30, 30, 580, 360, 34, light(SKY), None))
    return d


def choice_frame():
    d = Doc(170, 170, "Choice")
    d.add(rect(8, 8, 154, 154, 34, CREAM, BARK, 4), rect(20, 20, 130, 130, 24, light(SUN), None))
    return d


def video_badge():
    d = Doc(110, 100, "Watch a video")
    d.add(*video_reward(d, 52, 56, 0.8))
    return d


def sparkle():
    d = Doc(64, 64, "Sparkle")
    d.add(path(rounded_d(star_pts(32, 32, 28, 12), 3), SUN, None))
    return d


def files():
    out = {"stations/doctor/title.svg": card("doctor", doctor)}
    S = "stations/doctor/"
    docs = {
        "office": office(), "boy": boy(), "mood_idle": mood_idle(), "mood_sad": mood_sad(), "mood_happy": mood_happy(),
        "shirt": shirt(), "scrape": scrape(), "bump": bump(), "cut": cut(), "ring": ring(),
        "needle": needle(), "big_wound": big_wound(), "stitched_cut": stitched_cut(), "stitch_dot": stitch_dot(),
        "bone_long": bone(200, 60, "Long bone"), "bone_short": bone(130, 56, "Short bone"), "bone_small": bone(90, 50, "Small bone"),
        "xray_plate": xray_plate(), "xray": xray_icon(), "cuff": cuff(),
        "thermometer": thermometer(), "thermometer_meadow": thermometer(MEADOW, "Green thermometer"),
        "thermometer_sun": thermometer(SUN, "Yellow thermometer"), "thermometer_plum": thermometer(PLUM, "Purple thermometer"),
        "stethoscope": stethoscope(), "tweezers": tweezers(), "bandage": bandage_roll(),
        "bandage_wrap": bandage_wrap(), "splinter": splinter(), "spray": spray(), "cream": cream(), "plaster_box": plaster_box(),
        "plaster_sun": plaster(SUN, "Yellow plaster", "dots"), "plaster_lake": plaster(LAKE, "Blue plaster", "stars"),
        "plaster_berry": plaster(BERRY, "Red plaster", "hearts"), "clothes": clothes(),
        "card_boy": patient_card("boy", "Boy"), "card_girl": patient_card("girl", "Girl"),
        "card_mom": patient_card("mom", "Mom"), "card_dad": patient_card("dad", "Dad"),
        "check": check_icon(), "done": done_mark(), "panel": tutorial_panel(), "clock": clock_face(),
        "camera": camera_button(), "settings": settings_button(), "settings_panel": settings_panel(),
        "popup": popup_panel(), "choice": choice_frame(), "video": video_badge(), "sparkle": sparkle(),
        "next": round_button("Next", 180, MEADOW, g_next()), "sound_on": round_button("Sound on", 110, LAKE, g_sound_on()),
        "close": round_button("Close", 110, BERRY, g_close()), "go": round_button("Go", 180, MEADOW, g_tick()),
        "left": round_button("Back", 110, SUN, g_back()), "right": round_button("Forward", 110, SUN, g_next()),
        "home": round_button("Home", 110, TANGERINE, g_home()),
    }
    docs.update(mouth_and_xray_files())
    for name, doc in docs.items():
        out[S + name + ".svg"] = doc
    return out
