// Tap and drag hints of the hint hand.
#include "game/interaction/TutorialController.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace game {

using engine::Log;

void TutorialController::Start() {
    // Drops any loaded reference, so that Hand() takes the first child afresh and fills anim along
    // with it.
    animHolder.Reset();
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
    else Log::Error(gameObject().Path() + ": the tutorial has no hand (its first child)");
}

// Looks the hand up on first use, so a hint requested before Start finds it too. Once set, the
// reference is kept even if the children are reordered. Callers have to handle null, which is the
// result when there is no child.
engine::GameObject* TutorialController::Hand() {
    if (!animHolder && gameObject().childCount() > 0) {
        animHolder.Reset(gameObject().GetChild(0));
        anim.Reset(animHolder->GetComponent<engine::Animator>());
    }
    return animHolder.get();
}

// Relies on Hand() having filled anim and on the hand being active already, so the hints fetch and
// activate the hand before calling this. Without a usable animator the hand is still placed and
// moved, just not animated.
void TutorialController::PlayOnHand(const char* state) {
    // After StopTutorial the hand's animator stays off, and the hand shows still.
    if (engine::Animator* animator = anim.get(); animator && animator->isActiveAndEnabled()) animator->Play(state, 0, 0);
}

void TutorialController::StopPending() {
    // Cancels only the hint waiting for its delay. A hand already moving carries on until the next
    // hint comes due and stops it.
    if (crtn) StopSequence(crtn);
    crtn = {};
}

void TutorialController::DragItemToTarget(int index, float delay) {
    // Comes before the index check, so a request with a bad index still cancels the hint that was
    // waiting.
    StopPending();
    if (index < 0 || index >= static_cast<int>(itemTargetPair.size())) {
        Log::Warning(gameObject().Path() + ": DragItemToTarget: there is no item-target pair " + std::to_string(index));
        return;
    }
    crtn = StartSequence(DragHint(index, delay));
}

void TutorialController::TapTheTarget(int index, float delay) {
    StopPending();
    if (index < 0 || index >= static_cast<int>(tapTargets.size())) {
        Log::Warning(gameObject().Path() + ": TapTheTarget: there is no tap target " + std::to_string(index));
        return;
    }
    crtn = StartSequence(TapHint(index, delay));
}

// Both sequences have to end here: a pending hint would show the hand again after its delay, and
// the movement would keep shifting it and restarting its animation.
void TutorialController::StopTutorial() {
    CancelInvoke();
    if (moveCrtn) StopSequence(moveCrtn);
    moveCrtn = {};
    StopPending();
    if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
    if (engine::GameObject* hand = Hand()) hand->SetActive(false);
}

engine::Task TutorialController::TapHint(int index, float delay) {
    co_await engine::WaitSeconds{delay};
    // The index was checked when the hint was requested, but the list may have shrunk during the
    // delay. The lower bound needs no second test, since the index cannot change.
    engine::GameObject* target =
        index < static_cast<int>(tapTargets.size()) ? tapTargets[static_cast<size_t>(index)].get() : nullptr;
    engine::GameObject* hand = Hand();
    if (!target || !hand) {
        Log::Warning(gameObject().Path() + ": tap hint " + std::to_string(index) + " has no target or no hand");
        co_return;
    }
    // A drag hint still carrying the hand would pull it off the tap target.
    if (moveCrtn) StopSequence(moveCrtn);
    moveCrtn = {};
    // Placed before it is activated, so the hand does not appear at its previous spot first.
    hand->transform().SetPosition(target->transform().position());
    hand->SetActive(true);
    PlayOnHand("TutorialTapOnItem");
}

engine::Task TutorialController::DragHint(int index, float delay) {
    co_await engine::WaitSeconds{delay};
    // Taken after the wait and not used past another one, because a change to the vector in
    // between could leave this pointer dangling.
    const ItemTargetPair* pair =
        index < static_cast<int>(itemTargetPair.size()) ? &itemTargetPair[static_cast<size_t>(index)] : nullptr;
    engine::GameObject* hand = Hand();
    if (!pair || !pair->item || !pair->target || !hand) {
        Log::Warning(gameObject().Path() + ": drag hint " + std::to_string(index) + " lacks its item, target or hand");
        co_return;
    }
    // Both ends are copied, so the movement keeps to this route even if the item or target moves
    // later. They and the distance must be set before MoveHand starts, as it reads them from these
    // members.
    itemPos = pair->item->transform().position();
    targetPos = pair->target->transform().position();
    distance = glm::distance(itemPos, targetPos);
    hand->transform().SetPosition(itemPos);
    hand->SetActive(true);
    PlayOnHand("TutorialDragItem");
    // Movements share the hand and the route members, so an older one must end before the next
    // starts or both would push the hand.
    if (moveCrtn) StopSequence(moveCrtn);
    moveCrtn = StartSequence(MoveHand());
}

// Each round waits 0.6 seconds, carries the hand to the target, rests 0.8 seconds, then jumps back
// to the item and restarts the animation. It has no end of its own: it runs until it is stopped or
// the hand is gone.
engine::Task TutorialController::MoveHand() {
    for (;;) {
        co_await engine::WaitSeconds{0.6f};
        for (;;) {
            engine::GameObject* hand = Hand();
            if (!hand) co_return;
            // Within 0.1 the hand snaps onto the target. With a distance of 5 and a step of 0.02
            // it moves 0.1 per physics step, so it arrives after about 50 steps. A pair closer
            // than 0.1 skips the movement altogether.
            if (glm::distance(hand->transform().position(), targetPos) <= 0.1f) {
                hand->transform().SetPosition(targetPos);
                break;
            }
            co_await waitForFixedUpdate;
            // Fetched again after the wait, since the hand may have gone while the sequence was
            // suspended.
            if (!(hand = Hand())) co_return;
            // The whole way takes about a second, whatever its length.
            hand->transform().SetPosition(
                engine::MoveTowards(hand->transform().position(), targetPos, world().time().fixedDeltaTime * distance));
            Log::Info("distance" + engine::ArgToString(distance));
        }
        co_await engine::WaitSeconds{0.8f};
        engine::GameObject* hand = Hand();
        if (!hand) co_return;
        hand->transform().SetPosition(itemPos);
        PlayOnHand("TutorialDragItem");
    }
}

void TutorialController::Reflect(engine::TypeBuilder<TutorialController>& t) {
    t.Name("TutorialController")
        .Base<engine::Component>()
        .Field("tapTargets", &TutorialController::tapTargets)
        .Field("itemTargetPair", &TutorialController::itemTargetPair)
        .Field("animHolder", &TutorialController::animHolder)
        .Field("anim", &TutorialController::anim)
        .Field("distance", &TutorialController::distance)
        .Field("itemPos", &TutorialController::itemPos)
        .Field("targetPos", &TutorialController::targetPos)
        .Op("StopTutorial", &TutorialController::StopTutorial);
}

}  // namespace game

namespace engine {

void FieldTraits<game::ItemTargetPair>::Read(game::ItemTargetPair& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"item\": path, \"target\": path}, got " + JsonTypeName(j));
    // Unknown keys are refused before either reference is read, so a misspelt key raises an error
    // instead of being ignored. Both keys are optional, and a missing one leaves that reference as
    // it was.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "item" && it.key() != "target")
            throw FieldError("unknown key \"" + it.key() + "\" (keys: item, target)");
    if (j.contains("item")) FieldTraits<Ref<GameObject>>::Read(out.item, j["item"], ctx);
    if (j.contains("target")) FieldTraits<Ref<GameObject>>::Read(out.target, j["target"], ctx);
}

Json FieldTraits<game::ItemTargetPair>::Write(const game::ItemTargetPair& v) {
    return Json{{"item", FieldTraits<Ref<GameObject>>::Write(v.item)},
                {"target", FieldTraits<Ref<GameObject>>::Write(v.target)}};
}

void FieldTraits<game::ItemTargetPair>::Copy(const game::ItemTargetPair& from, game::ItemTargetPair& to, const CloneMap& map) {
    // The references go through the clone map instead of being assigned directly, so that a copied
    // controller can refer to copied objects.
    to.item.Reset(map.Map(from.item.get()));
    to.target.Reset(map.Map(from.target.get()));
}

}  // namespace engine
