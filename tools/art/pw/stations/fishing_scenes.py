"""Writes the fishing scene (assets/scenes/Fishing.json).

    python3 tools/art/pw/stations/fishing_scenes.py

The scene is data; this keeps the twenty fish templates, the catalogue slider's
items and the popups in step. The water is laid out in fishing units of 50 px.
"""
import copy
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
S = 0.02  # a 1x picture pixel in world units (the camera shows 16 units of height)
ART = "art/stations/fishing/"
LM = "FishingLevelManager"

def call(op, target=LM, comp=LM, arg=None):
    c = {"target": target, "component": comp, "op": op}
    if arg is not None: c["arg"] = arg
    return c

def sprite(name, path, pos=(0, 0), scale=S, order=0, color=None, flip=False, active=True, **extra):
    sx = -scale if flip else scale
    comp = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order - 200}  # the world under the UI
    if color: comp["color"] = color
    o = {"name": name, "position": list(pos), "scale": [sx, scale], "components": [comp]}
    if not active: o["active"] = False
    o.update(extra)
    return o

def text(name, t, size, pos=(0, 0), rect=(400, 60), color="#4A2E2A", align="MiddleCenter"):
    return {"name": name, "rect": {"size": list(rect)}, "position": list(pos),
            "components": [{"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color,
                            "raycastTarget": False}]}

def image(name, path, pos=(0, 0), size=(100, 100), raycast=False, **extra):
    o = {"name": name, "rect": {"size": list(size)}, "position": list(pos),
         "components": [{"type": "Image", "sprite": path, "preserveAspect": True, "raycastTarget": raycast}]}
    o.update(extra)
    return o

def button(name, path, pos, calls, size=128):
    return {"name": name, "rect": {"size": [size, size]}, "position": list(pos),
            "components": [{"type": "Image", "sprite": path, "preserveAspect": True},
                           {"type": "Button", "onClick": calls}]}

def popup(name, title, body_size, content, controller="fishing_popup", extra_components=()):
    return {"name": name, "active": False, "rect": {"stretch": True},
            "components": [{"type": "Menu"}, {"type": "Animator", "controller": controller}] + list(extra_components),
            "children": [
                {"name": "BG", "rect": {"stretch": True}, "components": [{"type": "Image", "color": "#4A2E2A99"}]},
                {"name": "AnimationHolder", "rect": {"stretch": True},
                 "components": [{"type": "CanvasGroup", "alpha": 0}],
                 "children": [{"name": "Body", "rect": {"size": list(body_size)}, "position": [0, -30],
                               "components": [{"type": "Image", "sprite": "art/ui/popup_panel.png", "imageType": "Sliced"}],
                               "children": [
                                   {"name": "HeaderHolder", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [520, 140]},
                                    "position": [0, 10],
                                    "components": [{"type": "Image", "sprite": "art/ui/popup_ribbon.png", "imageType": "Sliced",
                                                    "raycastTarget": False}],
                                    "children": [dict(text("TextHeader", title, 44, (0, 8), (480, 90), "#FFF8EC"))]}
                               ] + content}]}]}

# ---------------------------------------------------------------- fish templates
KIT = "art/kit/slider/fish_"
kinds = [
    (KIT + "clownfish.png", None), (KIT + "regal_tang.png", None), (KIT + "pufferfish.png", None),
    (KIT + "french_angelfish.png", None), (KIT + "moorish_idol.png", None), (KIT + "mantis_shrimp.png", None),
    (KIT + "lion_fish.png", None), (KIT + "french_angelfish.png", "#82C5E4"), (KIT + "clownfish.png", "#B693CB"),
    (ART + "fish_tuna.png", None), (KIT + "pufferfish.png", "#9AD15A"), (KIT + "regal_tang.png", "#B693CB"),
    (KIT + "moorish_idol.png", "#B3ADB3"), (KIT + "moorish_idol.png", "#FFC83D"), (ART + "fish_starfish.png", None),
    (ART + "fish_sea_horse.png", None), (KIT + "pufferfish.png", "#FFC83D"), (KIT + "clownfish.png", "#FFD97A"),
    (ART + "octopus.png", None), (ART + "fish_tuna.png", "#B3ADB3"),
]
GROUP = 5

def fish_obj(name, pic, color, target, pos=(0, 0), scale=0.013):
    body = sprite("Body", pic, (0, 0), scale, 10, color, flip=True)
    body["components"].append({"type": "Animator", "controller": "fishing_fish"})
    body["components"] = [body["components"][1], body["components"][0]]
    return {"name": name, "layer": "Fish", "position": list(pos),
            "components": [{"type": "FishController", "TargetPostition": target},
                           {"type": "CircleCollider2D", "radius": 0.8}],
            "children": [body]}

templates = []
for i, (pic, color) in enumerate(kinds):
    if i == GROUP:
        slots = [(-1.2, 0.6), (1.0, 0.8), (-0.6, -0.8), (1.3, -0.6)]
        kids = [fish_obj("Fish%d" % (n + 1), pic, color, "../Slots/Slot%d" % (n + 1), p, 0.009)
                for n, p in enumerate(slots)]
        kids.append({"name": "Slots", "children": [{"name": "Slot%d" % (n + 1), "position": list(p)}
                                                    for n, p in enumerate(slots)]})
        templates.append({"name": "School%d" % i, "components": [{"type": "FishHolder"}], "children": kids})
    else:
        templates.append({"name": "Fish%d" % i, "components": [{"type": "FishHolder"}],
                          "children": [fish_obj("Fish", pic, color, ".."),
                                       sprite("Bubbles", "art/kit/hand/bubbles.png", (0.9, 0.7), 0.006, 9, "#FFFFFFB0")]})

# ---------------------------------------------------------------- world
LINE_BASE = (-9.3, 5.0)
world = [
    sprite("Lake", ART + "bg.png", (0, 0), S, -100),
    sprite("Dock", ART + "dock.png", (-11.2, 0.7), S, -10),
    {"name": "Fisher", "components": [{"type": "Animator", "controller": "fishing_dad"}],
     "children": [
         sprite("Dad", "art/characters/dad.png", (-12.3, 1.9), 0.014, 5),
         dict(sprite("Penguin", ART + "penguin.png", (-9.9, 3.2), 0.011, 6),
              children=[sprite("NetOpen", ART + "net_open.png", (1.8, 0.4), 0.02, 7, rotation=-20),
                        sprite("NetClosed", ART + "net_closed.png", (1.8, 0.4), 0.02, 7, active=False, rotation=-20)]),
         sprite("Rod", ART + "rod.png", (-10.64, 3.66), 0.014, 7),
         {"name": "FishingString", "position": list(LINE_BASE),
          "children": [
              {"name": "Line", "position": [0, -1.25], "scale": [1, 2.5],
               "children": [{"name": "Drawing", "scale": [0.008, 0.01],
                             "components": [{"type": "SpriteRenderer", "sprite": ART + "line.png", "sortingOrder": -192}]}]},
              {"name": "FishingStringEnd", "position": [0, -2.5],
               "children": [sprite("Hook", ART + "hook.png", (0, -0.2), 0.016, 30)]}]}]},
    sprite("Bucket", ART + "bucket.png", (-7.9, 2.9), 0.012, 12),
    {"name": "AllFishes", "components": [{"type": "AllFishesController",
        "LimitTopLeft": [-6.5, 0.6, 90], "LimitBottomRight": [12.5, -7, 90],
        "InstPosLeft": [-16, -3, 90], "InstPosRight": [16, -3, 90],
        "fishTemplates": ["FishTemplates/" + t["name"] for t in templates], "prefGroupIndex": GROUP}]},
    {"name": "FishTemplates", "active": False, "children": templates},
    {"name": "Octopus", "layer": "Octopus", "position": [6, -5, 0],
     "components": [{"type": "OctopusScript", "AnimOctopus": "Octopus"},
                    {"type": "Animator", "controller": "fishing_octopus"},
                    {"type": "CircleCollider2D", "radius": 1.1}],
     "children": [sprite("Body", ART + "octopus.png", (0, 0), 0.012, 20)]},
    {"name": "Medusa", "components": [{"type": "MedusaScript", "AnimOctopus": "Medusa/medusa", "octopus": "Medusa/medusa",
                                       "chest": "Medusa/medusa/Chest", "chestStartParent": "Medusa/medusa",
                                       "chestStartLocalPosition": [0, -2.2, 0], "StartPosX": -17}],
     "children": [{"name": "medusa", "layer": "Octopus", "position": [-17, -4, 100],
                   "components": [{"type": "Animator", "controller": "fishing_medusa"},
                                  {"type": "CircleCollider2D", "radius": 1.3}],
                   "children": [sprite("Body", ART + "medusa.png", (0, 0), 0.016, 21),
                                sprite("Chest", ART + "chest.png", (0, -2.2), 0.014, 22)]}]},
    {"name": "Shark", "position": [-20, -4, 100],
     "components": [{"type": "SharkScript", "StartPosX": -19, "EndPosX": 19, "Ymin": -4.5, "Ymax": -2.5,
                     "animShark": "Shark"},
                    {"type": "Animator", "controller": "fishing_shark"}],
     "children": [sprite("Body", ART + "shark.png", (0, 0), 0.02, 25, flip=True)]},
    {"name": "Tutorial", "position": [0, 0, 0],
     "components": [{"type": "TutorialFishing", "animTutorial": "Tutorial"},
                    {"type": "Animator", "controller": "fishing_tutorial"}],
     "children": [sprite("Hand", ART + "hand.png", (0.4, -0.9), 0.016, 60, "#FFFFFF00")]},
]
# The layout above is in fishing units; the world is in reference pixels.
U = 50
def to_pixels(o):
    if "position" in o:
        p = o["position"]
        o["position"] = [p[0] * U, p[1] * U] + p[2:]
    comps = o.get("components", [])
    types = [c["type"] for c in comps]
    if o.get("name") == "Drawing":
        o["scale"] = [o["scale"][0] * U, o["scale"][1]]
    elif o.get("name") == "Line":
        o["scale"] = [1, o["scale"][1] * U]
    elif "scale" in o and "SpriteRenderer" in types:
        o["scale"] = [v * U for v in o["scale"]]
    for c in comps:
        if c["type"] == "CircleCollider2D": c["radius"] *= U
        for k in ("LimitTopLeft", "LimitBottomRight", "InstPosLeft", "InstPosRight", "chestStartLocalPosition"):
            if k in c: c[k] = [c[k][0] * U, c[k][1] * U] + c[k][2:]
        for k in ("StartPosX", "EndPosX", "Ymin", "Ymax"):
            if k in c: c[k] *= U
    for ch in o.get("children", []): to_pixels(ch)
for o in world: to_pixels(o)

# source, clip, plays on awake, loops, volume
SOUNDS = [("GameplayMusic", True, True, 0.45), ("ButtonClick", False, False, 1), ("PopUpShow", False, False, 1),
          ("PopUpHide", False, False, 0.6), ("ChestPopupTime", False, False, 1), ("ChestPopupCoins", False, False, 1),
          ("ChestPopupEmpty", False, False, 0.8), ("OctopusInk", False, False, 1), ("FishCaught", False, False, 1),
          ("FishMissed", False, False, 0.8), ("ChestCaught", False, False, 0.8), ("LevelFinished", False, False, 1),
          ("TimeCountdown", False, True, 0.7), ("notEnoughFishes", False, False, 0.8), ("FaultNoCoins", False, False, 0.8),
          ("MenuMusic", False, True, 0.4), ("Coins", False, False, 1)]


def clip_of(source):
    """sounds/fishing_<source in snake case>.wav"""
    snake = re.sub(r"(?<!^)(?=[A-Z])", "_", source).lower()
    return "sounds/fishing_%s.wav" % snake
sound_fields = {n: "FishingSoundManager/" + n for n, *_ in SOUNDS if n not in ("PopUpShow", "PopUpHide")}
sound_fields["popUpShow"] = "FishingSoundManager/PopUpShow"
sound_fields["popUpHide"] = "FishingSoundManager/PopUpHide"
world.insert(0, {"name": "FishingSoundManager", "components": [dict({"type": "FishingSoundManager"}, **sound_fields)],
                 "children": [{"name": n, "components": [{"type": "AudioSource", "clip": clip_of(n),
                                                           "playOnAwake": awake, "loop": loop, "volume": vol}]}
                              for n, awake, loop, vol in SOUNDS]})

# ---------------------------------------------------------------- UI
HUD = "Canvas/Game/HUD"
def hud_plate(name, pos, icon, txt_name, txt, extra=()):
    return {"name": name, "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [220, 90]}, "position": list(pos),
            "components": [{"type": "Image", "sprite": ART + "hud_panel.png", "raycastTarget": False}] + list(extra),
            "children": [image("Icon", icon, (-70, 2), (64, 64)), text(txt_name, txt, 44, (28, 0), (140, 70))]}

hud = {"name": "HUD", "rect": {"stretch": True}, "children": [
    hud_plate("Coins", (-260, -60), "art/ui/coin.png", "Text", "0"),
    hud_plate("Score", (0, -60), KIT + "clownfish.png", "Text", "0"),
    hud_plate("Timer", (260, -60), ART + "clock.png", "Text", "1:00",
              [{"type": "Animator", "controller": "fishing_timer"}]),
    dict(button("ButtonPause", ART + "btn_pause.png", (-80, -70), [call("ButtonPauseClicked")], 112),
         rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "size": [112, 112]}),
    dict(button("ButtonHome", "art/ui/btn_home.png", (-200, -70), [call("ButtonHomeClicked")], 112),
         rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "size": [112, 112]}),
]}

slider = json.load(open(os.path.join(ROOT, "assets", "prefabs", "KitDemoSlider.json")))
slider["name"] = "FishCatalogue"
slider["position"] = [0, -20]
slider_comp = slider["components"][0]
for ch in slider["children"]:
    for c in ch.get("components", []):
        for call_ in c.get("onClick", []):
            if call_.get("target") == "": call_["target"] = ".."
all_pics = [p for p, _ in kinds]
slider_comp["ItemSprites"] = all_pics
holder = [c for c in slider["children"] if c["name"] == "InactiveItemsHolder"][0]
proto = holder["children"][0]
items = []
for i, (pic, color) in enumerate(kinds):
    it = copy.deepcopy(proto)
    it["name"] = "Item%d" % i
    for c in it.get("components", []):
        if c["type"] == "Image":
            c["sprite"] = pic
            if color: c["color"] = color
    items.append(it)
holder["children"] = items
slider_comp["Items"] = ["./InactiveItemsHolder/Item%d" % i for i in range(len(kinds))]
slider_comp["ItemPanels"] = ["./" + x for x in slider_comp["ItemPanels"]]
for k in ("InactiveItemsHolder", "Next", "Prev"):
    slider_comp[k] = "./" + slider_comp[k]

def chest_popup(name, title, reward_children, coins=False):
    chest_obj = {"name": "CHEST", "rect": {"size": [220, 190]}, "position": [120, -40],
                 "children": [{"name": "AnimatorChest", "rect": {"stretch": True},
                               "components": [{"type": "Image", "sprite": ART + "chest.png", "preserveAspect": True,
                                               "raycastTarget": False},
                                              {"type": "Animator", "controller": "fishing_chest"},
                                              dict({"type": "AnimEventsChest",
                                                    "Pingvin": "Canvas/PopUps/%s/AnimationHolder/Body/PenguinCharacter 1/AnimationHolder" % name},
                                                   **({"Coin1": "./Reward/Coin1", "Coin2": "./Reward/Coin2", "Coin3": "./Reward/Coin3",
                                                       "Coin1a": "./Coin1a", "Coin2a": "./Coin2a", "Coin3a": "./Coin3a",
                                                       "CoinsDestination": HUD + "/Score"} if coins else {}))],
                               "children": [{"name": "Reward", "rect": {"size": [200, 120]}, "position": [0, 150], "active": False,
                                             "children": reward_children}] +
                               ([image(n, "art/ui/coin.png", (0, 150), (56, 56), active=False) for n in ("Coin1a", "Coin2a", "Coin3a")] if coins else [])}]}
    penguin = {"name": "PenguinCharacter 1", "rect": {"size": [200, 250]}, "position": [-140, -30],
               "children": [{"name": "AnimationHolder", "rect": {"stretch": True},
                             "components": [{"type": "Image", "sprite": ART + "penguin.png", "preserveAspect": True,
                                             "raycastTarget": False},
                                            {"type": "Animator", "controller": "fishing_penguin"}]}]}
    return popup(name, title, (640, 520), [penguin, chest_obj])

time_reward = [image("Clock", ART + "clock.png", (-40, 0), (90, 90)), text("Plus", "+15", 52, (50, 0), (120, 80), "#4A2E2A")]
gold_reward = [image("Coin%d" % (n + 1), "art/ui/coin.png", (-60 + 60 * n, 0), (56, 56)) for n in range(3)]
empty_reward = [text("Nothing", "...", 60, (0, 0), (160, 80))]

ink_popup = popup("PopUpOctopusInk", "Splash!", (640, 520), [
    {"name": "Octopus", "rect": {"size": [230, 210]}, "position": [130, -40],
     "components": [{"type": "Animator", "controller": "fishing_octopus"}],
     "children": [image("Body", ART + "octopus.png", (0, 0), (230, 210))]},
    {"name": "Penguin", "rect": {"size": [180, 225]}, "position": [-150, -40],
     "components": [{"type": "Image", "sprite": ART + "penguin.png", "preserveAspect": True, "raycastTarget": False},
                    {"type": "Animator", "controller": "fishing_penguin"}]},
    image("Ink", ART + "ink.png", (-90, 10), (420, 315), scale=0),
], controller="fishing_popup_ink",
   extra_components=[{"type": "PopUpInkScript", "octopusAnim": "Canvas/PopUps/PopUpOctopusInk/AnimationHolder/Body/Octopus",
                      "penguinAnim": "Canvas/PopUps/PopUpOctopusInk/AnimationHolder/Body/Penguin"}])

end_popup = {"prefab": "PopUpBadges", "name": "PopUpEndGame",
             "set": {"AnimationHolder/Body/HeaderHolder/TextHeader/Text.text": "Well done!",
                     "AnimationHolder/Body/ContentHolder/TextMessage/Text.text": "You caught enough fish!",
                     "AnimationHolder/Body/ButtonExit/Button.interactable": False,
                     "AnimationHolder/Body/ButtonExit/Image.color": "#FFFFFF00"},
             "children": [dict(button("ButtonNextLevel", "art/ui/btn_next.png", (0, -315),
                                      [call("ButtonNextLevelClicked"), call("FishingFinished")], 140))]}

def exit_button(calls):
    """The close button on the panel's top right corner; the back key presses it too."""
    return dict(button("ButtonExit", "art/ui/btn_close.png", (-18, -18), calls, 96),
                rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "size": [96, 96]})


popups = [
    popup("PopUpPause", "Pause", (700, 560), [slider, button("ButtonPlay", "art/ui/btn_play.png", (0, -250), [call("ButtonPlayClicked")], 150),
                                             exit_button([call("ButtonPlayClicked")])]),
    popup("PopUpHome", "Go home?", (600, 420), [
        text("TextMessage", "Leave the lake and go back to the map?", 34, (0, 40), (520, 120)),
        button("ButtonHomeOk", "art/ui/btn_ok.png", (-110, -110), [call("ButtonHomeOkClicked")]),
        button("ButtonNo", "art/ui/btn_no.png", (110, -110), [call("ButtonPlayClicked")]),
        exit_button([call("ButtonPlayClicked")])]),
    popup("PopUpBrokenItem", "Oh no!", (640, 460), [
        image("Rod", ART + "rod.png", (0, 50), (160, 160)),
        button("ButtonBuy", "art/ui/coin.png", (-170, -130), [call("ButtonBuyClicked")], 110),
        button("ButtonShop", "art/ui/btn_next.png", (0, -130), [call("ButtonShopClicked")], 110),
        button("ButtonWatchVideo", "art/ui/icon_video_reward.png", (170, -130), [call("ButtonWatchVideoClicked")], 110)]),
    popup("PopUpShop", "Shop", (600, 420), [
        image("Coins", "art/ui/coin.png", (0, 30), (140, 140)),
        button("ButtonCloseShop", "art/ui/btn_close.png", (0, -130), [call("ButtonCloseShopClicked")], 110),
        exit_button([call("ButtonCloseShopClicked")])]),
    chest_popup("PopUpTimeChest", "More time!", time_reward),
    chest_popup("PopUpGoldChest", "Coins!", gold_reward, coins=True),
    chest_popup("PopUpEmptyChest", "Empty!", empty_reward),
    ink_popup,
    popup("PopUpGameFailed", "Not enough fish!", (640, 440), [
        text("TextMessage", "Try again?", 40, (0, 50), (520, 100)),
        button("ButtonYes", "art/ui/btn_play.png", (-120, -100), [call("FishingFailButtonYes")], 140),
        button("ButtonNo", "art/ui/btn_home.png", (120, -100), [call("FishingFailButtonNo")], 140),
        exit_button([call("FishingFailButtonNo")])]),
    end_popup,
]
popup_paths = ["Canvas/PopUps/" + p["name"] for p in popups]

lm = {"name": LM, "components": [
    {"type": "FishingLevelManager", "fishToCatch": 15, "menuManager": "Canvas",
     **{p["name"]: "Canvas/PopUps/" + p["name"] for p in popups},
     "PopUpPauseAnim": "Canvas/PopUps/PopUpPause",
     "ButtonWatchVideo": "Canvas/PopUps/PopUpBrokenItem/AnimationHolder/Body/ButtonWatchVideo",
     "FishingString": "Fisher/FishingString", "NetOpen": "Fisher/Penguin/NetOpen", "NetClosed": "Fisher/Penguin/NetClosed",
     "FishingStringEnd": "Fisher/FishingString/FishingStringEnd",
     "bScaleEnd": False, "stringSpeed": 1100,
     "TxtCoins": [HUD + "/Coins/Text"], "GameCoins": [HUD + "/Score/Text"], "AllFishes": "AllFishes",
     "medusa": "Medusa", "oktopod": "Octopus", "shark": "Shark", "CharacterAnim": "Fisher", "Bucket": "Bucket",
     "BlockOnOutOfTime": [HUD + "/ButtonPause", HUD + "/ButtonHome"]},
    {"type": "GameTimer", "txtTimeLeft": HUD + "/Timer/Text", "animTimeLeft": HUD + "/Timer"}]}

scene = {"resolution": [1400, 800], "orientation": "landscape", "objects": [
    {"prefab": "GlobalVariables"}, {"prefab": "MiniGameManager"}, {"prefab": "SoundManager"}, {"prefab": "AdsManager"},
] + world + [lm, {
    "name": "Canvas", "rect": {"size": [1400, 800]},
    "components": [{"type": "Canvas", "referenceResolution": [1400, 800], "matchWidthOrHeight": 0},
                   {"type": "MenuManager",
                    "disabledObjects": popup_paths + ["Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"],
                    "loadingAnimator": "Canvas/TransitionScreen"}],
    "children": [
        {"name": "Game", "rect": {"stretch": True}, "children": [hud]},
        {"prefab": "PopUps", "children": popups},
        {"prefab": "BlockAll"},
        {"prefab": "TransitionScreen", "set": {"Curtain/Background/Image.sprite": "art/ui/curtain_landscape.png"}}]}]}
with open(os.path.join(ROOT, "assets", "scenes", "Fishing.json"), "w") as out:
    out.write(json.dumps(scene, indent=1) + "\n")
