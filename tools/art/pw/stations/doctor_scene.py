"""Scene data of the doctor's office: the animator controllers (assets/anim/doctor_*.json)
and the "Doctor" scene itself.

    python3 tools/art/pw/stations/doctor_scene.py

A new treatment is an item under a tray's "Items" (ItemDragScript, a DoctorTreatment
such as HoldItemOverItem, a collider and its own animator controller), its targets
under "Patient/Targets", a mark under the tray's "Marks", an entry in the level's
allItems and one more quest in phaseQuests; a treatment game is a popup under
"IngamePopups" whose panel carries ItemGame.
"""
import json
import os

import doctor_scene_throat as throat
import doctor_scene_potion as potion
import doctor_scene_hints as hints

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "assets"))
A = 'art/stations/doctor/'
def img(name, **k):
    c = {"type": "Image", "sprite": A + name + ".png"}; c.update(k); return c
def obj(name, size=None, pos=None, comps=None, children=None, active=True, stretch=False, **k):
    o = {"name": name}
    if stretch: o["rect"] = {"stretch": True}
    elif size: o["rect"] = {"size": size}
    if pos: o["position"] = pos
    if comps: o["components"] = comps
    if children: o["children"] = children
    if not active: o["active"] = False
    o.update(k); return o
def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "op": op}
    if arg is not None: c["arg"] = arg
    return c
def button(name, sprite, size, pos, onclick, active=True, extra=None):
    comps = [img(sprite), {"type": "Button", "onClick": onclick}]
    return obj(name, size, pos, comps, extra, active=active)
def burst(n=18, col="#FFC83DFF"):
    return {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": n}], "startLifetime": [0.6, 1.1], "startSpeed": [160, 320],
            "startSize": [14, 26], "startColor": col, "shape": "Circle", "shapeRadius": 20, "gravityModifier": 0.2,
            "sizeOverLifetime": [[0, 1], [1, 0.2]], "colorOverLifetime": [[0, "#FFD97AFF"], [1, "#FFC83D00"]],
            "sortingLayerName": "UI", "sortingOrder": 20}
GAME = "Canvas/Game"
LM = "DoctorLevelManager"
# ------------------------------------------------------------------ animator controllers
anims = {}
def state(name, length=0.3, loop=False, curves=None, events=None):
    s = {"name": name, "length": length}
    if loop: s["loop"] = True
    if curves: s["curves"] = curves
    if events: s["events"] = events
    return s
def act(path, on):
    return {"path": path, "property": "active", "keys": [[0, on]]}
def pop(path=None, dur=0.35, big=1.15):
    out = []
    for ax in ("x", "y"):
        c = {"property": "scale." + ax, "keys": [[0, 0.8], [dur * 0.6, big], [dur, 1]]}
        if path: c["path"] = path
        out.append(c)
    return out
moods = ["MoodIdle", "MoodSad", "MoodHappy"]
def mood(on, shirt=None):
    cs = [act(m, m == on) for m in moods]
    if shirt is not None: cs.append(act("Shirt", shirt))
    return cs
anims["doctor_patient"] = {"default": "CharacterSad", "states": [
    state("CharacterSad", 0.6, curves=mood("MoodSad") + [{"property": "rotation.z", "keys": [[0, 0], [0.15, -2], [0.3, 2], [0.45, -1], [0.6, 0]]}]),
    state("CharacterIdle", 0.3, curves=mood("MoodIdle") + pop(None, 0.3, 1.03)),
    state("CharacterHappy", 0.5, curves=mood("MoodHappy") + pop(None, 0.5, 1.06)),
    state("CharacterClothes", 0.6, curves=mood("MoodHappy", True) + pop(None, 0.6, 1.08)),
]}
anims["doctor_phase"] = {"default": "Phase0", "states": [
    state("Phase0", 0.1, curves=[act("Tray0", True), act("Tray1", False)]),
    state("Phase1", 0.8, curves=[
        {"path": "Tray0", "property": "anchoredPosition.x", "keys": [[0, 0], [0.35, -900]]},
        {"path": "Tray0", "property": "active", "keys": [[0, True], [0.36, False]], "interpolation": "constant"},
        {"path": "Tray1", "property": "active", "keys": [[0, False], [0.36, True]], "interpolation": "constant"},
        {"path": "Tray1", "property": "anchoredPosition.x", "keys": [[0, 900], [0.36, 900], [0.8, 0]]}]),
]}
def item_anim(name):
    return {"default": name + "Idle", "states": [
        state(name + "Idle", 0.2, curves=[{"property": "rotation.z", "keys": [[0, 0]]}, {"property": "scale.x", "keys": [[0, 1]]}, {"property": "scale.y", "keys": [[0, 1]]}]),
        state(name + "Working", 0.6, loop=True, curves=[{"property": "rotation.z", "keys": [[0, 0], [0.15, 8], [0.45, -8], [0.6, 0]]}]),
        state("ItemBlinking", 0.9, curves=[{"property": "scale.x", "keys": [[0, 1], [0.15, 1.2], [0.3, 1], [0.45, 1.2], [0.6, 1], [0.75, 1.2], [0.9, 1]]},
                                            {"property": "scale.y", "keys": [[0, 1], [0.15, 1.2], [0.3, 1], [0.45, 1.2], [0.6, 1], [0.75, 1.2], [0.9, 1]]}]),
        state("JustDragIsTrueAnimation", 0.6, curves=pop(None, 0.6, 1.2)),
    ]}
ITEMS = ["Thermometer", "Stethoscope", "Tweezers", "Spray", "Cream", "Bandage", "Plasters", "Clothes"]
for n in ITEMS: anims["doctor_item_" + n.lower()] = item_anim(n)
def squash(dur, low):
    return [{"property": "scale.x", "keys": [[0, 1], [dur * 0.3, 1 + (1 - low) / 2], [dur, 1]]},
            {"property": "scale.y", "keys": [[0, 1], [dur * 0.3, low], [dur, 1]]}]
# The plaster is pressed on tap by tap; the last press is a big one with a wiggle.
anims["doctor_item_tape"] = item_anim("Tape")
anims["doctor_item_tape"]["states"] += [
    state("TapeTap", 0.35, curves=squash(0.35, 0.8)),
    state("TapeTapingFinal", 0.6, curves=squash(0.6, 0.65) + [{"property": "rotation.z", "keys": [[0, 0], [0.3, 0], [0.4, 6], [0.5, -6], [0.6, 0]]}]),
]
anims["doctor_item_needle"] = item_anim("Needle")
anims["doctor_sew_wound"] = {"default": "Empty", "states": [
    state("Empty", 0.1, curves=[{"property": "scale.x", "keys": [[0, 1]]}, {"property": "scale.y", "keys": [[0, 1]]}]),
    state("FirstStich", 0.3, curves=pop(None, 0.3, 1.05)),
    state("SecondStich", 0.3, curves=pop(None, 0.3, 1.05)),
    state("ThirdStich", 0.5, curves=pop(None, 0.5, 1.12)),
]}
anims["doctor_sew_thread"] = {"default": "Empty", "states": [
    state("Empty", 0.1, curves=[act("Stitch", False)]),
    state("Stiched", 0.35, curves=[act("Stitch", True)] + pop("Stitch", 0.35, 1.3)),
]}
anims["doctor_item_xray"] = item_anim("XRay")
anims["doctor_item_cuff"] = item_anim("Cuff")
anims["doctor_item_cuff"]["states"] += [state("CuffTap", 0.35, curves=squash(0.35, 0.85)),
                                        state("CuffTapingFinal", 0.6, curves=squash(0.6, 0.7))]
anims["doctor_bone_slot"] = {"default": "SlotIdle", "states": [
    state("SlotIdle", 0.1, curves=[act("Bone", False)]),
    state("BonesSuccess", 0.4, curves=[act("Bone", True)] + pop("Bone", 0.4, 1.25)),
]}
anims["doctor_check"] = {"default": "CheckIconInvis", "states": [
    state("CheckIconInvis", 0.1, curves=[{"property": "Image.color.a", "keys": [[0, 0.25]]}, {"property": "scale.x", "keys": [[0, 0.8]]}, {"property": "scale.y", "keys": [[0, 0.8]]}]),
    state("CheckIconVisible", 0.2, curves=[{"property": "Image.color.a", "keys": [[0, 1]]}, {"property": "scale.x", "keys": [[0, 1]]}, {"property": "scale.y", "keys": [[0, 1]]}]),
    state("CheckIconFinished", 0.5, curves=[{"property": "Image.color.a", "keys": [[0, 1]]}] + pop(None, 0.5, 1.35)),
]}
anims["doctor_mark"] = {"default": "Hidden", "states": [
    state("Hidden", 0.1, curves=[{"property": "Image.color.a", "keys": [[0, 0]]}]),
    state("ItemDoneAnimation", 0.5, curves=[{"property": "Image.color.a", "keys": [[0, 0], [0.1, 1]]}] + pop(None, 0.5, 1.4)),
]}
anims["doctor_clock"] = {"default": "SmallClockActive", "states": [
    state("SmallClockActive", 3.9, curves=[{"property": "rotation.z", "keys": [[0, 0], [0.2, 10], [0.4, -10], [0.6, 0], [3.3, 0], [3.5, 10], [3.7, -10], [3.9, 0]]}] + pop(None, 0.4, 1.2)),
]}
anims["doctor_settings"] = {"default": "SettingsIdle", "states": [
    state("SettingsIdle", 0.01, curves=[{"property": "scale.y", "keys": [[0, 0]]}]),
    state("OpenSettings", 0.3, curves=[{"property": "scale.y", "keys": [[0, 0], [0.2, 1.08], [0.3, 1]]}]),
    state("CloseSettings", 0.25, curves=[{"property": "scale.y", "keys": [[0, 1], [0.25, 0]]}]),
]}
anims["doctor_indicator"] = {"default": "Pulse", "states": [
    state("Pulse", 1.0, loop=True, curves=[{"property": "scale.x", "keys": [[0, 0.9], [0.5, 1.1], [1, 0.9]]}, {"property": "scale.y", "keys": [[0, 0.9], [0.5, 1.1], [1, 0.9]]}]),
]}
anims["doctor_target"] = {"default": "TargetIdle", "states": [
    state("TargetIdle", 0.1, curves=[act("Applied", False)]),
    state("KneeCutActive", 0.4, curves=[act("Applied", True)] + pop("Applied", 0.4, 1.3)),
    state("ForeheadActive", 0.4, curves=[act("Applied", True)] + pop("Applied", 0.4, 1.3)),
    state("CutCheekActive", 0.4, curves=[act("Applied", True)] + pop("Applied", 0.4, 1.3)),
    state("CutBellyActive", 0.4, curves=[act("Applied", True)] + pop("Applied", 0.4, 1.3)),
    state("MouthActive", 0.4, curves=[act("Applied", True)] + pop("Applied", 0.4, 1.2)),
]}
anims["doctor_button"] = {"default": "Bounce", "states": [
    state("Bounce", 1.2, loop=True, curves=[{"property": "scale.x", "keys": [[0, 1], [0.6, 1.1], [1.2, 1]]}, {"property": "scale.y", "keys": [[0, 1], [0.6, 1.1], [1.2, 1]]}]),
]}
anims.update(throat.anims(globals()))
H = dict(obj=obj, img=img, call=call, button=button, burst=burst, state=state, act=act, pop=pop, item_anim=item_anim)
anims.update(potion.anims(H))
for k, v in anims.items():
    json.dump(v, open(f"{ROOT}/anim/{k}.json", "w"), indent=1)
# ------------------------------------------------------------------ the patient and targets
def target(name, pos, size, picture=None, pic_size=None, applied=None, anim=False):
    ch = [obj("Indicator", [130, 130], None, [img("ring", raycastTarget=False), {"type": "Animator", "controller": "doctor_indicator"}], active=False)]
    pic_children = []
    if applied: pic_children.append(obj("Applied", applied[1], None, [img(applied[0], raycastTarget=False)], active=False))
    comps = []
    if picture: comps.append(img(picture, raycastTarget=False))
    if anim: comps.append({"type": "Animator", "controller": "doctor_target"})
    ch.insert(0, obj("AnimationHolder", pic_size or size, None, comps, pic_children or None))
    ch.append(obj("ParticleHolder", [10, 10], None, [burst(14)]))
    tc = [{"type": "BoxCollider2D", "isTrigger": True}]
    if applied: tc.append({"type": "TargetItem", "imageHolderForAnimatedSprite": "./AnimationHolder/Applied"})
    return obj(name, size, pos, tc, ch)
P = "Canvas/Game/Patient/Targets/"
targets = [
    target("Mouth", [0, 28], [90, 70], applied=("thermometer", [120, 120]), anim=True),
    target("Chest", [-22, -95], [110, 90]),
    target("ScrapeElbow", [-128, -118], [80, 60], "scrape"),
    target("ScrapeHand", [94, -160], [80, 60], "scrape"),
    target("ScrapeShin", [-30, -222], [70, 60], "scrape"),
    target("Splinter", [-85, -60], [50, 36], "splinter"),
    target("Forehead", [0, 162], [120, 50], applied=("bandage_wrap", [190, 60]), anim=True),
    target("BumpCheek", [84, 74], [60, 60], "bump"),
    target("BumpArm", [120, -80], [70, 70], "bump"),
    target("KneeCut", [28, -262], [80, 56], "cut", applied=("plaster_sun", [110, 110]), anim=True),
    target("CutCheek", [-78, 48], [70, 50], "cut", pic_size=[60, 42], applied=("plaster_lake", [90, 90]), anim=True),
    target("CutBelly", [48, -140], [70, 50], "cut", pic_size=[60, 42], applied=("plaster_lake", [90, 90]), anim=True),
    obj("WoundArm", [80, 56], [-112, -72], [{"type": "BoxCollider2D", "isTrigger": True}], [
        obj("AnimationHolder", [80, 56], None, None, [
            obj("Open", None, None, [img("cut", raycastTarget=False)], stretch=True),
            obj("Stitched", None, None, [img("stitched_cut", raycastTarget=False, enabled=False)], stretch=True)]),
        obj("Indicator", [130, 130], None, [img("ring", raycastTarget=False), {"type": "Animator", "controller": "doctor_indicator"}], active=False),
        obj("ParticleHolder", [10, 10], None, [burst(14)])]),
    target("LegBone", [-38, -256], [50, 50]),
    target("UpperArm", [112, -62], [80, 70]),
    obj("DressingPlace", [170, 170], [0, -100], [{"type": "BoxCollider2D", "isTrigger": True}],
        [obj("Indicator", [200, 200], None, [img("ring", raycastTarget=False), {"type": "Animator", "controller": "doctor_indicator"}], active=False)]),
]
targets.append(throat.mouth_target(globals()))
targets.append(potion.drink_place(H, target))
patient = obj("Patient", [480, 680], [0, 10], [{"type": "Animator", "controller": "doctor_patient"}], [
    obj("Body", None, None, [img("boy", raycastTarget=False)], stretch=True),
    obj("MoodIdle", None, None, [img("mood_idle", raycastTarget=False)], stretch=True, active=False),
    obj("MoodSad", None, None, [img("mood_sad", raycastTarget=False)], stretch=True),
    obj("MoodHappy", None, None, [img("mood_happy", raycastTarget=False)], stretch=True, active=False),
    obj("Shirt", None, None, [img("shirt", raycastTarget=False)], stretch=True, active=False),
    obj("Targets", None, None, None, targets, stretch=True),
])
# ------------------------------------------------------------------ items
TP = GAME + "/TutorialPanel"
def item(name, sprite, pos, tray, hold, extra_comps=None):
    h = {"type": "HoldItemOverItem", "anim": ".", "tutorialObjectHolder": TP,
         "tutorialImageHolder": TP + "/Picture", "thisItemTutorialImage": A + sprite + ".png",
         "tutorialCheckImageObjectHolder": TP + "/Check", "buttonsHolder": GAME + "/TopButtons",
         "finishedUsingItemMarkHolder": f"{GAME}/Trays/{tray}/Marks/{name}Mark",
         "itemAnimatedWhenOverItem": True, "animationName": name + "Working", "playFinishedItemUsingParticle": True}
    h.update(hold)
    comps = [img(sprite), {"type": "CanvasGroup"}, {"type": "BoxCollider2D", "isTrigger": True, "size": [90, 90]},
             {"type": "Animator", "controller": "doctor_item_" + name.lower()},
             {"type": "ItemDragScript", "draggingSpeed": 14, "offsetVector": [0, 70, 0], "scaleWhenGrabbed": True,
              "scaleVector": [1.15, 1.15, 1], "returnToStartPosition": True}, h] + (extra_comps or [])
    return obj(name, [150, 150], pos, comps, [obj("ParticleHolder", [10, 10], None, [burst(10, "#B6E2F2FF")])])
# The plaster strip: dragged onto a cut, it settles there and is pressed on by three taps.
# The blood-pressure cuff: settled on the upper arm, three squeezes; the monitor rolls
# its numbers from the first squeeze and keeps the last ones.
def cuff_item(pos):
    t = {"type": "TapingItem", "anim": ".", "tutorialObjectHolder": TP, "tutorialImageHolder": TP + "/Picture",
         "thisItemTutorialImage": A + "cuff.png", "tutorialCheckImageObjectHolder": TP + "/Check",
         "buttonsHolder": GAME + "/TopButtons", "finishedUsingItemMarkHolder": GAME + "/Trays/Tray0/Marks/CuffMark",
         "allTargetItems": [P + "UpperArm"], "allIndicatorImagesObjectHolders": inds(["UpperArm"]),
         "tapsNeeded": 3, "itemAnimatedWhenOverItem": True, "animationName": "CuffTap", "playFinishedItemUsingParticle": True,
         "itemSound": "PressurePumpSound", "tappingAnimationHolder": "./TapHint"}
    comps = [img("cuff"), {"type": "CanvasGroup"}, {"type": "BoxCollider2D", "isTrigger": True, "size": [90, 90]},
             {"type": "Animator", "controller": "doctor_item_cuff"},
             {"type": "ItemDragScript", "draggingSpeed": 14, "offsetVector": [0, 70, 0], "scaleWhenGrabbed": True,
              "scaleVector": [1.15, 1.15, 1], "returnToStartPosition": True}, t,
             {"type": "BloodPressureGenerator", "bloodPressureText": GAME + "/Monitor/Readout"}]
    return obj("Cuff", [130, 130], pos, comps, [
        obj("ParticleHolder", [10, 10], None, [burst(10, "#B6E2F2FF")]),
        obj("TapHint", [150, 150], None, [img("ring", raycastTarget=False), {"type": "Animator", "controller": "doctor_indicator"}], active=False)])
def tape_item(pos):
    t = {"type": "TapingItem", "anim": ".", "tutorialObjectHolder": TP, "tutorialImageHolder": TP + "/Picture",
         "thisItemTutorialImage": A + "plaster_lake.png", "tutorialCheckImageObjectHolder": TP + "/Check",
         "buttonsHolder": GAME + "/TopButtons", "finishedUsingItemMarkHolder": GAME + "/Trays/Tray1/Marks/TapeMark",
         "allTargetItems": [P + "CutCheek", P + "CutBelly"], "allIndicatorImagesObjectHolders": inds(["CutCheek", "CutBelly"]),
         "targetItemsCountMin": 2, "targetItemsCountMax": 2, "tapsNeeded": 3, "itemAnimatedWhenOverItem": True,
         "animationName": "TapeTap", "playFinishedItemUsingParticle": True, "ObjectAnimateWhenTargetReached": True,
         "thisItemMakesCharacterSad": True, "itemSound": "BandageSound", "tappingAnimationHolder": "./TapHint"}
    comps = [img("plaster_lake"), {"type": "CanvasGroup"}, {"type": "BoxCollider2D", "isTrigger": True, "size": [90, 90]},
             {"type": "Animator", "controller": "doctor_item_tape"},
             {"type": "ItemDragScript", "draggingSpeed": 14, "offsetVector": [0, 70, 0], "scaleWhenGrabbed": True,
              "scaleVector": [1.15, 1.15, 1], "returnToStartPosition": True}, t]
    return obj("Tape", [130, 130], pos, comps, [
        obj("ParticleHolder", [10, 10], None, [burst(10, "#B6E2F2FF")]),
        obj("TapHint", [150, 150], None, [img("ring", raycastTarget=False), {"type": "Animator", "controller": "doctor_indicator"}], active=False)])
def inds(names): return [P + n + "/Indicator" for n in names]
tray0 = [
    item("Thermometer", "thermometer", [-315, 0], "Tray0", {
        "allTargetItems": [P + "Mouth"], "allIndicatorImagesObjectHolders": inds(["Mouth"]),
        "justDragToAppropriatePlace": True, "opensPopup": True, "itemPopup": "Canvas/IngamePopups/ThermometersPopup",
        "needSpriteSetAndAnimationPlay": True, "needsToShowClockAnimation": True, "hideTargetGraphics": True,
        "soundNeedsToPlayWhenOnTarget": True, "soundName": "ThermometerSound", "itemAnimatedWhenOverItem": False}),
    item("Stethoscope", "stethoscope", [-189, 0], "Tray0", {
        "allTargetItems": [P + "Chest"], "allIndicatorImagesObjectHolders": inds(["Chest"]), "progressTime": 2.5,
        "soundNeedsToPlayWhenOnTarget": True, "soundName": "StetoscopeSound"}),
    item("Tweezers", "tweezers", [-63, 0], "Tray0", {
        "allTargetItems": [P + "Splinter"], "allIndicatorImagesObjectHolders": inds(["Splinter"]), "progressTime": 1.0,
        "hideTargetGraphics": True, "thisItemMakesCharacterSad": True}),
    item("Needle", "needle", [63, 0], "Tray0", {
        "allTargetItems": [P + "WoundArm"], "allIndicatorImagesObjectHolders": inds(["WoundArm"]),
        "justDragToAppropriatePlace": True, "justOpensPopup": True, "opensPanel": True,
        "itemPanel": "Canvas/IngamePopups/SewingWound", "thisItemOpensMiniGame": True,
        "itemAnimatedWhenOverItem": False, "playFinishedItemUsingParticle": True, "thisItemMakesCharacterSad": True}),
    cuff_item([189, 0]),
    item("Spray", "spray", [315, 0], "Tray0", {
        "allTargetItems": [P + n for n in ("ScrapeElbow", "ScrapeHand", "ScrapeShin")],
        "allIndicatorImagesObjectHolders": inds(["ScrapeElbow", "ScrapeHand", "ScrapeShin"]),
        "allFadeoutImages": [P + n + "/AnimationHolder" for n in ("ScrapeElbow", "ScrapeHand", "ScrapeShin")],
        "targetItemsCountMin": 2, "targetItemsCountMax": 3, "progressTime": 1.5, "fadeout": True,
        "thisItemMakesCharacterSad": True, "soundNeedsToPlayWhenOnTarget": True, "soundName": "SpraySound",
        "itemParticlePlayWhenOverItem": True}),
]
tray0.append(throat.torch_item(globals(), [0, 0]))
TRAY0_X = throat.spread(tray0)
tray1 = [
    item("Cream", "cream", [-315, 0], "Tray1", {
        "allTargetItems": [P + "BumpCheek", P + "BumpArm"], "allIndicatorImagesObjectHolders": inds(["BumpCheek", "BumpArm"]),
        "allFadeoutImages": [P + "BumpCheek/AnimationHolder", P + "BumpArm/AnimationHolder"],
        "targetItemsCountMin": 2, "targetItemsCountMax": 2, "progressTime": 1.0, "rub": True, "fadeout": True,
        "soundNeedsToPlayWhenOnTarget": True, "soundName": "CremeSound"}),
    item("Bandage", "bandage", [-189, 0], "Tray1", {
        "allTargetItems": [P + "Forehead"], "allIndicatorImagesObjectHolders": inds(["Forehead"]),
        "justDragToAppropriatePlace": True, "needSpriteSetAndAnimationPlay": True,
        "spriteThatNeedsToBeSet": A + "bandage_wrap.png", "itemAnimatedWhenOverItem": False,
        "soundNeedsToPlayWhenOnTarget": True, "soundName": "BandageSound"}),
    tape_item([-63, 0]),
    item("XRay", "xray", [63, 0], "Tray1", {
        "allTargetItems": [P + "LegBone"], "allIndicatorImagesObjectHolders": inds(["LegBone"]),
        "justDragToAppropriatePlace": True, "justOpensPopup": True, "opensPanel": True,
        "itemPanel": "Canvas/IngamePopups/BonePuzzle", "thisItemOpensMiniGame": True,
        "itemAnimatedWhenOverItem": False, "playFinishedItemUsingParticle": False}),
    item("Plasters", "plaster_box", [189, 0], "Tray1", {
        "allTargetItems": [P + "KneeCut"], "allIndicatorImagesObjectHolders": inds(["KneeCut"]),
        "justDragToAppropriatePlace": True, "opensPopup": True, "itemPopup": "Canvas/IngamePopups/PlastersPopup",
        "needSpriteSetAndAnimationPlay": True, "thisItemMakesCharacterSad": True, "itemAnimatedWhenOverItem": False,
        "soundNeedsToPlayWhenOnTarget": True, "soundName": "BandageSound"}),
    item("Clothes", "clothes", [315, 0], "Tray1", {
        "allTargetItems": [P + "DressingPlace"], "allIndicatorImagesObjectHolders": [P + "DressingPlace/Indicator"],
        "justDragToAppropriatePlace": True, "itemAnimatedWhenOverItem": False},
        [{"type": "DressingItem", "characterAnimator": GAME + "/Patient",
          "lastTwoItems": [GAME + "/Trays/Tray1/Items/Cream", GAME + "/Trays/Tray1/Items/Plasters"]}]),
]
throat.make_xray_window(globals(), tray1[3])
tray1.append(potion.flask_item(H, item, A + "magic_flask.png"))
tray1_mark_xs = potion.layout_tray1(tray1)
throat.fit_xray_window(tray1[3], potion.TRAY1_ITEM_SIZE[0])
def tap_areas(items):
    """A tray's pictures are wider than its slots: each item is hit only in a see-through
    area as wide as its slot, so a tap between two items picks the nearer one."""
    xs = [it["position"][0] for it in items]
    width = min(b - a for a, b in zip(xs, xs[1:]))
    for it in items:
        picture = it["components"][0]
        assert picture["type"] == "Image", it["name"]
        picture["raycastTarget"] = False
        size = it.get("rect", {}).get("size", [150, 150])
        assert size[0] >= width, it["name"]
        it.setdefault("children", []).append(obj("TapArea", [width, size[1]], None, [{"type": "Image", "color": "#FFFFFF00"}]))
tap_areas(tray0)
tap_areas(tray1)
def marks(names, xs):
    return obj("Marks", None, None, None, [obj(n + "Mark", [64, 64], [x + 60, -60], [img("done", raycastTarget=False), {"type": "Animator", "controller": "doctor_mark"}]) for n, x in zip(names, xs)], stretch=True)
# Tray1 is active at load (Phase0 hides it in the first frame, before anything is drawn), so
# the flask's ClickItem switches its movement off before the next-phase button gives it back.
trays = obj("Trays", [760, 300], [0, -530], [{"type": "Animator", "controller": "doctor_phase"}], [
    obj("Tray0", None, None, None, [obj("Items", None, None, None, tray0, stretch=True), marks(["Thermometer", "Stethoscope", "Tweezers", "Needle", "Cuff", "Spray", "Torch"], [x - 20 for x in TRAY0_X])], stretch=True),
    obj("Tray1", None, None, None, [obj("Items", None, None, None, tray1, stretch=True), marks(["Cream", "Bandage", "Tape", "XRay", "Plasters", "Clothes", "MagicPotion"], tray1_mark_xs)], stretch=True),
])
# ------------------------------------------------------------------ top of the screen
tutorial = obj("TutorialPanel", [360, 170], [0, 590], [img("panel", raycastTarget=False)], [
    obj("Picture", [130, 130], [-90, 0], [img("thermometer", raycastTarget=False)]),
    obj("Check", [110, 110], [90, 0], None, [obj("Icon", [110, 110], None, [img("check", raycastTarget=False), {"type": "Animator", "controller": "doctor_check"}])]),
], active=False)
top = obj("TopButtons", None, None, None, [
    button("ButtonHome", "home", [110, 110], [-330, 625], [call("Canvas", "MenuManager", "ActionHomeClick"),
        call("Canvas", "MenuManager", "LoadSceneAndShowTransitionScreen", "MainScene")]),
    obj("Settings", [110, 110], [330, 625], None, [
        obj("Panel", [120, 280], [0, -150], [img("settings_panel"), {"type": "Animator", "controller": "doctor_settings"}], [
            button("ButtonSound", "sound_on", [100, 100], [0, 40], [call("DoctorSoundManager", "DoctorSoundManager", "ToggleSound")]),
            button("ButtonClose", "close", [90, 90], [0, -70], [call(LM, LM, "CloseSettings")]),
        ]),
        button("ButtonSettings", "settings", [110, 110], None, [call(LM, LM, "OpenSettings")]),
    ]),
], stretch=True)
game = obj("Game", None, None, None, [
    obj("Office", None, None, [img("office", raycastTarget=False)], stretch=True),
    patient,
    trays,
    top, tutorial,
    obj("Clock", [140, 140], [250, 250], None, [obj("Face", [140, 140], None, [img("clock", raycastTarget=False), {"type": "Animator", "controller": "doctor_clock"}])], active=False),
    obj("Monitor", [150, 170], [-270, 250], [{"type": "Image", "color": "#2E3A45FF"}], [
        obj("Readout", [130, 150], None, [{"type": "Text", "text": "---\n---\n---", "fontSize": 36, "alignment": "MiddleCenter", "color": "#8FE3A0FF"}])]),
    button("NextPhaseButton", "next", [180, 180], [270, -250], [call(LM, LM, "NextPhaseClicked"), call(LM, LM, "ActivateInnerItemsMovement")], active=False),
    obj("CameraButton", [200, 200], [270, -250], [img("camera"), {"type": "Button", "onClick": [call(LM, LM, "FinishPhotoClicked")]}, {"type": "Animator", "controller": "doctor_button"}], active=False),
    obj("SuccessParticles", [10, 10], [0, 100], [dict(burst(40), shapeRadius=120, startSpeed=[200, 420], startSize=[20, 36])]),
], stretch=True)
# ------------------------------------------------------------------ in-game popups
def popup(name, title_sprites, item_path, wait, locked_index):
    choices = []
    for i, (sprite) in enumerate(title_sprites):
        ch = [obj("Picture", [130, 130], None, [img(sprite, raycastTarget=False)]),
              obj("PlasterBGWatchVideo", [90, 82], [50, 55], [img("video", raycastTarget=False)])]
        comps = [img("choice"), {"type": "Button", "onClick": [call(".", "PopupItem", "PopupItemClicked")]},
                 {"type": "PopupItem", "itemForThisPopup": item_path, "popupItemSprite": A + sprite + ".png",
                  "needsWaitTime": wait, "timeWait": 1.5, "locked": i == locked_index, "popup": "Canvas/IngamePopups/" + name}]
        choices.append(obj(f"Choice{i}", [170, 170], [(i - 1) * 190, -20], comps, ch))
    body = obj("Body", [640, 420], [0, -40], [img("popup")], [
        obj("Choices", None, None, None, choices, stretch=True),
        button("ButtonExit", "close", [100, 100], [290, 190], [call("Canvas", "MenuManager", "ClosePopUpMenu", {"object": "Canvas/IngamePopups/" + name})]),
    ])
    return obj(name, None, None, [{"type": "Menu"}, {"type": "Animator", "controller": "PopUp"}], [
        obj("BG", None, None, [{"type": "Image", "color": "#4A2E2A99"}], stretch=True),
        obj("AnimationHolder", None, None, [{"type": "CanvasGroup", "alpha": 0}], [body], stretch=True),
    ], stretch=True, active=False)
# The stitching game's panel: three stitches across the wound, each from its start
# point (ColliderK1) to its end point (ColliderK2); the thread shows as a line.
SW_ = "Canvas/IngamePopups/SewingWound"
SB = SW_ + "/AnimationHolder/Body"
def thread(k, x):
    dot = lambda n, y: obj(n, [60, 60], [x, y], [img("stitch_dot", raycastTarget=False), {"type": "BoxCollider2D", "isTrigger": True, "size": [56, 56]}])
    return obj(f"Thread{k}", None, None, [{"type": "Animator", "controller": "doctor_sew_thread"}], [
        dot(f"Collider{k}1", 75),
        obj("Stitch", [12, 150], [x, 0], [{"type": "Image", "color": "#5A3A2EFF", "raycastTarget": False}], active=False),
        dot(f"Collider{k}2", -75)], stretch=True)
sew = obj("SewingWound", None, None, [{"type": "Menu"}, {"type": "Animator", "controller": "PopUp"},
        {"type": "NeedleControls", "needleMovementSpeed": 20, "threads": [f"{SB}/WoundGroup/Thread{k}" for k in (1, 2, 3)],
         "needle": SB + "/Needle", "needleStartPosition": [0, -220, 0], "woundAnimationHolder": SB + "/WoundGroup/Wound",
         "closeButtonFinishedAnimationHolder": SB + "/ButtonDone", "needleItem": GAME + "/Trays/Tray0/Items/Needle"},
        {"type": "ItemGame"}], [
    obj("BG", None, None, [{"type": "Image", "color": "#4A2E2A99"}], stretch=True),
    obj("AnimationHolder", None, None, [{"type": "CanvasGroup", "alpha": 0}], [
        obj("Body", [640, 640], [0, -40], [img("popup")], [
            obj("WoundGroup", [420, 300], [0, 40], None, [
                obj("Wound", [340, 210], None, [img("big_wound", raycastTarget=False), {"type": "Animator", "controller": "doctor_sew_wound"}]),
                thread(1, -115), thread(2, 0), thread(3, 115)]),
            button("ButtonExit", "close", [100, 100], [290, 290], [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", {"object": SW_})]),
            obj("ButtonDone", [150, 150], [200, -220], [img("go"), {"type": "Button", "onClick": [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", {"object": SW_})]},
                {"type": "Animator", "controller": "doctor_button"}], active=False),
            obj("Needle", [120, 120], [0, -220], [img("needle"), {"type": "BoxCollider2D", "isTrigger": True, "size": [36, 36]}, {"type": "NeedleScript"}]),
            # The needle to the start of the first stitch not yet made.
            hints.hint(globals(), [(SB + "/Needle", f"{SB}/WoundGroup/Thread{k}/Collider{k}1") for k in (1, 2, 3)], [SB + "/Needle"],
                       [f"{SB}/WoundGroup/Thread{k}/Stitch" for k in (1, 2, 3)]),
        ])], stretch=True),
], stretch=True, active=False)
# The bone puzzle: three bone pieces dragged onto their places on the x-ray picture.
BP = "Canvas/IngamePopups/BonePuzzle"
BB = BP + "/AnimationHolder/Body/Board"
BONES = [("bone_long", [200, 60]), ("bone_short", [130, 56]), ("bone_small", [90, 50])]
def slot(k, y):
    sprite, size = BONES[k]
    return obj(f"Slot{k}", size, [0, y], [img(sprite, color="#FFFFFF55", raycastTarget=False),
        {"type": "BoxCollider2D", "isTrigger": True, "size": [size[0] * 0.4, size[1] * 0.6]},
        {"type": "BonePartScript", "boneIndex": k, "part": False}, {"type": "Animator", "controller": "doctor_bone_slot"}],
        [obj("Bone", None, None, [img(sprite, raycastTarget=False)], stretch=True, active=False)])
def piece(k, pos):
    sprite, size = BONES[k]
    return obj(f"Piece{k}", size, pos, [{"type": "Image", "color": "#FFFFFF00"},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [size[0] * 0.6, size[1] * 0.8]},
        {"type": "ItemDragScript", "draggingSpeed": 14, "returnToStartPosition": False},
        {"type": "BonePartScript", "boneIndex": k, "part": True, "smallImageObject": "./Small"}],
        [obj("Small", None, None, [img(sprite, raycastTarget=False)], stretch=True)])
bones = obj("BonePuzzle", None, None, [{"type": "Menu"}, {"type": "Animator", "controller": "PopUp"},
        {"type": "BonePuzzleManager", "boneParts": [f"{BB}/Piece{k}" for k in range(3)], "bonePartsReturningSpeed": 20,
         "bonePartsDraggingSpeed": 14, "maxPoints": 3, "rendgenItem": GAME + "/Trays/Tray1/Items/XRay",
         "closeButtonFinishedAnimationHolder": BP + "/AnimationHolder/Body/ButtonDone"},
        {"type": "ItemGame"}], [
    obj("BG", None, None, [{"type": "Image", "color": "#4A2E2A99"}], stretch=True),
    obj("AnimationHolder", None, None, [{"type": "CanvasGroup", "alpha": 0}], [
        obj("Body", [640, 900], [0, -20], [img("popup")], [
            obj("Plate", [420, 480], [0, 170], [img("xray_plate", raycastTarget=False)]),
            obj("Board", None, None, None, [slot(0, 300), slot(1, 180), slot(2, 60),
                piece(1, [-170, -200]), piece(0, [120, -200]), piece(2, [0, -340])], stretch=True),
            button("ButtonExit", "close", [100, 100], [290, 420], [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", {"object": BP})]),
            obj("ButtonDone", [150, 150], [220, -340], [img("go"), {"type": "Button", "onClick": [call("Canvas", "MenuManager", "ClosePopUpFromDoctorMode", {"object": BP})]},
                {"type": "Animator", "controller": "doctor_button"}], active=False),
            # The first bone not yet in its place.
            hints.hint(globals(), [(f"{BB}/Piece{k}", f"{BB}/Slot{k}") for k in range(3)], [f"{BB}/Piece{k}" for k in range(3)],
                       [f"{BB}/Slot{k}/Bone" for k in range(3)]),
        ])], stretch=True),
], stretch=True, active=False)
ingame = obj("IngamePopups", None, None, None, [sew, bones, throat.mouth_game(globals()), potion.panel(H),
    popup("PlastersPopup", ["plaster_sun", "plaster_lake", "plaster_berry"], GAME + "/Trays/Tray1/Items/Plasters", False, 2),
    popup("ThermometersPopup", ["thermometer_meadow", "thermometer_sun", "thermometer_plum"], GAME + "/Trays/Tray0/Items/Thermometer", True, 2),
], stretch=True)
# ------------------------------------------------------------------ the patient carousel
cards = [obj("Card" + n.capitalize(), [300, 380], None, [img("card_" + n)]) for n in ("boy", "girl", "mom", "dad")]
S = "Canvas/PatientSelect"
select = obj("PatientSelect", None, None, [{"type": "Image", "color": "#4A2E2ACC"}], [
    obj("Carousel", [300, 380], [0, 120], [{"type": "Image", "color": "#FFFFFF00"}, {"type": "Mask"},
        {"type": "ScrollRect", "content": S + "/Carousel/Content", "horizontal": True, "vertical": False}], [
        obj("Content", [300, 380], None, [{"type": "GridLayoutGroup", "cellSize": [300, 380], "spacing": [40, 0], "childAlignment": "MiddleCenter"},
            {"type": "ScrollRectSnapController", "cellSizeX": 300, "cellSizeY": 380, "spacing": 40, "lerpingSpeed": 0.2,
             "focusedElementScale": 1, "unfocusedElementsScale": 0.75, "horizontalList": True,
             "backwardButton": S + "/ButtonBackward", "forwardButton": S + "/ButtonForward"}], cards),
    ]),
    button("ButtonBackward", "left", [110, 110], [-270, 120], [call(S + "/Carousel/Content", "ScrollRectSnapController", "BackwardButtonPressed")]),
    button("ButtonForward", "right", [110, 110], [270, 120], [call(S + "/Carousel/Content", "ScrollRectSnapController", "ForwardButtonPressed")]),
    obj("ButtonGo", [180, 180], [0, -230], [img("go"), {"type": "Button", "onClick": [
        call("DoctorSoundManager", "DoctorSoundManager", "PlaySound", "CharacterSelected"),
        call(S, None, "SetActive", False)]}, {"type": "Animator", "controller": "doctor_button"}]),
], stretch=True)
for c in select["children"][-1]["components"][1]["onClick"]:
    if c["component"] is None: del c["component"]
# ------------------------------------------------------------------ sounds
sounds = [("smallParticle", "SmallParticle", "sounds/doctor_small_sparkle.wav", False),
          ("bigParticle", "BigParticle", "sounds/doctor_big_sparkle.wav", False),
          ("spraySound", "SpraySound", "sounds/doctor_spray_loop.wav", True),
          ("bandageSound", "BandageSound", "sounds/doctor_bandage.wav", False),
          ("stetoscopeSound", "StetoscopeSound", "sounds/doctor_stethoscope_loop.wav", True),
          ("smallClockSound", "SmallClockSound", "sounds/doctor_clock_loop.wav", True),
          ("characterSelected", "CharacterSelected", "sounds/doctor_selected.wav", False),
          ("cameraSound", "CameraSound", "sounds/doctor_camera.wav", False),
          ("cremeTubeSound", "CremeTubeSound", "sounds/doctor_cream_loop.wav", True),
          ("thermometerSound", "ThermometerSound", "sounds/doctor_thermometer.wav", False),
          ("dressingSound", "DressingSound", "sounds/doctor_dressing.wav", False),
          ("woundStichedSound", "WoundStichedSound", "sounds/doctor_stitch.wav", False),
          ("boneMatchedSound", "BoneMatchedSound", "sounds/doctor_bone_click.wav", False),
          ("pressurePumpSound", "PressurePumpSound", "sounds/doctor_pump.wav", False)] + potion.SOUNDS
sounds += throat.SOUNDS
sm = {"type": "DoctorSoundManager", "popUpShow": "DoctorSoundManager/PopUpShow", "popUpHide": "DoctorSoundManager/PopUpHide"}
sm_children = []
for field, name, clip, loop in sounds:
    sm[field] = "DoctorSoundManager/" + name
    sm_children.append(obj(name, comps=[{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False}]))
sm_children += [obj("PopUpShow", comps=[{"type": "AudioSource", "clip": "sounds/pop.wav", "playOnAwake": False}]),
                obj("PopUpHide", comps=[{"type": "AudioSource", "clip": "sounds/click.wav", "playOnAwake": False}])]
lm = {"type": "DoctorLevelManager", "successParticleHolder": GAME + "/SuccessParticles", "phaseQuests": [7, 7],
      "phaseQuestsCompleted": [0, 0], "phaseAnimator": GAME + "/Trays", "nextPhaseButton": GAME + "/NextPhaseButton",
      "menuManager": "Canvas", "characterAnimator": GAME + "/Patient",
      "outerItems": [GAME + "/Trays/Tray0/Items/" + n for n in ("Thermometer", "Stethoscope", "Tweezers", "Needle", "Cuff", "Spray", "Torch")],
      "innerItemsHolder": GAME + "/Trays/Tray1/Items",
      "allItems": [GAME + "/Trays/Tray0/Items/" + n for n in ("Thermometer", "Stethoscope", "Tweezers", "Needle", "Cuff", "Spray", "Torch")] + [GAME + "/Trays/Tray1/Items/" + n for n in ("Cream", "Bandage", "Tape", "XRay", "Plasters", "Clothes", "MagicPotion")],
      "settingsButtonHolder": GAME + "/TopButtons/Settings", "clockAnimationHolder": GAME + "/Clock",
      "finishButton": GAME + "/CameraButton"}
scene = {"resolution": [800, 1400], "orientation": "portrait", "objects": [
    {"prefab": "GlobalVariables"}, {"prefab": "MiniGameManager"}, {"prefab": "SoundManager"}, {"prefab": "AdsManager"},
    obj("DoctorSoundManager", comps=[sm], children=sm_children),
    obj(LM, comps=[lm]),
    {"name": "Canvas", "rect": {"size": [800, 1400]}, "components": [
        {"type": "Canvas", "referenceResolution": [800, 1400], "matchWidthOrHeight": 1},
        {"type": "MenuManager", "disabledObjects": ["Canvas/IngamePopups/MouthGame", "Canvas/IngamePopups/SewingWound", "Canvas/IngamePopups/BonePuzzle", potion.PANEL, "Canvas/IngamePopups/PlastersPopup", "Canvas/IngamePopups/ThermometersPopup",
            "Canvas/PopUps/PopUpBadges", "Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"],
         "loadingAnimator": "Canvas/TransitionScreen"}],
     "children": [game, obj("TopLimit", [10, 10], [0, 540]), ingame, select, {"prefab": "PopUps", "children": [{"prefab": "PopUpBadges"}]}, {"prefab": "BlockAll"}, {"prefab": "TransitionScreen"}]},
]}
json.dump(scene, open(f"{ROOT}/scenes/Doctor.json", "w"), indent=1)
print("Doctor scene and %d controllers written" % len(anims))
