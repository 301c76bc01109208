"""Writes the four dress-up scenes (assets/scenes/DressUp*.json) and the family
figures that wear the remembered outfit in other scenes.

    python3 tools/art/pw/stations/dressup_scenes.py [PREFIX]

The scenes are data; this keeps their many similar buttons in step with the
layer art of dressup_files.py.  PREFIX names scenes under a working name.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.abspath(os.path.join(HERE, "..", "..")))
sys.dont_write_bytecode = True

from pw.stations import dressup_files as art  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
ART = "art/stations/dressup/"
SCALE = 2.1  # the member on screen, over its layer canvas
LW, LH, MID = art.CW, art.LH, (art.CH - art.HEADROOM) / 2  # layer size and its centre line (y down)
FEET_Y = -310  # the rug, in the canvas


def centre_for_feet(feet_y, s):
    """The figure's centre that puts its feet on `feet_y`."""
    return round(feet_y + (art.GROUND - MID) * s, 2)


FIG_Y = centre_for_feet(FEET_Y, SCALE)

SCENES = {"boy": "DressUpBoy", "girl": "DressUpGirl", "dad": "DressUpDad", "mom": "DressUpMom"}
# Panel order fixes the remembered slots 0-3.
PANELS = {
    "boy": ["Hair", "Shirt", "Pants", "Shoes", "Dress", "HeadWear", "Bag"],
    "girl": ["Hair", "Dress", "HeadWear", "Shoes", "Shirt", "Pants", "Bag"],
    "dad": ["Hair", "Shirt", "Pants", "Shoes", "Dress", "HeadWear", "Bag"],
    "mom": ["Hair", "Shirt", "Pants", "Shoes", "Dress", "HeadWear", "Bag"],
}
TABS = ["Hair", "Dress", "Shirt", "Pants", "HeadWear", "Bag", "Shoes"]
SHOW_OP = {"Hair": "ShowHairs", "Dress": "ShowDresses", "Shirt": "ShowShirts", "Pants": "ShowPants",
           "HeadWear": "ShowHeadWears", "Bag": "ShowBags", "Shoes": "ShowShoes"}
KEY = {"Hair": "hair", "Dress": "dress", "Shirt": "shirt", "Pants": "pants", "HeadWear": "headwear", "Bag": "bag",
       "Shoes": "shoes"}
# Items behind a video: the last one of these categories.
LOCKED = {"Hair", "Dress", "HeadWear"}
# The object the figures of other scenes carry for each remembered slot.
SLOT_OBJECT = {"Hair": "HeadHair", "Shirt": "Shirt", "Pants": "Pants", "Shoes": "Shoes", "Dress": "Dress",
               "HeadWear": "HeadWear"}


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    c.update(kw)
    return c


BOXES = json.load(open(os.path.join(ROOT, "assets", ART, "boxes.json")))


def box_of(spr):
    """The box on the member's canvas of the part a sprite belongs to."""
    member, stem = spr[len(ART):-4].split("/")
    return BOXES["%s/%s" % (member, re.sub(r"_\d+$", "", stem))]


def placed(spr, s, centre=None):
    """Rectangle of a cropped layer at scale `s`, relative to `centre` of the canvas (its middle by default)."""
    x, y, w, h = box_of(spr)
    cx, cy = centre or (LW / 2, MID)
    return {"size": [round(w * s, 2), round(h * s, 2)]}, [round((x + w / 2 - cx) * s, 2), round((cy - y - h / 2) * s, 2)]


def layer(name, sprite, animated=True, shown=True, s=SCALE):
    comps = [img(sprite)]
    if animated:
        comps.append({"type": "Animator", "controller": "dressup_part"})
    rect, pos = placed(sprite, s)
    out = {"name": name, "rect": rect, "position": pos, "components": comps}
    if not shown:
        out["active"] = False
    return out


def sprite(member, stem):
    return ART + member + "/" + stem + ".png"


def figure_layers(member):
    """The parts of the dress-up figure, back to front."""
    dress_on = member in art.WEARS_DRESS
    return [
        layer("BackHair", sprite(member, "hair_back_0"), animated=False),
        layer("Body", sprite(member, "body"), animated=False),
        layer("SockLeft", sprite(member, "sock_left")),
        layer("SockRight", sprite(member, "sock_right")),
        layer("ShoeLeft", sprite(member, "shoe_left_0")),
        layer("ShoeRight", sprite(member, "shoe_right_0")),
        layer("Pants", sprite(member, "pants_0"), shown=not dress_on),
        layer("Shirt", sprite(member, "shirt_0"), shown=not dress_on),
        layer("Dress", sprite(member, "dress_0"), shown=dress_on),
        layer("Bag", sprite(member, "bag_0")),
        layer("Head", sprite(member, "head"), animated=False),
        layer("FrontHair", sprite(member, "hair_front_0")),
        layer("PamPamLeft", sprite(member, "pompom_left_0")),
        layer("PamPamRight", sprite(member, "pompom_right_0")),
        layer("HeadWear", sprite(member, "hat_0")),
    ]


def icon_frame(member, cat):
    """Scale and offset that centre the category's part of the canvas in a card."""
    m = art.M[member]
    hx, hy, rx, ry = m["head"]
    top, bottom, wt, wb = m["torso"]
    ptop, sbot, lbot = m["pants"]
    if cat == "Hair":
        return 104 / (2.6 * rx), (hx, hy - 4)
    if cat == "HeadWear":
        return 116 / (3.3 * rx), (hx, hy - ry * 0.8)
    if cat == "Shirt":
        return 110 / (wt + 70), (120, (top + bottom) / 2)
    if cat == "Bag":
        return 150 / (wb + 90), (120, (top + bottom) / 2 + 6)
    if cat == "Pants":
        return 120 / (lbot - ptop + 20), (120, (ptop + lbot) / 2)
    if cat == "Dress":
        bot = lbot if member in ("boy", "dad") else m["dress_bottom"]
        return 124 / (bot - top + 30), (120, (top + bot) / 2)
    dx, w, h = m["shoe"]
    return 150 / (2 * dx + 2 * w + 30), (120, art.GROUND - 14)


def icon(name, spr, s, centre):
    rect, pos = placed(spr, s, centre)
    return {"name": name, "rect": rect, "position": [pos[0], pos[1] + 6], "components": [img(spr)]}


def item_calls(member, cat, i):
    def call(op, stem):
        return {"target": "DressUpLogic", "component": "DressUpLogic", "op": op, "arg": sprite(member, stem)}
    if cat == "Hair":
        return [call("ChangeBackHair", "hair_back_%d" % i), call("ChangeFrontHair", "hair_front_%d" % i),
                call("ChangePamPamLeft", "pompom_left_%d" % i), call("ChangePamPamRight", "pompom_right_%d" % i)]
    if cat == "Shoes":
        return [call("ChangeLeftShoe", "shoe_left_%d" % i), call("ChangeRightShoe", "shoe_right_%d" % i)]
    op, stem = {"Dress": ("ChangeDress", "dress"), "Shirt": ("ChangeShirt", "shirt"), "Pants": ("ChangePants", "pants"),
                "HeadWear": ("ChangeHeadWear", "hat"), "Bag": ("ChangeBag", "bag")}[cat]
    return [call(op, "%s_%d" % (stem, i))]


def item_icons(member, cat, i):
    s, centre = icon_frame(member, cat)
    if cat == "Hair":
        return [icon("Icon", sprite(member, "headhair_%d" % i), s, centre)]
    if cat == "Shoes":
        return [icon("Icon", sprite(member, "shoes_%d" % i), s, centre)]
    if cat in ("HeadWear", "Bag") and i == 0:
        return [{"name": "Icon", "rect": {"size": [72, 72]}, "position": [0, 6],
                 "components": [img("art/ui/btn_no.png", preserveAspect=True)]}]
    stem = {"Dress": "dress", "Shirt": "shirt", "Pants": "pants", "HeadWear": "hat", "Bag": "bag"}[cat]
    return [icon("Icon", sprite(member, "%s_%d" % (stem, i)), s, centre)]


def panel(member, cat, count):
    items = []
    spacing = 146
    x0 = -spacing * (count - 1) / 2
    for i in range(count):
        children = item_icons(member, cat, i)
        if cat in LOCKED and i == count - 1:
            children.append({
                "name": "Lock", "rect": {"stretch": True},
                "components": [{"type": "Image", "sprite": ART + "card.png", "color": "#FFFFFFB0"}, {"type": "LockButton"},
                               {"type": "Button", "onClick": [{"target": ".", "component": "LockButton",
                                                               "op": "UnlockDressUpItem"}]}],
                "children": [{"name": "Video", "rect": {"size": [76, 76]}, "position": [0, 6],
                              "components": [img("art/ui/icon_video_reward.png", preserveAspect=True)]}]})
        items.append({
            "name": "Item%d" % i, "rect": {"size": [130, 150]}, "position": [round(x0 + i * spacing, 1), 0],
            "components": [{"type": "Image", "sprite": ART + "card.png"},
                           {"type": "Button", "onClick": item_calls(member, cat, i)},
                           {"type": "SaveClothes"}],
            "children": children})
    return {
        "name": "Category" + cat, "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [780, 200]},
        "position": [900, 235],
        "components": [{"type": "Animator", "controller": "dressup_panel"}],
        "children": [{"name": "AnimationHolder", "rect": {"stretch": True}, "children": [
            {"name": "Frame", "rect": {"stretch": True},
             "components": [{"type": "Image", "sprite": "art/ui/popup_panel.png", "imageType": "Sliced"}],
             "children": [{"name": "Row", "rect": {"stretch": True}, "children": [
                 {"name": "Content", "rect": {"stretch": True}, "position": [0, 0], "children": items}]}]}]}]}


def tab_icon(member, cat):
    s, centre = icon_frame(member, cat)
    s *= 0.72
    stem = {"Hair": "headhair_0", "Shoes": "shoes_0", "Dress": "dress_0", "Shirt": "shirt_0", "Pants": "pants_0",
            "HeadWear": "hat_1", "Bag": "bag_2"}[cat]
    return icon("Icon", sprite(member, stem), s, centre)


def tabs(member):
    out = []
    n = len(TABS)
    spacing = 104
    for k, cat in enumerate(TABS):
        out.append({
            "name": "Tab" + cat, "rect": {"size": [100, 100]}, "position": [round(-spacing * (n - 1) / 2 + k * spacing, 1), 0],
            "components": [{"type": "Image", "sprite": ART + "tab.png"},
                           {"type": "Button", "onClick": [{"target": "DressUpLogic", "component": "DressUpLogic",
                                                           "op": SHOW_OP[cat]}]}],
            "children": [tab_icon(member, cat),
                         {"name": "Open", "active": False, "rect": {"size": [112, 112]}, "position": [0, 0],
                          "components": [img(ART + "tab_open.png")]}]})
    return {"name": "Tabs", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [760, 110]},
            "position": [0, 80], "children": out}


def dressup_scene(member, scene_name):
    counts = {cat: len(art.wardrobe(member)[1][KEY[cat]]) for cat in TABS}
    logic = {"type": "DressUpLogic",
             "Character": {
                 "dress": "Canvas/Game/Character/Figure/Dress", "pants": "Canvas/Game/Character/Figure/Pants",
                 "shirt": "Canvas/Game/Character/Figure/Shirt",
                 "PamPamLeft": "Canvas/Game/Character/Figure/PamPamLeft",
                 "PamPamRight": "Canvas/Game/Character/Figure/PamPamRight",
                 "frontHair": "Canvas/Game/Character/Figure/FrontHair",
                 "backHair": "Canvas/Game/Character/Figure/BackHair",
                 "sockLeft": "Canvas/Game/Character/Figure/SockLeft",
                 "sockRight": "Canvas/Game/Character/Figure/SockRight",
                 "shoeLeft": "Canvas/Game/Character/Figure/ShoeLeft",
                 "shoeRight": "Canvas/Game/Character/Figure/ShoeRight"},
             "headWear": "Canvas/Game/Character/Figure/HeadWear", "bag": "Canvas/Game/Character/Figure/Bag"}
    for cat in TABS:
        logic["category%sAnimator" % cat] = "Canvas/Game/Categories/Category" + cat
        logic["category%sButton" % cat] = "Canvas/Game/Tabs/Tab%s/Open" % cat
    game = {"name": "Game", "rect": {"stretch": True}, "children": [
        {"name": "Background", "rect": {"stretch": True}, "components": [img(ART + "room.png")]},
        {"name": "Character", "rect": {"size": [LW * SCALE, LH * SCALE]}, "position": [0, FIG_Y],
         "children": [{"name": "Figure", "rect": {"stretch": True},
                       "components": [{"type": "Animator", "controller": "dressup_figure"}],
                       "children": figure_layers(member)}]},
        {"name": "Categories", "rect": {"stretch": True},
         "children": [panel(member, cat, counts[cat]) for cat in PANELS[member]]},
        tabs(member),
        {"name": "Home", "rect": {"size": [128, 128], "anchorMin": [0, 1], "anchorMax": [0, 1]}, "position": [90, -90],
         "components": [img("art/ui/btn_home.png", preserveAspect=True, raycastTarget=True),
                        {"type": "Button", "onClick": [
                            {"target": "Canvas", "component": "MenuManager", "op": "ButtonClickSound"},
                            {"target": "Canvas", "component": "MenuManager", "op": "ActionHomeClick"},
                            {"target": "Canvas", "component": "MenuManager", "op": "LoadSceneAndShowTransitionScreen",
                             "arg": "MainScene"}]}]},
        {"name": "Finish", "rect": {"size": [150, 150], "anchorMin": [1, 1], "anchorMax": [1, 1]},
         "position": [-100, -100],
         "components": [img("art/ui/btn_next.png", preserveAspect=True, raycastTarget=True),
                        {"type": "Animator", "controller": "dressup_next"},
                        {"type": "Button", "onClick": [
                            {"target": "Canvas", "component": "MenuManager", "op": "ButtonClickSound"},
                            {"target": "DressUpManager", "component": "DressUpManager", "op": "DressUpFinished"}]}]},
    ]}
    return {
        "resolution": [800, 1400], "orientation": "portrait",
        "objects": [
            {"prefab": "GlobalVariables"}, {"prefab": "MiniGameManager"}, {"prefab": "SoundManager"},
            {"prefab": "AdsManager"},
            {"name": "DressUpLogic", "components": [logic]},
            {"name": "DressUpManager", "components": [{"type": "DressUpManager"}]},
            {"name": "Canvas", "rect": {"size": [800, 1400]},
             "components": [{"type": "Canvas", "referenceResolution": [800, 1400], "matchWidthOrHeight": 1},
                            {"type": "MenuManager",
                             "disabledObjects": ["Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"],
                             "loadingAnimator": "Canvas/TransitionScreen"}],
             "children": [game, {"prefab": "PopUps"}, {"prefab": "BlockAll"}, {"prefab": "TransitionScreen"}]},
        ]}


def family_member(member, name, width, feet):
    """A member of the family for another scene, `width` wide with its feet at `feet`,
    wearing the remembered slots 0-3."""
    s = width / LW
    size = [width, round(LH * s, 2)]
    position = [feet[0], centre_for_feet(feet[1], s)]
    dress_on = member in art.WEARS_DRESS
    w = art.wardrobe(member)[1]
    parts = [("Body", "body"), ("SockLeft", "sock_left"), ("SockRight", "sock_right"), ("Shoes", "shoes_0")]
    parts += [("Dress", "dress_0")] if dress_on else [("Pants", "pants_0"), ("Shirt", "shirt_0")]
    parts += [("HeadHair", "headhair_0"), ("HeadWear", "hat_0")]
    comp = {"type": "CharacterSetUp"}
    for slot, cat in enumerate(PANELS[member][:4]):
        stem = {"Hair": "headhair", "Shoes": "shoes", "Dress": "dress", "Shirt": "shirt", "Pants": "pants",
                "HeadWear": "hat"}[cat]
        comp["item%d" % slot] = [sprite(member, "%s_%d" % (stem, i)) for i in range(len(w[KEY[cat]]))]
        comp["item%dObj" % slot] = "./Figure/" + SLOT_OBJECT[cat]
    return {"name": name, "rect": {"size": size}, "position": position, "components": [comp],
            "children": [{"name": "Figure", "rect": {"stretch": True},
                          "components": [{"type": "Animator", "controller": "dressup_figure"}],
                          "children": [dict(zip(("name", "rect", "position", "components"),
                                                (n,) + placed(sprite(member, stem), s) + ([img(sprite(member, stem))],)))
                                       for n, stem in parts]}]}


PREFAB_WIDTH = 120
FAMILY = (("dad", "CharacterDad"), ("mom", "CharacterMom"), ("boy", "CharacterBoy"), ("girl", "CharacterGirl"))


def family_prefab(member, name):
    """assets/prefabs/DressUp<Name>.json: the member, 120 wide, for any scene."""
    doc = family_member(member, name, PREFAB_WIDTH, [0, 0])
    doc.pop("position")
    return doc


def family_placed(name, feet, scale=1.0):
    """A member's prefab placed with its feet at `feet`, scaled from its 120 width."""
    out = {"prefab": "DressUp" + name, "position": [feet[0], centre_for_feet(feet[1], PREFAB_WIDTH / LW * scale)]}
    if scale != 1.0:
        out["scale"] = scale
    return out


def write(rel, doc):
    path = os.path.join(ROOT, "assets", rel)
    text = json.dumps(doc, indent=1) + "\n"
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as fh:
            fh.write(text)


def popup_family():
    """The family of the story popup (prefabs/VozorosPopUp.json): only its "Family" children are rewritten."""
    path = os.path.join(ROOT, "assets", "prefabs", "VozorosPopUp.json")
    text = open(path).read()
    start = text.index('"name": "Family"')
    cs = text.index('"children": [', start)
    depth, end = 0, None
    for j in range(cs + len('"children": '), len(text)):
        depth += {"[": 1, "]": -1}.get(text[j], 0)
        if depth == 0:
            end = j + 1
            break
    kids = [family_placed(n, [x, -80]) for (m, n), x in zip(FAMILY, (-180, -60, 60, 180))]
    indent = " " * (start - text.rfind("\n", 0, start) - 1)
    body = "\n".join((indent + line) if k else line for k, line in enumerate(json.dumps(kids, indent=2).split("\n")))
    text = text[:cs] + '"children": ' + body + text[end:]
    json.loads(text)
    with open(path, "w") as fh:
        fh.write(text)


def main(argv):
    prefix = argv[0] if argv else ""
    for member, scene in SCENES.items():
        write("scenes/%s%s.json" % (prefix, scene), dressup_scene(member, scene))
    if not prefix:
        for member, name in FAMILY:
            write("prefabs/DressUp%s.json" % name, family_prefab(member, name))
        popup_family()


if __name__ == "__main__":
    main(sys.argv[1:])
