"""The hint hand of the doctor's treatment games, for doctor_scene.py and its modules.

A game that opens without showing what to do gets one: when none of its pieces has
moved a few seconds after it opened, the hand drags from a piece to where it goes,
until a piece moves.
"""

HAND = "art/kit/hand/hand.png"


def hint(h, pairs, watched, done=None, idle=3, sorting=None, **extra):
    """The "Hint" object: put it last in the game's body, so the hand is drawn on top.
    `pairs` are (item, target) drags; with `done`, one mark a pair, the first pair whose
    mark is not shown yet is the drag. `sorting` lifts the hand over a part of the game
    drawn with its own sorting order."""
    obj = h["obj"]
    canvas = [{"type": "Canvas", "overrideSorting": True, "sortingOrder": sorting}] if sorting is not None else []
    idle_hint = {"type": "DoctorIdleHint", "tutorial": ".", "watched": watched, "idleSeconds": idle}
    if done: idle_hint["doneMarks"] = done
    idle_hint.update(extra)
    return obj("Hint", None, None, canvas + [
        {"type": "TutorialController", "itemTargetPair": [{"item": i, "target": t} for i, t in pairs]}, idle_hint], [
        obj("Hand", None, None, [{"type": "Image", "sprite": HAND, "raycastTarget": False},
                                 {"type": "Animator", "controller": "kit_hand"}],
            rect={"size": [120, 144], "pivot": [0.3667, 0.9167]})], stretch=True)
