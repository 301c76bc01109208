"""The torch's mouth game and the x-ray window in the doctor's whole-office scripts
(doctor_play_scripts.py): screen points from doctor_scene_throat.py's layout."""
from doctor_scene_throat import BACTERIA, THROAT_AT

Q0 = 7  # quests of the first phase
MG = "Canvas/IngamePopups/MouthGame"
MB = MG + "/AnimationHolder/Body"
LIGHT = MB + "/MouthView/BlacknessHolder"
VIEW_X, VIEW_Y = 400, 770  # the mouth view's centre on the screen


def on_screen(at):
    return VIEW_X + at[0], VIEW_Y + at[1]


def mouth(w, hold, LM):
    def play():
        w("# The torch on the open mouth: the light finds the bacteria, a tap squashes each;")
        w("# the sore throat is sprayed while the light is on it.")
        hold("Canvas/Game/Trays/Tray0/Items/Torch", 400, 740, 0.6)
        w(f"until 1 expect active {MG}")
        w("wait 0.5")
        w("sound clear")
        # Nearest first from where the light starts, the last after the throat.
        order = [3, 2, 4, 0]
        for k in order:
            x, y = on_screen(BACTERIA[k][0])
            w(f"drag {LIGHT} {x} {y} 0.8")
            w("wait 0.3")
            w(f"tap {MB}/MouthView/Bacterias/Bacteria{k}/Germ/Picture/Body")
            w(f"expect anim {MB}/MouthView/Bacterias/Bacteria{k} MouthBacteriaSquashed")
        w("expect sound BoneMatchedSound")
        w(f'expect text {MB}/Tasks/Counter "1"')
        x, y = on_screen(THROAT_AT)
        w(f"drag {LIGHT} {x} {y} 0.8")
        w("wait 0.3")
        hold(MB + "/Tasks/ThroatSpray", x, y, 2)
        w(f"expect inactive {MB}/MouthView/Throat/SoreSpot/AnimationHolder")
        w(f"expect anim {MB}/Tasks/SprayMark ItemDoneAnimation")
        x, y = on_screen(BACTERIA[1][0])
        w(f"drag {LIGHT} {x} {y} 0.8")
        w("wait 0.3")
        w(f"tap {MB}/MouthView/Bacterias/Bacteria1/Germ/Picture/Body")
        w(f'expect text {MB}/Tasks/Counter "0"')
        w('expect log "Game finished!"')
        w(f"until 1 expect field {LM} DoctorLevelManager.phaseQuestsCompleted [{Q0},0]")
        w("expect anim Canvas/Game/Trays/Tray0/Marks/TorchMark ItemDoneAnimation")
        w(f"until 1 expect active {MB}/Button/Done")
        w(f"tap {MB}/Button/Done")
        w(f"until 3 expect inactive {MG}")
        w("until 1 expect active Canvas/Game/TopButtons")
        w("wait 1")
    return play


def xray_window(w, T1):
    def play():
        X = T1 + "XRay"
        w("# The x-ray window over the chest shows the ribs, then finds the broken leg.")
        w(f"press {X}")
        w("frames 2")
        w("pointer move 400 570")
        w("wait 0.8")
        w(f"expect position {X}/View/Bones/Skeleton 0 10 1")
        w("pointer move 362 374")
        w("wait 0.6")
        w("release")
        w("wait 0.5")
    return play
