"""The potion game's part of the doctor's driver scripts: the flask opens the game,
potions are dragged into the blender by a real finger ("potion drag" picks the one a
mission names), the made potion is given to the patient."""

T1 = "Canvas/Game/Trays/Tray1/Items/"
MP = "Canvas/IngamePopups/MagicPotion"
MB = MP + "/AnimationHolder/Body"
LM = "DoctorLevelManager"


def open_game(w):
    w("# The empty flask opens the magic potion game.")
    w(f"tap {T1}MagicPotion")
    w(f"until 1 expect active {MP}")
    w("wait 0.8")
    w(f"expect field {MP} MagicPotionManager.gameStarted true")


def make_by_hand(w, wrong_first=True, shot=None):
    if wrong_first:
        w("# A potion no mission asks for spoils the mix: a puff, and three new missions.")
        w("sound clear")
        w("potion drag wrong")
        w(f"until 3 expect field {MP} MagicPotionManager.makingPotionAutomatically true")
        w("expect sound FruitInBlenderSound")
        w("until 2 expect sound WrongFruitBlenderedSound")
        w(f"until 2 expect field {MP} MagicPotionManager.makingPotionAutomatically false")
        w(f"expect field {MB}/Missions/Mission0 PotionScript.potionUsed false")
        w("wait 0.5")
    w("# The three potions the missions show, one after the other.")
    for k in range(3):
        w(f"potion drag mission {k}")
        w(f"until 3 expect field {MB}/Missions/Mission{k} PotionScript.potionUsed true")
        w(f"expect anim {MB}/Missions/Mission{k} MissionPotionUsed")
        if k == 1 and shot: w(f"screenshot {shot}")
        w("wait 0.8")


def finish_game(w, quests_after):
    w(f"until 2 expect active {MB}/ButtonDone")
    w(f"expect field {MP} MagicPotionManager.gameFinished true")
    w(f"expect inactive {MB}/VideoPanel")
    w('until 3 expect log "Game finished!"')
    w(f"tap {MB}/ButtonDone")
    w(f"until 2 expect inactive {MP}")
    w(f"expect active {T1}MagicPotion/Made")
    w(f"expect inactive {T1}MagicPotion/Empty")
    w("until 1 expect active Canvas/Game/TopButtons")
    w("wait 1")
    w("# The made potion goes to the patient's mouth.")
    w("sound clear")
    w(f"press {T1}MagicPotion")
    w("frames 2")
    w("pointer move 400 680")
    w("wait 0.8")
    w("release")
    w("wait 0.5")
    w("expect sound SyrupSound")
    w(f"until 1 expect field {LM} DoctorLevelManager.phaseQuestsCompleted {quests_after}")
    w("until 1 expect anim Canvas/Game/Trays/Tray1/Marks/MagicPotionMark ItemDoneAnimation")
    w("wait 1")


def quest(w, quests_after):
    open_game(w)
    make_by_hand(w)
    finish_game(w, quests_after)


def to_phase1(w):
    w("#! args --start Doctor")
    w("until 3 expect active Canvas/PatientSelect/ButtonGo")
    w("tap Canvas/PatientSelect/ButtonGo")
    w("wait 0.5")
    w("# The next-phase button's two calls.")
    w(f"call {LM} DoctorLevelManager.NextPhaseClicked")
    w(f"call {LM} DoctorLevelManager.ActivateInnerItemsMovement")
    w("until 2 expect active Canvas/Game/Trays/Tray1")
    w("wait 1")


def scripts(w, L, out):
    L.clear()
    w("# The magic potion made by hand: a spoiled mix first, then the three missions; the")
    w("# made potion is drunk and counts one quest of the second phase.")
    to_phase1(w)
    w("# Closed unwon, the flask opens the game again.")
    open_game(w)
    w(f"tap {MB}/ButtonExit")
    w(f"until 2 expect inactive {MP}")
    w(f"expect active {T1}MagicPotion/Empty")
    w("wait 0.5")
    open_game(w)
    make_by_hand(w)
    finish_game(w, "[0,1]")
    open(out + "/doctor_potion.play", "w").write("\n".join(L) + "\n")

    L.clear()
    w("# The potion by video: none loaded says \"Sorry\"; the plaster's own locked choice")
    w("# asked first never gets the potion's reward; a video watched while a potion pours")
    w("# waits for that pour and then makes the new missions' potions by itself.")
    to_phase1(w)
    PP = "Canvas/IngamePopups/PlastersPopup"
    C2 = PP + "/AnimationHolder/Body/Choices/Choice2"
    w("press " + T1 + "Plasters")
    w("frames 2")
    w("pointer move 428 378")
    w("wait 0.8")
    w("release")
    w(f"until 1 expect active {PP}")
    w("wait 0.5")
    w("ads video available")
    w(f"tap {C2}")
    w("until 1 expect ad video")
    w("ads watch close-early")
    w(f"expect field {C2} PopupItem.locked true")
    w(f"tap {PP}/AnimationHolder/Body/ButtonExit")
    w(f"until 2 expect inactive {PP}")
    w("wait 1")
    open_game(w)
    w("ads video unavailable")
    w(f"tap {MB}/VideoPanel/Frame/ButtonVideo")
    w('expect log "VIDEO IS NOT READY"')
    w("expect active Canvas/PopUps/PopUpMessage")
    w('expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader "Sorry"')
    w("wait 1")
    w("tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk")
    w("until 2 expect inactive Canvas/PopUps/PopUpMessage")
    w("ads video available")
    w("sound clear")
    w("potion drag wrong")
    w(f"expect field {MP} MagicPotionManager.pouringSequenceStarted true")
    w(f"tap {MB}/VideoPanel/Frame/ButtonVideo")
    w("until 1 expect ad video")
    w("ads watch full")
    w('expect log "REWARDED "')
    w('expect log "The potion is made as soon as the blender is free"')
    w(f"expect inactive {MB}/VideoPanel/Frame/ButtonVideo")
    w(f"expect field {C2} PopupItem.locked true")
    w(f"until 4 expect sound WrongFruitBlenderedSound")
    for k in range(3):
        w(f"until 6 expect field {MB}/Missions/Mission{k} PotionScript.potionUsed true")
    # The plaster box counted its quest when its popup closed; the potion is the second.
    finish_game(w, "[0,2]")
    w(f"expect field {C2} PopupItem.locked true")
    open(out + "/doctor_potion_video.play", "w").write("\n".join(L) + "\n")
