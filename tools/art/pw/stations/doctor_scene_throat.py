"""Scene data of the doctor's torch and mouth game and of the x-ray window, for
doctor_scene.py (which hands over its helpers as `h`, its globals).

The torch (Tray0) dropped on the open mouth opens "MouthGame": the mouth close up in the
dark, lit only where the round light ("BlacknessHolder") is. Two small tasks there are
sub-items of the torch: squash the bacteria the light shows, and spray the sore throat,
which can be touched only while the light is on it. Both done finish the torch's quest.

The x-ray item (Tray1) is a window: dragged over the boy it shows his bones, a picture
that stays put while the window slides (Rendgen); over the broken leg it opens the bone
puzzle.
"""

import doctor_scene_hints as hints

SOUNDS = [("rendgenSound", "RendgenSound", "sounds/doctor_xray.wav", False)]

# Bacteria sit in the mouth as (x, y) in the mouth view, with their colour.
BACTERIA = [((-170, 82), "germ_green"), ((150, 96), "germ_plum"), ((-120, -96), "germ_plum"),
            ((60, -96), "germ_green"), ((-196, -14), "germ_green")]
LIGHT_START = (200, -130)
THROAT_AT = (0, 22)


def anims(h):
    state, pop, act = h["state"], h["pop"], h["act"]
    out = {}
    def jump(path):
        return [{"path": path, "property": "scale.y", "keys": [[0, 1], [0.25, 1.12], [0.5, 0.92], [0.7, 1]]},
                {"path": path, "property": "rotation.z", "keys": [[0, -4], [0.35, 4], [0.7, -4]]}]
    def squashed(base, germ):
        # A squashed bacterium's collider shrinks away, so a press there reaches the light below.
        shrink = [dict({"property": "BoxCollider2D.size." + ax, "keys": [[0, 2]]}, **({"path": germ} if germ else {}))
                  for ax in ("x", "y")]
        return [act(base + "/Body", False), act(base + "/Splat", True)] + pop(base + "/Splat", 0.35, 1.3) + shrink
    out["doctor_bacteria"] = {"default": "MouthBacteriaJump", "states": [
        state("MouthBacteriaJump", 0.7, loop=True, curves=[act("Germ/Picture/Body", True), act("Germ/Picture/Splat", False)] + jump("Germ/Picture/Body")),
        state("MouthBacteriaSquashed", 0.4, curves=squashed("Germ/Picture", "Germ")),
    ]}
    out["doctor_germ"] = {"default": "GermIdle", "states": [
        state("GermIdle", 0.1),
        state("MouthBacteriaJump", 0.7, loop=True, curves=jump("Picture/Body")),
        state("MouthBacteriaSquashed", 0.4, curves=squashed("Picture", None)),
    ]}
    out["doctor_item_torch"] = h["item_anim"]("Torch")
    out["doctor_item_throatspray"] = h["item_anim"]("ThroatSpray")
    out["doctor_item_xray"] = h["item_anim"]("XRay")
    # The idle state of the window must not scale it: the bones behind it would move.
    out["doctor_item_xray"]["states"][0]["curves"] = [{"property": "rotation.z", "keys": [[0, 0]]}]
    return out


def spread(tray):
    """Lays a tray's items out evenly across it; returns their x."""
    n = len(tray)
    xs = [round(-315 + 630 * i / (n - 1)) for i in range(n)]
    for it, x in zip(tray, xs):
        it["position"] = [x, 0]
    return xs


def mouth_target(h):
    return h["target"]("OpenMouth", [0, 30], [70, 50])


def torch_item(h, pos):
    P = h["P"]
    return h["item"]("Torch", "torch", pos, "Tray0", {
        "allTargetItems": [P + "OpenMouth"], "allIndicatorImagesObjectHolders": h["inds"](["OpenMouth"]),
        "justDragToAppropriatePlace": True, "justOpensPopup": True, "opensPanel": True,
        "itemPanel": "Canvas/IngamePopups/MouthGame", "thisItemOpensMiniGame": True,
        "itemAnimatedWhenOverItem": False, "playFinishedItemUsingParticle": True})


MG = "Canvas/IngamePopups/MouthGame"
MB = MG + "/AnimationHolder/Body"
MV = MB + "/MouthView"
TORCH = "Canvas/Game/Trays/Tray0/Items/Torch"


def bacterium(h, k, at, sprite):
    obj, img = h["obj"], h["img"]
    picture = obj("Picture", [10, 10], None, None, [
        obj("Body", [84, 84], list(at), [img(sprite, raycastTarget=False)]),
        obj("Splat", [84, 84], list(at), [img(sprite + "_splat", raycastTarget=False)], active=False)])
    # Holder and bacterium stay at the view's centre (a squash copies places between them);
    # the collider's offset puts the bacterium where it is drawn.
    germ = obj("Germ", [10, 10], None, [{"type": "BoxCollider2D", "isTrigger": True, "size": [70, 70], "offset": list(at)},
                                         {"type": "Animator", "controller": "doctor_germ"}, {"type": "Bacteria"}], [picture])
    return obj(f"Bacteria{k}", [10, 10], None, [{"type": "Animator", "controller": "doctor_bacteria", "speed": 0.8 + 0.1 * k}],
               [germ], tag="Bacteria")


def mouth_game(h):
    obj, img, button, call, burst = h["obj"], h["img"], h["button"], h["call"], h["burst"]
    A = h["A"]
    strip = lambda n, size, pos: obj(n, size, pos, [{"type": "Image", "color": "#4A2E2AF5", "raycastTarget": False}])
    light = obj("BlacknessHolder", [220, 220], list(LIGHT_START), [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 100},
        {"type": "BlacknesDragScript", "draggingSpeed": 16, "returnToStartPosition": False}], [
        # Drawn above the bacteria, while the bacteria's colliders stay above the light's.
        obj("Darkness", [300, 300], None, [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 1},
                                            img("darkness", raycastTarget=False)], [
            strip("Left", [1400, 1600], [-850, 0]), strip("Right", [1400, 1600], [850, 0]),
            strip("Top", [300, 1400], [0, 850]), strip("Bottom", [300, 1400], [0, -850])])])
    sore = obj("SoreSpot", [90, 70], None, [{"type": "BoxCollider2D", "isTrigger": True, "enabled": False}], [
        obj("AnimationHolder", [90, 70], None, [img("sore_throat", raycastTarget=False)]),
        obj("ParticleHolder", [10, 10], None, [burst(14)])], layer="Ignore Raycast")
    throat = obj("Throat", [110, 90], list(THROAT_AT), [{"type": "BoxCollider2D", "isTrigger": True}, {"type": "ThroatObject"}],
                 [sore], layer="Ignore Raycast")
    view = obj("MouthView", [560, 420], [0, 90], [{"type": "RectMask2D"}, {"type": "Image", "color": "#7A3A3CFF", "raycastTarget": False}], [
        obj("Mouth", [540, 396], None, [img("mouth_big", raycastTarget=False)]),
        throat,
        light,
        obj("Bacterias", None, None, None, [bacterium(h, k, at, s) for k, (at, s) in enumerate(BACTERIA)], stretch=True),
    ])
    mark = lambda n, pos: obj(n, [64, 64], pos, [img("done", raycastTarget=False), {"type": "Animator", "controller": "doctor_mark"}])
    task_hold = {"type": "HoldItemOverItem", "subItem": True, "parentItem": TORCH}
    tasks = obj("Tasks", None, None, None, [
        obj("GermsTask", [110, 110], [-200, -250], [img("germ_green", raycastTarget=False),
            dict(task_hold, allTargetItems=[MB + "/Tasks/GermsTask/Teeth"], finishedUsingItemMarkHolder=MB + "/Tasks/GermsMark")],
            [obj("Teeth", [10, 10])]),
        mark("GermsMark", [-150, -300]),
        obj("Counter", [90, 70], [-110, -250], [{"type": "Text", "text": str(len(BACTERIA)), "fontSize": 54, "alignment": "MiddleCenter", "color": "#4A2E2AFF"}]),
        obj("ThroatSpray", [140, 140], [170, -250], [img("throat_spray"), {"type": "CanvasGroup"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [70, 70]},
            {"type": "Animator", "controller": "doctor_item_throatspray"},
            {"type": "ItemDragScript", "draggingSpeed": 14, "offsetVector": [0, 70, 0], "scaleWhenGrabbed": True,
             "scaleVector": [1.15, 1.15, 1], "returnToStartPosition": True},
            {"type": "HoldItemOverItem", "subItem": True, "parentItem": TORCH, "anim": ".",
             "allTargetItems": [MV + "/Throat/SoreSpot"], "progressTime": 1.2, "hideTargetGraphics": True,
             "playFinishedItemUsingParticle": True, "itemAnimatedWhenOverItem": True, "animationName": "ThroatSprayWorking",
             "itemParticlePlayWhenOverItem": True, "soundNeedsToPlayWhenOnTarget": True, "soundName": "SpraySound",
             "finishedUsingItemMarkHolder": MB + "/Tasks/SprayMark"}],
            [obj("ParticleHolder", [10, 10], [50, 40], [burst(10, "#B6E2F2FF")])]),
        mark("SprayMark", [230, -300]),
    ], stretch=True)
    close = {"object": MG}
    return obj("MouthGame", None, None, [{"type": "Menu"}, {"type": "Animator", "controller": "PopUp"},
            {"type": "MouthBacteriaItemGameManager", "rootObjectsForBacterias": MV + "/Bacterias",
             "pointsForLevelComplete": len(BACTERIA), "parentItem": TORCH, "subitem": MB + "/Tasks/GermsTask",
             "bacteriasNumberHolder": MB + "/Tasks/Counter", "checkMark": MB + "/Tasks/GermsMark",
             "closeButtonFinishedAnimationHolder": MB + "/Button/Done"},
            {"type": "ItemGame"}], [
        obj("BG", None, None, [{"type": "Image", "color": "#4A2E2A99"}], stretch=True),
        obj("AnimationHolder", None, None, [{"type": "CanvasGroup", "alpha": 0}], [
            obj("Body", [640, 760], [0, -20], [img("popup")], [
                view, tasks,
                obj("Button", [100, 100], [290, 350], [img("close"), {"type": "Button", "onClick": [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", close)]}], [
                    obj("Icon", [10, 10]),
                    obj("Done", [150, 150], [-60, -40], [img("go"), {"type": "Animator", "controller": "doctor_button"}], active=False)]),
                # The light must be dragged in the dark before anything shows; the hand
                # is drawn above the darkness (sorting order 1).
                hints.hint(h, [(MV + "/BlacknessHolder", MV + "/Throat")], [MV + "/BlacknessHolder"], sorting=2),
            ])], stretch=True),
    ], stretch=True, active=False)


def make_xray_window(h, item):
    """Turns the tray's x-ray item into the window over the boy's bones."""
    obj, img = h["obj"], h["img"]
    item["rect"] = {"size": [170, 190]}
    comps = item["components"]
    comps[0] = img("xray_window")
    for c in comps:
        if c["type"] == "BoxCollider2D": c["size"] = [20, 20]; c["offset"] = [0, 10]
        if c["type"] == "ItemDragScript": c["scaleWhenGrabbed"] = False
        if c["type"] == "HoldItemOverItem": c.update(soundNeedsToPlayWhenOnTarget=True, soundName="RendgenSound")
    comps.append({"type": "Rendgen", "bonesImage": "./View/Bones"})
    # The bones picture lines up with the patient: the window's tray holder sits at the trays'
    # centre (0, -530), the view 10 above the window's centre and the patient at (0, 10).
    bones = obj("Bones", [10, 10], None, None, [obj("Skeleton", [480, 680], [0, 530], [img("xray_bones", raycastTarget=False)])])
    view = obj("View", [130, 130], [0, 10], [{"type": "RectMask2D"}, {"type": "Image", "color": "#44728EFF", "raycastTarget": False}], [bones])
    item["children"] = [view] + item.get("children", [])
    return item


def fit_xray_window(item, width):
    """The second tray's narrower slots: the whole window (frame, view and collider) shrinks
    alike to `width`, the view keeping its place in the frame's hole; the bones picture keeps
    its size and still lines up with the patient."""
    k = width / 170
    item["rect"] = {"size": [width, round(190 * k)]}
    view = next(c for c in item["children"] if c["name"] == "View")
    view["rect"] = {"size": [round(130 * k), round(130 * k)]}
    dy = round(10 * k)
    view["position"] = [0, dy]
    skeleton = view["children"][0]["children"][0]
    skeleton["position"] = [0, 530 + 10 - dy]
    for c in item["components"]:
        if c["type"] == "BoxCollider2D": c["offset"] = [0, dy]
