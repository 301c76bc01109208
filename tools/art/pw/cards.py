"""The stand-in station pictures' card and backdrop pieces: a rounded 600 x 400
card showing what a station is about (stations/<id>/title.svg)."""
from .svg import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403

SW, SH = 600, 400


def card(name, scene_fn):
    d = Doc(SW, SH, "station %s" % name)
    inner = '<rect x="8" y="8" width="584" height="384" rx="30"/>'
    cl = d.clip(inner)
    body = scene_fn(d)
    d.add(shadow(300, 392, 270, 8, 0.0))
    d.add(g(body, extra=cl))
    d.add(rect(14, 14, 572, 372, 25, None, CREAM, 4, opacity=0.7))
    d.add(rect(8, 8, 584, 384, 30, None, BARK, 6))
    return d


def sky(d, top=SKY, bottom=None, y1=400):
    grad = d.lin_grad([(0, top), (1, bottom or light(SKY))], 0, 0, 0, y1, "userSpaceOnUse")
    return rect(0, 0, SW, SH, 0, grad, None)


def sun(x, y, r=34):
    out = []
    for k in range(10):
        a = k * 36
        p1, p2 = arc_pt(x, y, r + 10, a), arc_pt(x, y, r + 22, a)
        out.append(line(p1[0], p1[1], p2[0], p2[1], SUN, 8))
    out += [circle(x, y, r, SUN, TANGERINE, 4), circle(x - r * 0.35, y - r * 0.35, r * 0.25, light(SUN), None)]
    return g(out)


def hills_back(y, col, amp=30, n=3, phase=0):
    pts = "M0 %s" % f(y)
    seg = SW / n
    for i in range(n):
        x0 = i * seg
        pts += "Q%s %s %s %s" % (f(x0 + seg / 2), f(y - amp * (1 if (i + phase) % 2 == 0 else 0.4)),
                                 f(x0 + seg), f(y))
    return path(pts + "V400H0Z", col, None)


def pine_row(d, y, count, col_id, s=1.0, x0=-20, x1=620, jitter=0):
    out = []
    for i in range(count):
        x = x0 + (x1 - x0) * i / max(1, count - 1) + (jitter * ((i * 37) % 7 - 3))
        out.append(use(col_id, x, y + ((i * 13) % 5) * 2, s * (0.9 + ((i * 7) % 3) * 0.08)))
    return out


def wall_room(d, wall, floor_col, floor_y=300):
    return [rect(0, 0, SW, SH, 0, wall, None),
            rect(0, floor_y, SW, SH - floor_y, 0, floor_col, None),
            path("M0 %sH600" % f(floor_y), None, BARK, 4),
            rect(0, floor_y - 14, SW, 14, 0, light(WOOD), BARK, 3)] + [
        line(x, floor_y + 4, x - 40, 400, shade(floor_col), 3) for x in range(60, 680, 90)]


def window_view(d, x, y, w, h):
    cl = d.clip('<rect x="%s" y="%s" width="%s" height="%s" rx="10"/>' % (f(x), f(y), f(w), f(h)))
    return [rect(x - 8, y - 8, w + 16, h + 16, 14, CREAM, BARK),
            g([rect(x, y, w, h, 0, SKY, None), hills_back(y + h * 0.75, MEADOW, 20, 2),
               cloud(x + w * 0.3, y + h * 0.3, 0.5, CREAM, False),
               use("pineA", x + w * 0.75, y + h, 0.6), use("pineC", x + w * 0.55, y + h + 4, 0.45)], extra=cl),
            rect(x, y, w, h, 10, None, BARK, 4),
            path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y), f(y + h), f(x), f(y + h / 2), f(x + w)), None, CREAM, 6),
            path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y), f(y + h), f(x), f(y + h / 2), f(x + w)), None, BARK, 1.5)]
