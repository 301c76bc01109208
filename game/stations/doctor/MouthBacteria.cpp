// The mouth bacteria game.
#include "game/stations/doctor/MouthBacteria.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/SmallTreatments.h"

namespace game {

using engine::GameObject;
using engine::Log;

namespace {

// Speed 1 and the squash, on a bacterium's animated object.
void Squash(GameObject* animated) {
    // A random playing speed set in CreateOneBacteria would carry over into the squash, so it goes
    // back to 1 first. An object without an animator is passed over silently.
    if (engine::Animator* a = AnimatorOf(animated)) {
        a->SetSpeed(1);
        a->Play("MouthBacteriaSquashed");
    }
}

// Only the flags change here. The callers ask afterwards whether the item or its group is
// finished, so marking has to come before those checks.
void MarkAllDone(HoldItemOverItem& item) {
    for (size_t i = 0; i < item.itemsDone.size(); ++i) item.itemsDone[i] = true;
}

}  // namespace

// --- the game ----------------------------------------------------------------

void MouthBacteriaItemGameManager::Awake() {
    // The score is static and outlives the component, so a new instance has to clear it or it
    // would start with the last one's points.
    points = 0;
    gameManager.Reset(this);
}

void MouthBacteriaItemGameManager::OnDestroy() {
    // Cleared only while it still points here, so an old instance destroyed late does not wipe out
    // a newer one that has already registered.
    if (gameManager.get() == this) gameManager.Reset();
}

void MouthBacteriaItemGameManager::OnEnable() {
    // The score is not reset on enabling: a panel closed at 3 of 5 reopens at 3, and once the goal
    // is reached nothing starts again.
    if (points < pointsForLevelComplete) StartSequence(StartGameCoroutine());
}

void MouthBacteriaItemGameManager::StartGame() { StartSequence(StartGameCoroutine()); }

engine::Task MouthBacteriaItemGameManager::StartGameCoroutine() { co_await engine::WaitSeconds{kStartDelay}; }

void MouthBacteriaItemGameManager::CreateOneBacteria() {
    GameObject* root = rootObjectsForBacterias.get();
    GameObject* a = topLeftBorderForBacteriaCreation.get();
    GameObject* b = bottomRightBorderForBacteriaCreation.get();
    // Everything is checked before the first random draw, because an empty template list would
    // leave no valid index to pick.
    if (!root || !a || !b || !a->rectTransform() || !b->rectTransform() || bacterias.empty()) {
        Log::Warning(gameObject().Path() + ": no bacteria templates, root or borders to make a bacterium");
        return;
    }
    // These anchored positions are reused for the copy under the root, so the borders must be laid
    // out in the same frame as the root's children.
    const engine::Vec2 from = a->rectTransform()->anchoredPosition(), to = b->rectTransform()->anchoredPosition();
    const float x = world().random().Range(from.x, to.x);
    const float y = world().random().Range(from.y, to.y);
    // The size is passed as the upper bound and must be exclusive: three templates give 0, 1 or 2.
    const int pick = world().random().Range(0, static_cast<int>(bacterias.size()));
    // A slot in the list can be empty even when the list is not. That call then makes nothing
    // rather than drawing again.
    GameObject* original = bacterias[static_cast<size_t>(pick)].get();
    if (!original) {
        Log::Warning(gameObject().Path() + ": bacteria template " + std::to_string(pick) + " is missing");
        return;
    }
    GameObject* copy = world().Instantiate(*original, root);
    // Activation and unit scale are set by hand, so the copy does not depend on how its template
    // was left in the scene.
    copy->SetActive(true);
    copy->transform().SetLocalScale({1, 1, 1});
    if (engine::RectTransform* r = copy->rectTransform()) r->SetAnchoredPosition({x, y});
    else copy->transform().SetLocalPosition({x, y, 0});
    if (engine::Animator* anim = AnimatorOf(FirstChild(copy))) {
        // A different speed for each copy keeps bacteria from jumping in step.
        anim->SetSpeed(world().random().Range(minBacteriaAnimationSpeed, maxBacteriaAnimationSpeed));
        anim->Play("MouthBacteriaJump");
    }
}

void MouthBacteriaItemGameManager::GameCompleted() {
    // The flag is not cleared again in this class, so the ending runs once per instance even if
    // the operation is called repeatedly.
    if (completing_) return;
    completing_ = true;
    StartSequence(GameCompletedCoroutine());
}

engine::Task MouthBacteriaItemGameManager::GameCompletedCoroutine() {
    // Expects three levels: the tagged child, its animated first child, and the inner object below
    // that. The animated object takes over the inner one's local position before the squash, the
    // same move BacteriaClicked makes for a single hit.
    if (GameObject* root = rootObjectsForBacterias.get()) {
        for (const auto& child : root->children()) {
            if (!child->IsAlive() || child->tag() != kTag) continue;
            GameObject* first = FirstChild(child.get());
            if (!first) continue;
            if (GameObject* inner = FirstChild(first)) first->transform().SetLocalPosition(inner->transform().localPosition());
            Squash(first);
        }
    }
    Log::Info("Game finished!");
    HoldItemOverItem* sub = subitem ? subitem->GetComponent<HoldItemOverItem>() : nullptr;
    if (sub) MarkAllDone(*sub);
    else Log::Warning(gameObject().Path() + ": no subitem with a treatment to finish");
    if (engine::Animator* a = AnimatorOf(checkMark.get())) a->Play("ItemDoneAnimation");
    HoldItemOverItem* parent = parentItem.get();
    // The sub-item was marked above, so this check includes it. The parent is marked only when its
    // whole group is done, and the quest is reported only when the parent then counts as finished.
    if (sub && parent && sub->CheckIfAllSubitemsAreDone()) {
        MarkAllDone(*parent);
        if (parent->CheckIfAllItemsAreFinished()) {
            parent->PlayFinishedMarks();
            if (GameObject* done = closeButtonFinishedAnimationHolder.get()) done->SetActive(true);
            if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->QuestCompleted(parent, false, false);
            else Log::Warning(gameObject().Path() + ": no DoctorLevelManager to count the quest");
        }
    }
    // All results are recorded before this point. The two waits, 1.95 seconds together, are
    // followed by nothing.
    co_await engine::WaitSeconds{kEndWait1};
    co_await engine::WaitSeconds{kEndWait2};
}

std::string MouthBacteriaItemGameManager::PlainNumber(float value) {
    // The size limit keeps the cast within range. 5 takes this branch and gives "5", while 2.5
    // falls through to %g, which keeps six significant digits. Infinity fails the limit and also
    // goes to %g.
    if (std::floor(value) == value && std::abs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

void MouthBacteriaItemGameManager::ResetClassValues() {
    gameManager.Reset();
    points = 0;
}
static const RunReset resetMouthBacteriaOnNewRun{&MouthBacteriaItemGameManager::ResetClassValues};

void MouthBacteriaItemGameManager::Reflect(engine::TypeBuilder<MouthBacteriaItemGameManager>& t) {
    using M = MouthBacteriaItemGameManager;
    t.Name("MouthBacteriaItemGameManager").Base<Component>()
        .Field("bacterias", &M::bacterias).Field("rootObjectsForBacterias", &M::rootObjectsForBacterias)
        .Field("minBacteriaCreationTime", &M::minBacteriaCreationTime).Field("maxBacteriaCreationTime", &M::maxBacteriaCreationTime)
        .Field("minBacteriaAnimationSpeed", &M::minBacteriaAnimationSpeed).Field("maxBacteriaAnimationSpeed", &M::maxBacteriaAnimationSpeed)
        .Field("topLeftBorderForBacteriaCreation", &M::topLeftBorderForBacteriaCreation)
        .Field("bottomRightBorderForBacteriaCreation", &M::bottomRightBorderForBacteriaCreation)
        .Field("pointsForLevelComplete", &M::pointsForLevelComplete).Field("parentItem", &M::parentItem)
        .Field("subitem", &M::subitem).Field("bacteriasNumberHolder", &M::bacteriasNumberHolder)
        .Field("checkMark", &M::checkMark).Field("closeButtonFinishedAnimationHolder", &M::closeButtonFinishedAnimationHolder)
        .Op("StartGame", &M::StartGame).Op("CreateOneBacteria", &M::CreateOneBacteria)
        .Op("GameCompleted", &M::GameCompleted);
}

// --- one bacterium -----------------------------------------------------------

void Bacteria::OnTriggerEnter2D(engine::Collider2D& other) {
    // Matched by object name, so renaming the patch would leave bacteria unhittable. This is one
    // flag and not a count of overlaps, which suits a single patch.
    if (other.gameObject().name() == ThroatObject::kPatchName) visible = true;
}

void Bacteria::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() == ThroatObject::kPatchName) visible = false;
}

void Bacteria::BacteriaClicked() {
    MouthBacteriaItemGameManager* game = MouthBacteriaItemGameManager::gameManager.get();
    if (!game) {
        Log::Warning(gameObject().Path() + ": no bacteria game running");
        return;
    }
    float& points = MouthBacteriaItemGameManager::points;
    // A hit in the dark, a second hit on the same bacterium and a hit after the goal all leave the
    // score alone.
    if (!visible || alreadySquashed || points >= game->pointsForLevelComplete) return;
    alreadySquashed = true;
    points += 1;
    if (GameObject* parent = gameObject().parent()) {
        // This component sits on the inner object and the squash plays on its parent, so the
        // parent first takes over the inner local position.
        parent->transform().SetLocalPosition(transform().localPosition());
        Squash(parent);
    }
    DoctorSoundManager::PlaySound(world(), "BoneMatchedSound");
    if (engine::Text* text = game->bacteriasNumberHolder.get()) text->text = MouthBacteriaItemGameManager::PlainNumber(game->pointsForLevelComplete - points);
    // The score climbs from 0 in steps of 1, so the goal must be a whole number to be met exactly.
    // With a goal of 5 the counter shows 4 after the first hit, and the fifth shows 0 and ends the
    // game.
    if (points == game->pointsForLevelComplete) game->GameCompleted();
}

void Bacteria::Reflect(engine::TypeBuilder<Bacteria>& t) {
    t.Name("Bacteria").Base<Component>()
        .Field("alreadySquashed", &Bacteria::alreadySquashed).Field("visible", &Bacteria::visible)
        .Op("BacteriaClicked", &Bacteria::BacteriaClicked);
}

}  // namespace game
