"""Writes a driver script that washes one vehicle by real drags: the hose over
each mud patch, the pressure washer onto each stain, the wheel brush over each
wheel, the sponge over every foam spot, the rotating brush, Next, the cloth and
the polisher over each wax spot, and Finish.

    python3 tools/art/pw/stations/carwash_wash_script.py VEHICLE REMOVED > part.play

REMOVED is the level flow's RemovedToolsList for the wash (the jobs not drawn).

The positions come from the vehicle prefab and the scene's numbers (the car
holder, the hose's jet length and turn, the gun's splash point), so the
script follows the prefab when the art changes.
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", ".."))
SCALE = [1.0, 1.2, 0.85, 1.1, 1.2, 1.35, 1.2, 1.4, 1.1, 1.1, 1.0, 1.1, 1.15, 1.0, 1.2, 0.88, 0.95, 1.55, 1.2, 1.1, 1.1, 0.95]
STAND = (-50, -147)  # where the vehicle's pivot stands (CarHolder + CAR)
JET = 69 + 170       # nozzle centre to the jet's cleaning point
GUN_SPLASH = (-300, 18)
HOSE_PARKED = (350, 50)
BLOWER_TARGET = (-260, 10)  # the blower's "Target" from its centre
SHEARS_OFF = (100, 60)      # the shears sit this far below-left of the finger
PUMP_TIP = (0, -58)         # the tyre pump's "PumpTip" from its centre
NOZZLE_TIP = (-105, 0)      # the gas pump's nozzle tip from its centre  # where the put-away leaves the nozzle


def screen(p):
    return "%d %d" % (round(p[0] + 700), round(p[1] + 400))


def spots(vehicle):
    pre = json.load(open(os.path.join(ROOT, "assets/prefabs/CarWashVehicle%02d.json" % vehicle)))
    s = SCALE[vehicle]
    cx, cy = STAND

    def find(node, path):
        for part in path.split("/"):
            node = next(c for c in node.get("children", []) if c["name"] == part)
        return node

    def world(node_path):
        n = find(pre, node_path)
        x, y = n["position"]
        return (cx + x * s, cy + y * s)

    dirt = [world("Mask/Dirt/Dirt%d" % k) for k in range(1, 6)]
    stains = [world("Mask/Stains/stain%d" % k) for k in range(1, 6)]
    bubbles = []
    for c in find(pre, "Bubbles")["children"]:
        x, y = c["position"]
        bubbles.append((cx + x * s, cy + y * s))
    wax = [world("Mask/Wax/Wax%d" % k) for k in range(1, 6)]
    wheels = []
    for k in range(1, 4):
        try:
            wx, wy = find(pre, "Wheel%d" % k)["position"]
        except StopIteration:
            break
        ix, iy = find(pre, "Wheel%d/AnimationHolder/Mask/Wheel" % k)["position"]
        wheels.append((cx + (wx + ix) * s, cy + (wy + iy) * s))
    valves, hubs = [], []
    for k in range(1, 4):
        try:
            hubs.append(world("Wheel%d" % k))
        except StopIteration:
            break
        vx, vy = find(pre, "Wheel%d/Valwe" % k)["position"]
        hubs[-1] = (hubs[-1], (hubs[-1][0] + vx * s, hubs[-1][1] + vy * s))
    tank = world("Mask/FuelTank")
    leaves = [world("Leaves/Leaves%d" % k) for k in range(1, 6)]
    branches = [world("Branches/branch%d" % k) for k in range(1, 6)]
    return dirt, stains, bubbles, wax, wheels, leaves, branches, hubs, tank


def drawn(removed, job):
    # As the level flow reads the list: the two digits anywhere in it.
    return ("%02d" % job) not in removed


def hand_tool(w, button, tool, spots, hold, counter, row="ToolsButtons2", full=5):
    w("tap Canvas/Game/UI/%s/%s" % (row, button))
    w("wait 0.5")
    w("press Canvas/Game/Tools/%s" % tool)
    w("pointer move 720 400")
    w("wait 0.2")
    for p in spots:
        w("pointer move %s" % screen(p))
        w("wait %g" % hold)
    w("pointer up %s" % screen(spots[-1]))
    w("until 3 expect field CarWashLevelManager CarWashLevelManager.%s %d" % (counter, full))
    w("wait 1")


def nozzle_for(target):
    """Where the nozzle must be for its jet point to lie on `target`: the
    nozzle turns to 90 - 12 * y (y in hall units) as it is dragged."""
    ny = target[1]
    for _ in range(30):
        th = math.radians(90 - 12 * ny / 100.0)
        ny = target[1] - JET * math.cos(th)
        ny = max(-100, min(190, ny))
    th = math.radians(90 - 12 * ny / 100.0)
    nx = target[0] + JET * math.sin(th)
    return (max(-250, min(800, nx)), ny)


def wash(vehicle, removed, out):
    dirt, stains, bubbles, wax, wheels, leaves, branches, hubs, tank = spots(vehicle)
    w = out.append
    if drawn(removed, 1):
        w("# Job 01: the blower's air onto each leaf cluster.")
        blow = [(p[0] - BLOWER_TARGET[0], p[1] - BLOWER_TARGET[1]) for p in leaves]
        hand_tool(w, "btnCleanLeaves", "LeafBlower", blow, 1.0, "starsCleanLeaves", "ToolsButtons1")
    if drawn(removed, 2):
        w("# Job 02: the shears onto each branch; they glide after the finger and lock while cutting.")
        cut = [(p[0] + SHEARS_OFF[0], p[1] + SHEARS_OFF[1]) for p in branches]
        hand_tool(w, "btnCutBranches", "Shears", cut, 2.5, "starsCleanBranches", "ToolsButtons1")
    w("# Job 03: the hose over each mud patch, four passes each.")
    w("tap Canvas/Game/UI/ToolsButtons1/btnCleanDirt")
    w("wait 0.5")
    w("press Canvas/Game/Tools2/WaterHose/Nozzle")
    w("wait 0.2")
    for p in dirt:
        w("pointer move %s" % screen(nozzle_for(p)))
        w("wait 2")
    w("pointer up %s" % screen(nozzle_for(dirt[-1])))
    w("until 3 expect field CarWashLevelManager CarWashLevelManager.starsCleanDirt 5")
    w("wait 1")
    if drawn(removed, 4):
        w("# Job 04: the pressure washer's splash onto each stain.")
        w("tap Canvas/Game/UI/ToolsButtons1/btnCleanStains")
        w("wait 0.5")
        w("press Canvas/Game/Tools2/Compressor/WaterGun")
        w("wait 0.2")
        for p in stains:
            w("pointer move %s" % screen((p[0] - GUN_SPLASH[0], p[1] - GUN_SPLASH[1])))
            w("wait 1.5")
        w("pointer up %s" % screen((stains[-1][0] - GUN_SPLASH[0], stains[-1][1] - GUN_SPLASH[1])))
        w("until 3 expect field CarWashLevelManager CarWashLevelManager.starsCleanStains 5")
        w("wait 1")
    if drawn(removed, 5):
        w("# Job 05: the wheel brush over each wheel, eight passes each.")
        hand_tool(w, "btnWheelBrush", "WheelBrush", wheels, 3.6, "starsCleanWheelBrush", "ToolsButtons1", 6)
    if drawn(removed, 6):
        w("# Job 06: the sponge over every foam spot.")
        w("tap Canvas/Game/UI/ToolsButtons1/btnBubbles")
        w("wait 0.5")
        w("press Canvas/Game/Tools/Sponge")
        w("pointer move 720 400")
        w("wait 0.2")
        for p in bubbles:
            w("pointer move %s" % screen((p[0], max(-200, min(220, p[1])))))
            w("wait 0.3")
        w("pointer up %s" % screen(bubbles[-1]))
        w("until 2 expect field CarWashLevelManager CarWashLevelManager.starsBubbles 5")
        w("expect log ALL")
        w("wait 1")
        w("# Job 07: the rotating brush runs by itself and takes the foam off.")
        w("tap Canvas/Game/UI/ToolsButtons1/btnRotatingBrush")
        w("until 16 expect field CarWashLevelManager CarWashLevelManager.starsRotatingBrush 5")
    done = ",".join("%02d" % j for j in (1, 2, 3, 4, 5, 6, 7) if drawn(removed, j)) + ","
    w("expect field CarWashLevelManager CarWashLevelManager.AllCompletedToolActions \"%s\"" % done)
    w("until 6 expect active Canvas/Game/UI/btnNext")
    w("wait 1")
    w("# The second bay.")
    w("tap Canvas/Game/UI/btnNext")
    w("expect active Canvas/Game/UI/ToolsButtons2")
    if drawn(removed, 8):
        w("wait 8.5")
        w("# Job 08: the cloth over each wax spot, four passes each.")
        hand_tool(w, "btnWaxCar", "CleaningCloth", wax, 2.3, "starsWaxCar")
        w("# Job 09: the polisher over the same spots, four passes each.")
        hand_tool(w, "btnPolishCar", "Polisher", wax, 2.3, "starsPolishCar")
    if drawn(removed, 10):
        w("wait 8.5")
        w("# Job 10: the pump's tip to each wheel (wheel 1 by its valve, the others by the hub); eight strokes each.")
        w("tap Canvas/Game/UI/ToolsButtons2/btnInflateTires")
        w("wait 0.5")
        w("press Canvas/Game/Tools/TirePump")
        w("pointer move 720 400")
        w("wait 0.2")
        aims = [hubs[0][1]] + [h[0] for h in hubs[1:]]
        for p in aims:
            w("pointer move %s" % screen((p[0] - PUMP_TIP[0], p[1] - PUMP_TIP[1])))
            w("wait 7.8")
        w("pointer up %s" % screen((aims[-1][0] - PUMP_TIP[0], aims[-1][1] - PUMP_TIP[1])))
        w("until 3 expect field CarWashLevelManager CarWashLevelManager.starsInflateTires 5")
        w("wait 1")
        w("# Job 11: the nozzle's tip to the tank; five seconds in it.")
        w("tap Canvas/Game/UI/ToolsButtons2/btnFuel")
        w("wait 0.5")
        w("press Canvas/Game/Tools/GasPump")
        w("pointer move 720 400")
        w("wait 0.2")
        w("pointer move %s" % screen((tank[0] - NOZZLE_TIP[0], tank[1] - NOZZLE_TIP[1])))
        w("until 3 expect log Insert")
        w("pointer up %s" % screen((tank[0] - NOZZLE_TIP[0], tank[1] - NOZZLE_TIP[1])))
        w("until 8 expect field CarWashLevelManager CarWashLevelManager.starsFuel 5")
    w("until 10 expect active Canvas/Game/UI/Finish")
    w("expect log \"Game finished!\"")
    w("wait 1")
    w("tap Canvas/Game/UI/Finish")


def main():
    vehicle = int(sys.argv[1])
    removed = sys.argv[2] if len(sys.argv) > 2 else ""
    out = []
    wash(vehicle, removed, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
