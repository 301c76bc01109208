"""The magic potion game of the doctor's scene: the flask in the second tray, the
place on the patient where the made potion is drunk, the potion panel under
"IngamePopups", its animator controllers and its sounds. doctor_scene.py calls these
with its own helpers (H: obj, img, call, button, burst, state, act, pop)."""

import doctor_scene_hints as hints

GAME = "Canvas/Game"
PANEL = "Canvas/IngamePopups/MagicPotion"
BODY = PANEL + "/AnimationHolder/Body"
FLASK = GAME + "/Trays/Tray1/Items/MagicPotion"
POTIONS = ["berry", "lake", "meadow", "sun", "plum", "tangerine", "sky", "pine"]
# The colour each potion pours, by index (its stream's particles, and so the liquid's).
POURS = ["#E84E5AFF", "#3FA9E0FF", "#9AD15AFF", "#FFC83DFF", "#8E5CB9FF", "#FF8C42FF", "#8ED6F5FF", "#2E8B57FF"]
# Second tray: seven slots across the cart.
TRAY1_XS = [-304, -203, -101, 0, 101, 203, 304]
TRAY1_ITEM_SIZE = [126, 126]


def anims(H):
    state, act, pop = H["state"], H["act"], H["pop"]
    rot = lambda keys: {"property": "rotation.z", "keys": keys}
    alpha = lambda keys: {"property": "Image.color.a", "keys": keys}
    sc = lambda keys: [{"property": "scale.x", "keys": keys}, {"property": "scale.y", "keys": keys}]
    return {
        "doctor_potion": {"default": "PotionIdle", "states": [
            state("PotionIdle", 0.1, curves=[rot([[0, 0]]), alpha([[0, 1]]), act("Stream", False)] + sc([[0, 1]])),
            state("PotionPour", 1.2, curves=[rot([[0, 0], [0.3, -150], [1.0, -150], [1.2, -90]]), act("Stream", False),
                                             {"path": "Stream", "property": "active", "keys": [[0, False], [0.3, True]],
                                              "interpolation": "constant"},
                                             alpha([[0, 1], [1.0, 1], [1.2, 0]])]),
            state("PotionAppear", 0.5, curves=[rot([[0, 0]]), act("Stream", False), alpha([[0, 0], [0.2, 0], [0.3, 1]])]
                  + sc([[0, 0.6], [0.2, 0.6], [0.4, 1.15], [0.5, 1]])),
        ]},
        "doctor_potion_mission": {"default": "MissionPotionIdle", "states": [
            state("MissionPotionIdle", 1.6, loop=True, curves=[act("Tick", False), alpha([[0, 1]])]
                  + sc([[0, 1], [0.8, 1.06], [1.6, 1]])),
            state("MissionPotionUsed", 0.5, curves=[act("Tick", True), alpha([[0, 1], [0.5, 0.55]])]
                  + pop("Tick", 0.5, 1.4) + sc([[0, 1], [0.2, 1.2], [0.5, 0.9]])),
        ]},
        "doctor_potion_missions": {"default": "MissionsIdle", "states": [
            state("MissionsIdle", 0.1, curves=sc([[0, 1]])),
            state("SwapMissionPotions", 0.7, curves=[{"property": "scale.y", "keys": [[0, 1], [0.3, 0], [0.4, 0], [0.7, 1]]},
                                                     {"property": "scale.x", "keys": [[0, 1]]}]),
        ]},
        "doctor_item_magicpotion": H["item_anim"]("MagicPotion"),
    }


def drink_place(H, target):
    """Where the made potion goes: the patient's mouth."""
    return target("DrinkPlace", [0, 40], [100, 80])


def flask_item(H, item, tp_image):
    obj, img = H["obj"], H["img"]
    o = item("MagicPotion", "magic_flask_empty", [0, 0], "Tray1", {
        "allTargetItems": ["Canvas/Game/Patient/Targets/DrinkPlace"],
        "allIndicatorImagesObjectHolders": ["Canvas/Game/Patient/Targets/DrinkPlace/Indicator"],
        "justDragToAppropriatePlace": True, "itemAnimatedWhenOverItem": False, "playFinishedItemUsingParticle": True,
        "thisItemTutorialImage": tp_image, "soundNeedsToPlayWhenOnTarget": True, "soundName": "SyrupSound"},
        [{"type": "ClickItem", "actualItemGraphics": "./Made", "miniGameNotPlayedGraphics": "./Empty",
          "miniGamePanel": PANEL}])
    # The flask's own picture is its two children: empty until the game is won, then full.
    o["components"][0] = img("magic_flask_empty", color="#FFFFFF00")
    o["children"] += [obj("Empty", None, None, [img("magic_flask_empty", raycastTarget=False)], stretch=True),
                      obj("Made", None, None, [img("magic_flask", raycastTarget=False)], stretch=True, active=False)]
    return o


def layout_tray1(items):
    """Seven instruments in the second tray: narrower slots, a little smaller pictures."""
    for it, x in zip(items, TRAY1_XS):
        it["position"] = [x, 0]
        it["rect"] = {"size": TRAY1_ITEM_SIZE}
    return [x - 15 for x in TRAY1_XS]


def panel(H):
    obj, img, call, button, burst = H["obj"], H["img"], H["call"], H["button"], H["burst"]
    close = [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", {"object": PANEL}),
             call(PANEL, "MagicPotionManager", "OnMiniGameClosed")]
    missions, frames = [], []
    for k in range(3):
        x = -170 + 170 * k
        frames.append(obj(f"Frame{k}", [130, 130], [x, 350], [img("choice", raycastTarget=False)]))
        missions.append(obj(f"Mission{k}", [90, 120], [x, 350], [img("potion_berry", raycastTarget=False),
            {"type": "Animator", "controller": "doctor_potion_mission"}, {"type": "PotionScript", "potion": False}],
            [obj("Tick", [56, 56], [40, -46], [img("done", raycastTarget=False)], active=False)]))
    # Drops from the neck that fall straight down whichever way the bottle is turned.
    stream = lambda col: {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1, "rateOverTime": 40,
                          "startLifetime": [0.4, 0.7], "startSpeed": [20, 60], "startSize": [12, 18], "startColor": col,
                          "shape": "Circle", "shapeRadius": 4, "gravityModifier": 0.8, "simulationSpace": "World",
                          "sortingLayerName": "UI", "sortingOrder": 20}
    potions = []
    for k, name in enumerate(POTIONS):
        row, col = divmod(k, 4)
        potions.append(obj(f"Potion{k}", [90, 120], [-210 + 140 * col, -170 - 150 * row], [img("potion_" + name),
            {"type": "BoxCollider2D", "isTrigger": True, "size": [60, 80]},
            {"type": "Animator", "controller": "doctor_potion"},
            {"type": "ItemDragScript", "draggingSpeed": 14, "returnToStartPosition": True},
            {"type": "PotionScript", "potionIndex": k, "potion": True}],
            [obj("Stream", [10, 10], [0, 54], [stream(POURS[k])], active=False)]))
    bubbles = {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1, "rateOverTime": 4,
               "startLifetime": [0.8, 1.2], "startSpeed": [30, 60], "startSize": [8, 14], "startColor": "#FFFFFFCC",
               "shape": "Circle", "shapeRadius": 36, "gravityModifier": -0.05, "sortingLayerName": "UI", "sortingOrder": 20}
    puff = dict(burst(36, "#B3ADB3FF"), startSize=[30, 56], startSpeed=[140, 300], shapeRadius=50, gravityModifier=-0.1,
                colorOverLifetime=[[0, "#FFFFFFFF"], [1, "#FFFFFF00"]])
    liquid = lambda name, sprite, size, y: obj(name, size, [0, y], [img(sprite, color="#FFF8ECCC", raycastTarget=False)])
    body = obj("Body", [640, 960], [0, -20], [img("popup")], [
        obj("Shelves", None, None, None, [obj("Shelf0", [560, 40], [0, -235], [img("potion_shelf", raycastTarget=False)]),
                                          obj("Shelf1", [560, 40], [0, -385], [img("potion_shelf", raycastTarget=False)])],
            stretch=True),
        obj("Frames", None, None, None, frames, stretch=True),
        obj("Missions", [640, 160], [0, 0], [{"type": "Animator", "controller": "doctor_potion_missions"}], missions),
        obj("Blender", [220, 300], [0, 60], None, [
            liquid("Liquid1", "potion_liquid_low", [112, 60], -36),
            liquid("Liquid2", "potion_liquid_mid", [120, 40], 12),
            liquid("Liquid3", "potion_liquid_top", [128, 40], 48),
            obj("BlenderImage", [220, 300], None, [img("potion_blender", raycastTarget=False),
                                                   {"type": "BoxCollider2D", "isTrigger": True, "size": [150, 180]}]),
            obj("Bubbles", [10, 10], [0, -40], [bubbles]),
            obj("Puff", [10, 10], [0, 60], [puff]),
            obj("PourPosition", [10, 10], [-25, 190]),
        ]),
        obj("Shelf", None, None, None, potions, stretch=True),
        obj("VideoPanel", [130, 130], [-230, 120], None, [
            obj("Frame", [130, 130], None, [img("choice")], [
                button("ButtonVideo", "video", [110, 100], [0, 0],
                       [call(PANEL, "MagicPotionManager", "WatchVideoForAutomaticalyCreatePotion")])])]),
        button("ButtonExit", "close", [100, 100], [290, 450], close),
        obj("ButtonDone", [150, 150], [230, 120], [img("go"), {"type": "Button", "onClick": close},
                                                  {"type": "Animator", "controller": "doctor_button"}], active=False),
        # The potion the first waiting mission asks for, into the blender.
        hints.hint(H, [(f"{BODY}/Shelf/Potion0", f"{BODY}/Blender/BlenderImage")],
                   [f"{BODY}/Shelf/Potion{k}" for k in range(len(POTIONS))], potionGame=PANEL),
    ])
    B = BODY
    manager = {"type": "MagicPotionManager",
               "missionItems": [f"{B}/Missions/Mission{k}" for k in range(3)],
               "allPotions": ["art/stations/doctor/potion_%s.png" % n for n in POTIONS],
               "potionObjects": [f"{B}/Shelf/Potion{k}" for k in range(8)],
               "potionsDraggingSpeed": 16, "potionsReturningSpeed": 20,
               "liquidImage1": f"{B}/Blender/Liquid1", "liquidImage2": f"{B}/Blender/Liquid2",
               "liquidImage3": f"{B}/Blender/Liquid3", "liquidParticle": f"{B}/Blender/Bubbles",
               "puffParticleHolder": f"{B}/Blender/Puff", "potionPouringPosition": f"{B}/Blender/PourPosition",
               "closeButton": f"{B}/ButtonExit", "item": FLASK, "clickBlocker": PANEL + "/ClickBlocker",
               "blender": f"{B}/Blender/BlenderImage", "closeButtonFinishedAnimationHolder": f"{B}/ButtonDone",
               "makePotionAutomaticallyButton": f"{B}/VideoPanel/Frame/ButtonVideo"}
    return obj("MagicPotion", None, None, [{"type": "Menu"}, {"type": "Animator", "controller": "PopUp"}, manager,
                                           {"type": "ItemGame", "partOfPhase": False}], [
        obj("BG", None, None, [{"type": "Image", "color": "#4A2E2A99"}], stretch=True),
        obj("AnimationHolder", None, None, [{"type": "CanvasGroup", "alpha": 0}], [body], stretch=True),
        obj("ClickBlocker", None, None, [{"type": "Image", "color": "#FFFFFF00"}], stretch=True, active=False),
    ], stretch=True, active=False)


SOUNDS = [("fruitInBlenderSound", "FruitInBlenderSound", "sounds/doctor_potion_pour.wav", False),
          ("wrongFruitBlenderedSound", "WrongFruitBlenderedSound", "sounds/doctor_potion_spoiled.wav", False),
          ("syrupSound", "SyrupSound", "sounds/doctor_potion_drink.wav", False)]
