"""Writes the two packing scenes (assets/scenes/Packing.json, PackingHome.json).

    python3 tools/art/pw/stations/packing_scenes.py [PREFIX]

The scenes are data; this keeps their containers, slots and items in step.
PREFIX names scenes under a working name.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.abspath(os.path.join(HERE, "..", "..")))
sys.dont_write_bytecode = True

from pw.stations import dressup_scenes as dress  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
ART = "art/stations/packing/"

# container: (object name, tag, x)
CONTAINERS = [("Suitcase", "Clothes", -265), ("Backpack", "Travel", 0), ("Box", "Toys", 265)]
CONTAINER_Y = -475
# where a packed item sits in each of a container's three slots
PLACES = [(-56, -24), (0, -14), (56, -24)]

# scene -> items (object name, sprite stem, tag, x, y, rotation)
ITEMS = {
    "Packing": [("TShirt", "tshirt", "Clothes", -250, 40, -8), ("Shorts", "shorts", "Clothes", 20, -110, 6),
                ("Socks", "socks", "Clothes", 280, -240, 10), ("Toothbrush", "toothbrush", "Travel", -40, 50, 0),
                ("Torch", "torch", "Travel", 270, -90, -10), ("Sunglasses", "sunglasses", "Travel", -270, -250, 6),
                ("Teddy", "teddy", "Toys", 240, 50, 0), ("Ball", "ball", "Toys", -240, -110, 0),
                ("Book", "book", "Toys", 10, -250, -6)],
    "PackingHome": [("TShirt", "tshirt", "Clothes", -20, -110, -8), ("Cap", "cap", "Clothes", 260, 40, 6),
                    ("Socks", "socks", "Clothes", -280, -240, 10), ("Camera", "camera", "Travel", -260, 40, 0),
                    ("Map", "map", "Travel", 260, -250, -6), ("Sunglasses", "sunglasses", "Travel", -250, -110, 6),
                    ("Teddy", "teddy", "Toys", 0, 50, 0), ("Ball", "ball", "Toys", 250, -110, 0),
                    ("Book", "book", "Toys", 10, -250, -6)],
}


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    c.update(kw)
    return c


def container(name, tag, x):
    slots = []
    for i, (px, py) in enumerate(PLACES):
        slots.append({"name": "Slot%d" % i, "tag": tag, "rect": {"size": [190, 130]}, "position": [0, 10],
                      "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [190, 130]}],
                      "children": [{"name": "Place", "rect": {"size": [10, 10]}, "position": [px, py],
                                    "scale": 0.78}]})
    return {"name": name, "rect": {"size": [260, 240]}, "position": [x, CONTAINER_Y],
            "components": [{"type": "Animator", "controller": "packing_container"},
                           {"type": "PackingContainerSound", "thump": "./Thump"}],
            "children": [{"name": "Back", "rect": {"stretch": True}, "components": [img(ART + name.lower() + "_back.png")]}]
            + slots +
            [{"name": "Front", "rect": {"stretch": True}, "components": [img(ART + name.lower() + "_front.png")]},
             {"name": "Thump", "components": [{"type": "AudioSource", "clip": "sounds/packing_thump.wav", "loop": False,
                                               "playOnAwake": False, "volume": 0.8}]}]}


def item(name, stem, tag, x, y, rot):
    return {"name": name, "tag": tag, "rect": {"size": [120, 120]}, "position": [x, y], "rotation": rot,
            "components": [img(ART + "item_" + stem + ".png", raycastTarget=True),
                           {"type": "BoxCollider2D", "size": [80, 80]},
                           {"type": "PackingItem", "backToStartPosition": True, "lepring": True,
                            "draggingSpeed": 90, "scaleWhenGrabbed": True, "scaleVector": [1.2, 1.2, 1],
                            "rotateWenGrabbed": True, "rotationVector": [0, 0, 0], "check": "./Check"}],
            "children": [{"name": "Check", "active": False, "rect": {"size": [52, 52]}, "position": [40, 40],
                          "rotation": -rot, "components": [img("art/kit/hand/check.png")]}]}


def scene(name, version):
    items = ITEMS[name]
    first = items[0]
    slot0 = "Canvas/Game/Containers/%s/Slot0" % next(c[0] for c in CONTAINERS if c[1] == first[2])
    finish = [{"target": "PackingLevelManager", "component": "PackingLevelManager", "op": "PackingFinished"}]
    game = [
        {"name": "Background", "rect": {"stretch": True},
         "components": [img(ART + ("room_home.png" if version == 0 else "room_lodge.png"))]},
    ]
    if version == 1:
        family = [("dad", "CharacterDad", -300), ("mom", "CharacterMom", -170), ("boy", "CharacterBoy", -45),
                  ("girl", "CharacterGirl", 70)]
        game.append({"name": "Family", "rect": {"stretch": True},
                     "children": [dress.family_placed(n, [x, 105], 1.25) for m, n, x in family]})
    game += [
        {"name": "Containers", "rect": {"stretch": True}, "children": [container(*c) for c in CONTAINERS]},
        {"name": "Items", "rect": {"stretch": True}, "children": [item(*i) for i in items]},
        {"name": "Tutorial", "rect": {"stretch": True},
         "components": [{"type": "TutorialController",
                         "itemTargetPair": [{"item": "Canvas/Game/Items/" + first[0], "target": slot0}]}],
         "children": [{"name": "Hand", "rect": {"size": [120, 144], "pivot": [0.3667, 0.9167]},
                       "components": [img("art/kit/hand/hand.png"), {"type": "Animator", "controller": "kit_hand"}]}]},
        {"name": "Home", "rect": {"size": [128, 128], "anchorMin": [0, 1], "anchorMax": [0, 1]}, "position": [90, -90],
         "components": [img("art/ui/btn_home.png", preserveAspect=True, raycastTarget=True),
                        {"type": "Button", "onClick": [
                            {"target": "Canvas", "component": "MenuManager", "op": "ButtonClickSound"},
                            {"target": "Canvas", "component": "MenuManager", "op": "ActionHomeClick"},
                            {"target": "Canvas", "component": "MenuManager", "op": "LoadSceneAndShowTransitionScreen",
                             "arg": "MainScene"}]}]},
    ]
    if version == 0:
        close = [{"target": "Canvas/PopUps/VozorosPopUp", "component": "Menu", "op": "CloseThisPopUp"}] + finish
        popups = {"prefab": "PopUps", "children": [{"prefab": "VozorosPopUp", "set": {
            "AnimationHolder/Body/ButtonsHolder/ButtonOk/Button.onClick": close,
            "AnimationHolder/Body/ButtonExit/Button.onClick": close}}]}
        disabled = ["Canvas/PopUps/VozorosPopUp"]
    else:
        close = [{"target": "Canvas/PopUps/PopUpBadges", "component": "Menu", "op": "CloseThisPopUp"}] + finish
        popups = {"prefab": "PopUps", "children": [{"prefab": "PopUpBadges", "set": {
            "AnimationHolder/Body/ButtonExit/Button.onClick": close}}]}
        disabled = ["Canvas/PopUps/PopUpBadges"]
    return {
        "resolution": [800, 1400], "orientation": "portrait",
        "objects": [
            {"prefab": "GlobalVariables"}, {"prefab": "MiniGameManager"}, {"prefab": "SoundManager"},
            {"prefab": "AdsManager"},
            {"name": "PackingLevelManager",
             "components": [{"type": "PackingLevelManager", "tutorialController": "Canvas/Game/Tutorial",
                             "PackingVersion": version, "numberOfItems": len(items)}]},
            {"name": "Canvas", "rect": {"size": [800, 1400]},
             "components": [{"type": "Canvas", "referenceResolution": [800, 1400], "matchWidthOrHeight": 1},
                            {"type": "MenuManager",
                             "disabledObjects": disabled + ["Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"],
                             "loadingAnimator": "Canvas/TransitionScreen"}],
             "children": [{"name": "Game", "rect": {"stretch": True}, "children": game},
                          {"name": "TopLimit", "position": [0, 600]},
                          popups, {"prefab": "BlockAll"}, {"prefab": "TransitionScreen"}]},
        ]}


def main(argv):
    prefix = argv[0] if argv else ""
    for name, version in (("Packing", 0), ("PackingHome", 1)):
        dress.write("scenes/%s%s.json" % (prefix, name), scene(name, version))


if __name__ == "__main__":
    main(sys.argv[1:])
