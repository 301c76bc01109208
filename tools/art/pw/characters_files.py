"""assets/art/characters/: the Vozoros family, one standing picture each (drawn in characters.py)."""
from .svg import Doc
from .characters import CW, CH, MEMBERS


def files():
    out = {}
    for k, fn in MEMBERS.items():
        d = Doc(CW, CH, k)
        d.add(fn(d))
        out["characters/%s.svg" % k] = d
    return out
