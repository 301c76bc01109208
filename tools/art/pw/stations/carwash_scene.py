"""Scene data of the car wash: the 22 vehicle prefabs (assets/prefabs/CarWashVehicleNN.json),
the tool button prefab, the animator controllers (assets/anim/carwash_*.json) and the
"CarWash" scene itself.

    python3 tools/art/pw/stations/carwash_scene.py

The vehicle prefabs take their outline, wheels and paint area from the body
generators in carwash_files.py, so the dirt always lies on the paint.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.abspath(os.path.join(HERE, "..", "..")))

from pw.stations import carwash_files as art  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
ART = "art/stations/carwash/"


def png(name):
    return ART + name + ".png"


def img(name, size, pos=(0, 0), sprite=None, raycast=False, color=None, active=True, tag=None, extra=None,
        children=None, rect=None):
    o = {"name": name, "rect": rect or {"size": list(size)}, "position": [round(pos[0], 1), round(pos[1], 1)]}
    comp = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        comp["sprite"] = png(sprite)
    if color:
        comp["color"] = color
    o["components"] = [comp] + (extra or [])
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if children:
        o["children"] = children
    return o


def node(name, pos=(0, 0), size=(10, 10), children=None, components=None, active=True, tag=None, rect=None):
    o = {"name": name, "rect": rect or {"size": list(size)}, "position": [round(pos[0], 1), round(pos[1], 1)]}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def write_json(rel, data):
    dst = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    text = json.dumps(data, indent=1) + "\n"
    old = open(dst, encoding="utf-8").read() if os.path.exists(dst) else None
    if old != text:
        with open(dst, "w", encoding="utf-8") as fh:
            fh.write(text)


# ------------------------------------------------------------------ vehicles
DIRT_AT = [(0.14, 0.55), (0.34, 0.3), (0.52, 0.7), (0.7, 0.35), (0.88, 0.62)]
STAIN_AT = [(0.24, 0.8), (0.44, 0.45), (0.62, 0.22), (0.8, 0.78), (0.06, 0.3)]
WAX_AT = [(0.2, 0.3), (0.4, 0.7), (0.58, 0.4), (0.76, 0.6), (0.92, 0.3)]
BUBBLE_AT = [(u, v) for v in (0.25, 0.75) for u in (0.08, 0.3, 0.52, 0.74, 0.94)]
BRANCH_AT = [(0.1, 0.1), (0.3, 0.04), (0.5, 0.1), (0.7, 0.04), (0.9, 0.1)]


def vehicle_prefab(i):
    doc, wheels, box, cap = art.vehicle(i)
    W, H = doc.w, doc.h
    n_wheels = art.VEHICLES and [2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3, 3, 2, 2, 2, 0, 2, 2, 2, 3, 0, 0][i]
    assert len(wheels) == n_wheels, (i, len(wheels), n_wheels)

    # The vehicle stands on its lowest point: the root sits there and the
    # drawing is lifted above it.
    lowest = max([y + r for (x, y, r) in wheels]) if wheels else H * 0.9
    lift = lowest - H / 2

    def loc(x, y):
        return (x - W / 2, H / 2 - y + lift)

    def in_box(u, v):
        x0, y0, x1, y1 = box
        return loc(x0 + (x1 - x0) * u, y0 + (y1 - y0) * v)

    bw, bh = box[2] - box[0], box[3] - box[1]
    ds = max(0.5, min(1.0, bw / 520, bh / 90))
    dirt = [img("Dirt%d" % (k + 1), (int(120 * ds), int(90 * ds)), in_box(*DIRT_AT[k]), "dirt%d" % (k + 1), raycast=False)
            for k in range(5)]
    stains = [img("stain%d" % (k + 1), (int(64 * ds), int(56 * ds)), in_box(*STAIN_AT[k]), "stain%d" % (k + 1))
              for k in range(5)]
    # Wax starts unseen; the cloth and the polisher find the spots by a ray at the finger.
    wax = [img("Wax%d" % (k + 1), (int(90 * ds), int(60 * ds)), in_box(*WAX_AT[k]), "wax", raycast=True,
               color="#ffffff00") for k in range(5)]
    mask = node("Mask", size=(W, H), children=[
        node("Dirt", size=(W, H), children=dirt),
        node("Stains", size=(W, H), children=stains),
        node("Wax", size=(W, H), children=wax),
        img("FuelTank", (44, 44), loc(*cap), "fuel_cap"),
    ])
    water = node("MaskWater", (0, lift), size=(W, H), components=[{"type": "RectMask2D"}], children=[
        img("Water", (600, 180), (0, 350), "water_sheet", color="#ffffff00",
            rect={"size": [600, 180], "pivot": [0.5, 1]})])
    bubbles = []
    for (u, v) in BUBBLE_AT:
        bubbles.append(img("BP", (96, 96), in_box(u, v), "foam", tag="ANCHOR", extra=[
            {"type": "CircleCollider2D", "radius": 45, "isTrigger": True},
            {"type": "Animator", "controller": "carwash_bubble"}]))
        bubbles[-1]["components"][0]["enabled"] = False
    # Running from the start with emission off: a polished spot only switches it on.
    sparkles = [node("sp%d" % (k + 1), in_box(*WAX_AT[k]), components=[{
        "type": "ParticleSystem", "texture": png("sparkle"), "playOnAwake": True, "looping": True,
        "emissionEnabled": False, "rateOverTime": 5, "startLifetime": [0.5, 0.9], "startSpeed": [0, 12],
        "startSize": [18, 34], "rotationSpeed": [-90, 90], "shape": "Circle", "shapeRadius": int(30 * ds),
        "maxParticles": 12,
        "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.3, "color": "#ffffffff"},
                              {"time": 1, "color": "#ffffff00"}]}]) for k in range(5)]
    top = box[1]
    # Each branch is a trigger the shears meet: a box at its middle, small enough that a
    # cut (which leaves the shears beside the branch) does not touch the next one.
    branches = [img("branch%d" % (k + 1), (120, 70), loc(box[0] + bw * BRANCH_AT[k][0], max(10, top - 30 - 40 * BRANCH_AT[k][1])),
                    "branch", extra=[{"type": "BoxCollider2D", "isTrigger": True, "size": [60, 36]}, {"type": "Branch"}])
                for k in range(5)]
    # Five clusters, one per blower slot: with "Leaves2" there, a "Leaves0" would never be blown.
    leaves = []
    for k in range(1, 6):
        x, y = in_box(0.1 + 0.2 * (k - 1), 0.1)
        leaves.append(node("Leaves%d" % k, (x, y), components=[{
            "type": "ParticleSystem", "texture": png("leaf"), "playOnAwake": False, "looping": False,
            "duration": 1, "startLifetime": 100000, "startSpeed": [20, 60], "startSize": [26, 36],
            "startRotation": [0, 360], "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}],
            "shape": "Circle", "shapeRadius": 30, "maxParticles": 10}]))
    wheel_objs = []
    for k, (x, y, r) in enumerate(wheels):
        d = 2 * r
        wheel_objs.append(node("Wheel%d" % (k + 1), loc(x, y), (d, d), children=[
            node("AnimationHolder", rect={"stretch": True}, children=[
                img("FlatTire", (d * 1.1, d * 0.42), (0, -r * 0.86), "flat_tire"),
                node("Mask", rect={"stretch": True}, children=[
                    img("Wheel", (d, d), (0, -r * 0.12), "wheel", children=[
                        img("WheelDirt%02d" % (k + 1), (d, d), (0, 0), "wheel_dirt", raycast=True)])]),
            ]),
            img("Valwe", (12, 16), (r * 0.45, r * 0.45), "valve"),
            node("psDirt", components=[{"type": "ParticleSystem", "playOnAwake": False, "startColor": "#8b583aff",
                                        "startSize": [8, 14], "startSpeed": [80, 160], "gravityModifier": 1,
                                        "rateOverTime": 30, "startLifetime": 0.6}]),
        ]))
    children = [
        img("Body", (W, H), (0, lift), "vehicle_%02d" % i),
        node("Leaves", size=(W, H), children=leaves),
        node("Branches", size=(W, H), children=branches),
        mask,
    ] + wheel_objs + [
        water,
        node("Bubbles", size=(W, H), children=bubbles),
        node("Sparkles", size=(W, H), children=sparkles),
    ]
    ctrl = "carwash_vehicle%d" % n_wheels
    return {"name": "CarWashVehicle%02d" % i, "rect": {"size": [W, H]},
            "components": [{"type": "Animator", "controller": ctrl}], "children": children}


# -------------------------------------------------------------- controllers
def curve(prop, keys, path=None, constant=False):
    c = {"property": prop, "keys": keys}
    if path:
        c["path"] = path
    if constant:
        c["interpolation"] = "constant"
    return c


def controllers():
    out = {}
    for n in (0, 2, 3):
        spin = [curve("rotation.z", [[0, 0], [0.6, -360]], "Wheel%d/AnimationHolder/Mask/Wheel" % (k + 1)) for k in range(n)]
        out["carwash_vehicle%d" % n] = {
            "parameters": [{"name": "bDrive", "type": "bool"}, {"name": "Counter", "type": "int"}],
            "default": "Idle",
            "states": [
                {"name": "Idle", "length": 1, "loop": True, "curves": [curve("scale.y", [[0, 1]], "Body")]},
                {"name": "Drive", "length": 0.6, "loop": True,
                 "curves": spin + [curve("scale.y", [[0, 1], [0.15, 0.985], [0.3, 1], [0.45, 0.985], [0.6, 1]], "Body")]},
            ],
            "transitions": [
                {"from": "Idle", "to": "Drive", "conditions": [{"param": "bDrive", "value": True}]},
                {"from": "Drive", "to": "Idle", "conditions": [{"param": "bDrive", "value": False}]},
            ]}
    out["carwash_bubble"] = {
        "parameters": [{"name": "activate", "type": "trigger"}, {"name": "show", "type": "trigger"},
                       {"name": "disable", "type": "trigger"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Armed", "length": 1, "loop": True, "curves": [curve("scale.x", [[0, 1]]), curve("scale.y", [[0, 1]])]},
            {"name": "Shown", "length": 0.35,
             "curves": [curve("scale.x", [[0, 0.3], [0.2, 1.15], [0.35, 1]]), curve("scale.y", [[0, 0.3], [0.2, 1.15], [0.35, 1]])]},
            {"name": "Gone", "length": 0.25,
             "curves": [curve("scale.x", [[0, 1], [0.25, 0]]), curve("scale.y", [[0, 1], [0.25, 0]])]},
        ],
        "transitions": [
            {"from": "any", "to": "Armed", "conditions": [{"param": "activate"}], "toSelf": True},
            {"from": "Armed", "to": "Shown", "conditions": [{"param": "show"}]},
            {"from": "any", "to": "Gone", "conditions": [{"param": "disable"}]},
        ]}
    out["carwash_star"] = {
        "parameters": [{"name": "starAchieved", "type": "bool"}],
        "default": "Off",
        "states": [
            {"name": "Off", "length": 1, "loop": True, "curves": [curve("active", [[0, False]], "On")]},
            {"name": "On", "length": 0.3, "curves": [curve("active", [[0, True]], "On"),
                                                     curve("scale.x", [[0, 0.4], [0.18, 1.4], [0.3, 1]], "On"),
                                                     curve("scale.y", [[0, 0.4], [0.18, 1.4], [0.3, 1]], "On")]},
        ],
        "transitions": [
            {"from": "Off", "to": "On", "conditions": [{"param": "starAchieved", "value": True}]},
            {"from": "On", "to": "Off", "conditions": [{"param": "starAchieved", "value": False}]},
        ]}
    pulse = [[0, 1], [0.25, 1.15], [0.5, 1], [0.75, 1.15], [1, 1]]
    out["carwash_toolbutton"] = {
        "parameters": [{"name": "bPointerIn", "type": "bool"}, {"name": "Highlighted", "type": "trigger"},
                       {"name": "ActionComplete", "type": "trigger"}, {"name": "Glow", "type": "trigger"}],
        "default": "Normal",
        "states": [
            {"name": "Normal", "length": 1, "loop": True,
             "curves": [curve("scale.x", [[0, 1]]), curve("scale.y", [[0, 1]]), curve("active", [[0, False]], "Glow")]},
            {"name": "Pressed", "length": 1, "loop": True, "curves": [curve("scale.x", [[0, 0.9]]), curve("scale.y", [[0, 0.9]])]},
            {"name": "Glowing", "length": 1,
             "curves": [curve("scale.x", pulse), curve("scale.y", pulse), curve("active", [[0, True], [1, False]], "Glow", True)]},
            {"name": "Complete", "length": 0.4,
             "curves": [curve("scale.x", [[0, 1], [0.2, 1.2], [0.4, 1]]), curve("scale.y", [[0, 1], [0.2, 1.2], [0.4, 1]]),
                        curve("active", [[0, False]], "Glow")]},
        ],
        "transitions": [
            {"from": "any", "to": "Glowing", "conditions": [{"param": "Glow"}]},
            {"from": "any", "to": "Complete", "conditions": [{"param": "ActionComplete"}]},
            {"from": "Glowing", "to": "Normal", "exitTime": 1},
            {"from": "Complete", "to": "Normal", "exitTime": 1},
            {"from": "Normal", "to": "Pressed", "conditions": [{"param": "bPointerIn", "value": True}]},
            {"from": "Pressed", "to": "Normal", "conditions": [{"param": "bPointerIn", "value": False}]},
        ]}
    for name, jet in (("carwash_nozzle", "splash/Jet"), ("carwash_gun", "Jet")):
        out[name] = {
            "parameters": [{"name": "clean", "type": "bool"}],
            "default": "Idle",
            "states": [
                {"name": "Idle", "length": 1, "loop": True, "curves": [curve("active", [[0, False]], jet)]},
                {"name": "Spray", "length": 0.2, "loop": True,
                 "curves": [curve("active", [[0, True]], jet), curve("scale.x", [[0, 1], [0.1, 1.08], [0.2, 1]], jet)]},
            ],
            "transitions": [
                {"from": "Idle", "to": "Spray", "conditions": [{"param": "clean", "value": True}]},
                {"from": "Spray", "to": "Idle", "conditions": [{"param": "clean", "value": False}]},
            ]}
    out["carwash_sponge"] = {
        "parameters": [{"name": "clean", "type": "bool"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "curves": [curve("scale.y", [[0, 1]], "Art")]},
            {"name": "Scrub", "length": 0.3, "loop": True, "curves": [curve("scale.y", [[0, 1], [0.15, 0.85], [0.3, 1]], "Art")]},
        ],
        "transitions": [
            {"from": "Idle", "to": "Scrub", "conditions": [{"param": "clean", "value": True}]},
            {"from": "Scrub", "to": "Idle", "conditions": [{"param": "clean", "value": False}]},
        ]}
    rub = [[0, 0], [0.15, 8], [0.3, 0]]
    for name, param, state, curves in (
            ("carwash_cloth", "clean", "Rub", [curve("rotation.z", [[0, 0], [0.15, -10], [0.3, 0]], "Art"),
                                               curve("scale.x", [[0, 1], [0.15, 0.92], [0.3, 1]], "Art")]),
            ("carwash_polisher", "bPolish", "Polish", [curve("rotation.z", [[0, 0], [0.3, -360]], "Art/Pad"),
                                                       curve("position.y", [[0, 0], [0.075, 2], [0.15, 0], [0.225, 2], [0.3, 0]], "Art")]),
            ("carwash_wheelbrush", "clean", "Scrub", [curve("position.x", rub, "Art"),
                                                      curve("rotation.z", [[0, 0], [0.15, 6], [0.3, 0]], "Art")])):
        out[name] = {
            "parameters": [{"name": param, "type": "bool"}],
            "default": "Idle",
            "states": [
                {"name": "Idle", "length": 1, "loop": True, "curves": [curve("rotation.z", [[0, 0]], "Art")]},
                {"name": state, "length": 0.3, "loop": True, "curves": curves},
            ],
            "transitions": [
                {"from": "Idle", "to": state, "conditions": [{"param": param, "value": True}]},
                {"from": state, "to": "Idle", "conditions": [{"param": param, "value": False}]},
            ]}
    out["carwash_shears"] = {
        "parameters": [{"name": "Cut", "type": "trigger"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "curves": [curve("rotation.z", [[0, 0]], "Art/Blade")]},
            {"name": "Cut", "length": 0.4, "curves": [curve("rotation.z", [[0, 0], [0.15, -28], [0.4, 0]], "Art/Blade")]},
        ],
        "transitions": [
            {"from": "any", "to": "Cut", "conditions": [{"param": "Cut"}]},
            {"from": "Cut", "to": "Idle", "exitTime": 1},
        ]}
    out["carwash_pump"] = {
        "parameters": [{"name": "active", "type": "bool"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "curves": [curve("scale.y", [[0, 1]], "Art")]},
            {"name": "Pump", "length": 0.83, "loop": True,
             "curves": [curve("scale.y", [[0, 1], [0.23, 0.88], [0.5, 1], [0.83, 1]], "Art")]},
        ],
        "transitions": [
            {"from": "Idle", "to": "Pump", "conditions": [{"param": "active", "value": True}]},
            {"from": "Pump", "to": "Idle", "conditions": [{"param": "active", "value": False}]},
        ]}
    out["carwash_brush"] = {
        "parameters": [{"name": "bClean", "type": "bool"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "curves": [curve("position.x", [[0, -800]])]},
            {"name": "Clean", "length": 12,
             "curves": [curve("position.x", [[0, -800], [3, -800], [11, 800]]),
                        curve("scale.x", [[i * 0.25, 1 if i % 2 == 0 else 0.8] for i in range(49)], "rod2")]},
        ],
        "transitions": [
            {"from": "Idle", "to": "Clean", "conditions": [{"param": "bClean", "value": True}]},
            {"from": "Clean", "to": "Idle", "conditions": [{"param": "bClean", "value": False}]},
        ]}
    out["carwash_hand"] = {
        "parameters": [{"name": n, "type": "trigger"} for n in ("moveStart", "move", "moveEnd", "Hide")],
        "default": "Hidden",
        "states": [
            {"name": "Hidden", "length": 1, "loop": True, "curves": [curve("active", [[0, False]], "Hand")]},
            {"name": "Shown", "length": 0.3, "curves": [curve("active", [[0, True]], "Hand"),
                                                        curve("scale.x", [[0, 0.5], [0.3, 1]], "Hand"),
                                                        curve("scale.y", [[0, 0.5], [0.3, 1]], "Hand")]},
            {"name": "Press", "length": 0.3, "curves": [curve("active", [[0, True]], "Hand"),
                                                        curve("scale.x", [[0, 1], [0.3, 0.85]], "Hand"),
                                                        curve("scale.y", [[0, 1], [0.3, 0.85]], "Hand")]},
            {"name": "Lift", "length": 0.3, "curves": [curve("active", [[0, True], [0.3, False]], "Hand", True)]},
        ],
        "transitions": [
            {"from": "any", "to": "Shown", "conditions": [{"param": "moveStart"}]},
            {"from": "any", "to": "Press", "conditions": [{"param": "move"}]},
            {"from": "any", "to": "Lift", "conditions": [{"param": "moveEnd"}]},
            {"from": "any", "to": "Hidden", "conditions": [{"param": "Hide"}]},
            {"from": "Lift", "to": "Hidden", "exitTime": 1},
        ]}
    return out


# -------------------------------------------------------------- tool button
def tool_button_prefab():
    stars = []
    for k in range(5):
        x = (k - 2) * 24
        y = 60 + (8 if k in (1, 3) else 0) + (12 if k == 2 else 0)
        on = [{"name": "On", "rect": {"stretch": True}, "active": False,
               "components": [{"type": "Image", "sprite": "art/ui/star_full.png", "raycastTarget": False}]}]
        if k == 4:
            on[0]["children"] = [img("Done", (40, 40), (-6, -98), "done")]
        stars.append({"name": "Star%d" % (k + 1), "rect": {"size": [30, 30]}, "position": [x, y],
                      "components": [{"type": "Image", "sprite": "art/ui/star_empty.png", "raycastTarget": False},
                                     {"type": "Animator", "controller": "carwash_star"}],
                      "children": on})
    return {
        "name": "CarWashToolButton", "rect": {"size": [120, 120]},
        "components": [{"type": "Image", "sprite": png("tool_button")}, {"type": "Button"},
                       {"type": "Animator", "controller": "carwash_toolbutton"}, {"type": "ButtonSelectTool"}],
        "children": [
            img("Glow", (150, 150), (0, 0), "glow", active=False),
            img("Icon", (84, 84), (0, 4), "icon_hose"),
            {"name": "HolderStars", "rect": {"size": [140, 40]}, "position": [0, 0], "children": stars},
        ]}


# -------------------------------------------------------------------- scene
JOB_BUTTONS = [
    ("btnCleanLeaves", "CleanLeaves", "leaves"), ("btnCutBranches", "CutBranches", "shears"),
    ("btnCleanDirt", "CleanDirt", "hose"), ("btnCleanStains", "CleanStains", "gun"),
    ("btnWheelBrush", "WheelBrush", "wheelbrush"), ("btnBubbles", "Bubbles", "sponge"),
    ("btnRotatingBrush", "ClearBubbles", "rotbrush"), ("btnWaxCar", "WaxCar", "cloth"),
    ("btnPolishCar", "PolishCar", "polisher"), ("btnInflateTires", "InflateTyres", "pump"), ("btnFuel", "Fuel", "fuel"),
]

LM = "CarWashLevelManager"
SOURCES = [
    ("ButtonClick", "click", False, 1, 1), ("PopUpShow", "pop", False, 1, 1), ("PopUpHide", "whoosh", False, 1, 1),
    ("Correct", "carwash_correct", False, 1, 1), ("Error", "carwash_error", False, 1, 1),
    ("Error2", "carwash_error2", False, 1, 1), ("Fuel", "carwash_fuel", True, 0.8, 1),
    ("TirePump", "carwash_tire_pump", False, 0.9, 1), ("Sponge", "carwash_sponge", True, 0.8, 1),
    ("WaterHose", "carwash_hose", True, 0.8, 1), ("Compressor", "carwash_compressor", True, 0.7, 1),
    ("Shears", "carwash_shears", False, 1, 1), ("Leaves", "carwash_leaves", False, 1, 1), ("Air", "carwash_air", True, 0.7, 1),
    ("WheelBrush", "carwash_wheel_brush", True, 0.8, 1), ("RotatingBrush", "carwash_rotating_brush", True, 0.9, 1),
    ("Coins", "carwash_coins", False, 1, 1), ("CarStart", "carwash_car_start", False, 1, 1),
    ("CarDrive2", "carwash_car_drive2", True, 0.5, 1), ("Star", "carwash_star", False, 0.9, 1),
    ("CarDrive", "carwash_car_drive", True, 0.6, 1),
]


def button(name, op, icon):
    return {"prefab": "CarWashToolButton", "name": name,
            "set": {"Icon/Image.sprite": png("icon_" + icon),
                    "Button.onClick": [{"target": LM, "component": LM, "op": op}]}}


def scene():
    sound = {"name": "CarWashSoundManager", "components": [dict(
        {"type": "CarWashSoundManager", "popUpShow": "CarWashSoundManager/PopUpShow", "popUpHide": "CarWashSoundManager/PopUpHide"},
        **{n: "CarWashSoundManager/" + n for (n, *_rest) in SOURCES if n not in ("PopUpShow", "PopUpHide")})],
        "children": [{"name": n, "components": [{"type": "AudioSource", "clip": "sounds/%s.wav" % clip, "loop": loop,
                                                  "playOnAwake": False, "volume": vol, "pitch": pitch}]}
                     for (n, clip, loop, vol, pitch) in SOURCES]}
    ui = "Canvas/Game/UI/"
    lm = {"name": LM, "components": [{
        "type": LM, "psDisableTool": "Canvas/Game/psDisableTool", "ButtonNext": ui + "btnNext", "ButtonFinish": ui + "Finish",
        "ToolsButtonsHolder1": ui + "ToolsButtons1", "ToolsButtonsHolder2": ui + "ToolsButtons2",
        "btnGasPedal": ui + "btnGasPedal", "SpeedMeter": ui + "SpeedMeter"}]}
    buttons_paths = [ui + ("ToolsButtons1/" if k < 7 else "ToolsButtons2/") + JOB_BUTTONS[k][0] for k in range(11)]
    g = "Canvas/Game/"
    mover = {"name": "MoveVehicle", "components": [
        {"type": "CarWashVehiclePicker"},
        {"type": "MoveVehicle", "NextLevelPlatform": g + "Platform", "CAR": g + "CarHolder/CAR",
         "SalonBG": g + "SalonBG", "SalonFG": g + "SalonFG", "GarargeBG": g + "GarargeBG", "GarargeBGTop": g + "GarargeBGTop",
         "GarargeBarMask": g + "GarargeBarMask", "GarargeDoor": g + "GarargeDoor",
         "VEHICLES": ["CarWashVehicle%02d" % i for i in range(22)], "SelectedVehicle": 0,
         "IndicatorArrow": ui + "SpeedMeter/IndicatorArrow", "buttons": buttons_paths}]}
    row = {"type": "GridLayoutGroup", "cellSize": [112, 112], "spacing": [28, 0], "childAlignment": "MiddleCenter",
           "constraint": "FixedRowCount", "constraintCount": 1}
    bottom = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [1100, 130]}
    hose = node("WaterHose", (520, -120), (10, 10), children=[
        img("Reel", (170, 170), (120, -120), "hose_reel", tag="T2"),
        img("Nozzle", (64, 138), (0, 0), "nozzle", raycast=True, tag="T2", extra=[
            {"type": "CircleCollider2D", "radius": 60},
            {"type": "Animator", "controller": "carwash_nozzle"},
            {"type": "WaterHose"}], children=[
            node("splash", (0, 69), (10, 10), children=[
                img("Jet", (56, 190), (0, 95), "jet_hose", active=False),
                node("testPos", (0, 170), (10, 10)),
            ])]),
    ])
    gun = node("Compressor", (0, 0), (10, 10), children=[
        img("WaterGun", (190, 118), (0, 0), "water_gun", raycast=True, tag="T1", extra=[
            {"type": "CircleCollider2D", "radius": 62},
            {"type": "Animator", "controller": "carwash_gun"},
            {"type": "WaterGun"}], children=[
            img("Jet", (230, 56), (-200, 18), "jet_gun", active=False),
            node("splash2", (-300, 18), (10, 10)),
            node("splash1", (-90, 18), (10, 10)),
            node("copyPos", (0, 0), (10, 10)),
        ]),
    ])
    sponge = node("Sponge", (0, 0), (150, 104), active=False, components=[
        {"type": "Image", "color": "#ffffff00"}, {"type": "Animator", "controller": "carwash_sponge"}, {"type": "Sponge"}],
        children=[img("Art", (150, 104), (0, 0), "sponge")])
    def hand_tool(name, size, ctrl, comp, art_children, extra=None):
        # A clear hit area takes the drag; the picture is the child the animation moves.
        return node(name, (0, 0), size, active=False, components=[
            {"type": "Image", "color": "#ffffff00"}, {"type": "Animator", "controller": ctrl}, dict({"type": comp}, **(extra or {}))],
            children=[art_children])
    cloth = hand_tool("CleaningCloth", (150, 110), "carwash_cloth", "CleaningCloth",
                      img("Art", (150, 110), (0, 0), "cloth"), {"polisher": "Canvas/Game/Tools/Polisher"})
    polisher = hand_tool("Polisher", (170, 150), "carwash_polisher", "Polisher",
                         img("Art", (170, 150), (0, 0), "polisher", children=[img("Pad", (120, 120), (0, -24), "polisher_pad")]))
    blower = node("LeafBlower", (0, 0), (170, 130), active=False, components=[
        {"type": "Image", "color": "#ffffff00"}, {"type": "LeafBlower"}], children=[
        img("Air", (240, 90), (-200, 10), "air", rect={"size": [240, 90], "pivot": [1, 0.5]}, extra=[]),
        img("Art", (170, 130), (0, 0), "leaf_blower"),
        node("Target", (-260, 10), (10, 10)),
    ])
    blower["children"][0]["position"] = [-60, 10]
    shears = node("Shears", (0, 0), (150, 110), active=False, components=[
        {"type": "Image", "color": "#ffffff00"}, {"type": "Animator", "controller": "carwash_shears"},
        {"type": "CircleCollider2D", "radius": 16, "isTrigger": True}, {"type": "Shears"}],
        children=[img("Art", (150, 110), (0, 0), "shears", children=[img("Blade", (110, 40), (-20, 16), "shears_blade",
                                                                          rect={"size": [110, 40], "pivot": [0.8, 0.5]})])])
    def rope_hose(target, color):
        # The rope hangs from this point to the base; the line is drawn through its points.
        return node("Hose", (0, 0), (10, 10), components=[
            {"type": "LineRenderer", "startWidth": 14, "endWidth": 14, "startColor": color, "endColor": color},
            {"type": "RopeScript", "target": target, "resolution": 2.5}])
    pump = node("TirePump", (0, 0), (110, 120), active=False, components=[
        {"type": "Image", "color": "#ffffff00"}, {"type": "Animator", "controller": "carwash_pump"}, {"type": "TirePump"}],
        children=[rope_hose("Canvas/Game/Tools/PumpBase", "#3d3a4bff"),
                  img("Art", (110, 120), (0, 0), "tire_pump"),
                  node("PumpTip", (0, -58), (10, 10))])
    pump["children"][0]["position"] = [0, 50]
    pump_base = img("PumpBase", (220, 160), (560, -170), "compressor", active=False)
    gas = node("GasPump", (0, 0), (150, 100), active=False, components=[
        {"type": "Image", "color": "#ffffff00"}, {"type": "GasPump"}], children=[
        rope_hose("Canvas/Game/Tools/GasPumpBase", "#3d3a4bff"),
        # Mask and spout rest at anchored (0, 0) (the left edge of the pump): inserting slides
        # them apart by up to 48 and the mask hides what is in the tank.
        node("NozzleMask", (0, 0), components=[{"type": "RectMask2D"}],
             rect={"size": [70, 24], "anchorMin": [0, 0.5], "anchorMax": [0, 0.5]}, children=[
            img("Nozzle", (70, 24), (0, 0), "gas_spout", children=[node("NozzleTip", (-30, 0), (10, 10))])]),
        img("Art", (150, 100), (0, 0), "gas_nozzle"),
        node("NozzleEnd", (-57, 0), (10, 10)),
    ])
    gas["children"][0]["position"] = [70, 10]
    gas_base = img("GasPumpBase", (150, 300), (600, -90), "fuel_station", active=False)
    wheel_brush = hand_tool("WheelBrush", (150, 150), "carwash_wheelbrush", "WheelBrush",
                            img("Art", (150, 150), (0, 0), "wheel_brush"))
    brush = node("RotatingBrush2", (-50, 10), (10, 10), active=False, children=[
        node("rod1", (-800, 0), (10, 10), components=[{"type": "Animator", "controller": "carwash_brush"}], children=[
            img("rod2", (140, 530), (0, -20), "brush_roller", children=[
                node("part1Holder", (0, 0), (10, 10), children=[node("CleaningPosition", (0, 0), (10, 10))])])]),
        img("Rail", (1500, 48), (50, 270), "brush_rail"),
    ])
    game = {"name": "Game", "rect": {"stretch": True}, "children": [
        img("SalonBG", (1400, 800), rect={"stretch": True}, sprite="hall_bg"),
        img("GarargeBG", (1400, 800), rect={"stretch": True}, sprite="garage_bg"),
        img("GarargeDoor", (300, 460), (-560, -30), "garage_door"),
        img("Platform", (820, 56), (-50, -175), "platform", children=[img("bar", (900, 40), (0, -36), "garage_bar")]),
        node("CarHolder", (-50, 0), (10, 10), children=[
            node("CAR", (0, -147), (10, 10)),
            node("psExhaustSmoke", (-330, -110), components=[{
                "type": "ParticleSystem", "startColor": "#d2c6bcff", "startSize": [20, 34], "startSpeed": [20, 50],
                "shapeAngle": 20, "rateOverTime": 8, "startLifetime": 1.2, "gravityModifier": -0.05,
                "colorOverLifetime": [{"time": 0, "color": "#ffffffcc"}, {"time": 1, "color": "#ffffff00"}]}]),
        ]),
        img("SalonFG", (1400, 800), rect={"stretch": True}, sprite="hall_fg"),
        img("GarargeBGTop", (1400, 120), (0, 0), "garage_top", rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 120]}),
        img("GarargeBarMask", (900, 40), (-50, -226), "garage_bar"),
        brush,
        node("Tools2", rect={"stretch": True}, children=[hose, gun]),
        node("Tools", rect={"stretch": True}, children=[pump_base, gas_base, sponge, cloth, polisher, wheel_brush, blower, shears, pump, gas]),
        node("psDisableTool", (0, 0), components=[{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 24}], "texture": png("sparkle"), "shape": "Circle", "shapeRadius": 30,
            "startSpeed": [200, 420], "startSize": [24, 44], "startLifetime": [0.5, 0.9], "rotationSpeed": [-180, 180],
            "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]}]),
        # Where each job's hint starts: on the tool as it comes out.
        node("TutorialMarkers", rect={"stretch": True}, children=[
            node("TutPosStart_" + st, pos, (10, 10)) for st, pos in (
                ("clean_leaves", (0, 0)), ("cut_branches", (-100, -60)), ("clean_dirt", (300, -50)),
                ("clean_stains", (0, 0)), ("wheel_brush", (0, 0)), ("bubbles", (0, 0)), ("wax_car", (0, 0)),
                ("polisher", (0, 0)), ("inflate_tires", (0, 0)), ("fuel", (0, 0)))]),
        {"name": "Tutorial", "rect": {"size": [10, 10]}, "components": [
            {"type": "Animator", "controller": "carwash_hand"}, {"type": "Tutorial"}],
         "children": [{"name": "Hand", "rect": {"size": [120, 150]}, "active": False, "position": [30, -50],
                       "components": [{"type": "Image", "sprite": "art/kit/hand/hand.png", "raycastTarget": False}]}]},
        {"name": "UI", "rect": {"stretch": True}, "children": [
            {"name": "ToolsButtons1", "rect": bottom, "position": [0, 80], "components": [row],
             "children": [button(*JOB_BUTTONS[k]) for k in range(7)]},
            {"name": "ToolsButtons2", "rect": bottom, "position": [0, 80], "components": [row],
             "children": [button(*JOB_BUTTONS[k]) for k in range(7, 11)]},
            {"name": "btnNext", "rect": {"size": [150, 150], "anchorMin": [1, 0], "anchorMax": [1, 0]}, "position": [-110, 110],
             "components": [{"type": "Image", "sprite": "art/ui/btn_next.png", "preserveAspect": True},
                            {"type": "Button", "onClick": [{"target": LM, "component": LM, "op": "btnNextClicked"},
                                                           {"target": LM, "component": LM, "op": "NextGarage"}]},
                            {"type": "ButtonControll"}]},
            {"name": "Finish", "rect": {"size": [170, 170], "anchorMin": [1, 0], "anchorMax": [1, 0]}, "position": [-120, 120],
             "components": [{"type": "Image", "sprite": "art/ui/btn_ok.png", "preserveAspect": True},
                            {"type": "Button", "onClick": [{"target": LM, "component": LM, "op": "CarWashFinished"}]},
                            {"type": "ButtonControll"}]},
            {"name": "Home", "rect": {"size": [120, 120], "anchorMin": [0, 1], "anchorMax": [0, 1]}, "position": [80, -80],
             "components": [{"type": "Image", "sprite": "art/ui/btn_home.png", "preserveAspect": True},
                            {"type": "Button", "onClick": [
                                {"target": LM, "component": LM, "op": "btnHomeClicked"},
                                {"target": "Canvas", "component": "MenuManager", "op": "ActionHomeClick"},
                                {"target": "Canvas", "component": "MenuManager", "op": "LoadSceneAndShowTransitionScreen",
                                 "arg": "MainScene"}]},
                            {"type": "ButtonControll"}]},
            {"name": "btnGasPedal", "rect": {"size": [120, 120], "anchorMin": [1, 0], "anchorMax": [1, 0]}, "position": [-300, 90],
             "components": [{"type": "Image", "sprite": png("icon_fuel")}, {"type": "Button"}]},
            {"name": "SpeedMeter", "rect": {"size": [160, 100], "anchorMin": [1, 1], "anchorMax": [1, 1]}, "position": [-120, -80],
             "components": [{"type": "Image", "color": "#fff8ecff"}],
             "children": [{"name": "IndicatorArrow", "rect": {"size": [8, 70], "pivot": [0.5, 0]}, "position": [0, -40],
                           "components": [{"type": "Image", "color": "#e84e5aff"}]}]},
        ]},
    ]}
    canvas = {"name": "Canvas", "rect": {"size": [1400, 800]}, "components": [
        {"type": "Canvas", "referenceResolution": [1400, 800], "matchWidthOrHeight": 0},
        {"type": "MenuManager", "disabledObjects": ["Canvas/PopUps/PopUpBadges", "Canvas/PopUps/PopUpMessage",
                                                    "Canvas/PopUps/PopUpDialog"],
         "loadingAnimator": "Canvas/TransitionScreen"}],
        "children": [game, {"prefab": "PopUps", "children": [{"prefab": "PopUpBadges"}]}, {"prefab": "BlockAll"},
                     {"prefab": "TransitionScreen", "set": {"Curtain/Background/Image.sprite": "art/ui/curtain_landscape.png"}}]}
    return {"resolution": [1400, 800], "orientation": "landscape", "objects": [
        {"prefab": "GlobalVariables"}, {"prefab": "MiniGameManager"}, {"prefab": "SoundManager"}, {"prefab": "AdsManager"},
        sound, canvas, lm, mover]}


def main():
    for i in range(22):
        write_json("assets/prefabs/CarWashVehicle%02d.json" % i, vehicle_prefab(i))
    write_json("assets/prefabs/CarWashToolButton.json", tool_button_prefab())
    for name, data in controllers().items():
        write_json("assets/anim/%s.json" % name, data)
    write_json("assets/scenes/CarWash.json", scene())
    print("car wash prefabs, controllers and scene written")


if __name__ == "__main__":
    main()
