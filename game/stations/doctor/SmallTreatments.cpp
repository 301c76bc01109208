// The throat, the torch light and the x-ray window.
#include "game/stations/doctor/SmallTreatments.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/interaction/ItemDragCommon.h"
#include "game/stations/doctor/HoldItemOverItem.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

// --- the throat --------------------------------------------------------------

void ThroatObject::SwitchFirstChild(engine::Collider2D& other, bool on) {
    // Colliders other than the light's patch are ignored, and so is a throat without children, as
    // GetChild(0) needs one.
    if (other.gameObject().name() != kPatchName || gameObject().childCount() == 0) return;
    GameObject* first = gameObject().GetChild(0);
    if (auto* box = first->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
    else Log::Warning(first->Path() + ": the throat's first child has no box collider to switch");
}

void ThroatObject::OnTriggerEnter2D(engine::Collider2D& other) { SwitchFirstChild(other, true); }
void ThroatObject::OnTriggerExit2D(engine::Collider2D& other) { SwitchFirstChild(other, false); }

void ThroatObject::Reflect(engine::TypeBuilder<ThroatObject>& t) { t.Name("ThroatObject").Base<Component>(); }

// --- the torch light ---------------------------------------------------------

void BlacknesDragScript::Start() {
    // An earlier call to ItemDragAwake has already recorded the home position; doing it again here
    // could record a place the light has since moved to.
    if (!awake_) ItemDragAwake();
}

// Makes the present local position the one the light returns to, and drops any hold or return in
// progress.
void BlacknesDragScript::ItemDragAwake() {
    awake_ = true;
    isHoldingItem = false;
    startPosition = transform().localPosition();
    returningToStartPosition = false;
}

void BlacknesDragScript::OnMouseDown() {
    isHoldingItem = true;
    if (scaleWhenGrabbed) transform().SetLocalScale(scaleVector);
}

// Shared by a normal release, an application pause and a release noticed only in Update. It only
// raises the flag; Update does the travelling.
void BlacknesDragScript::LetGo() {
    isHoldingItem = false;
    if (scaleWhenGrabbed) transform().SetLocalScale({1, 1, 1});
    returningToStartPosition = true;
}

void BlacknesDragScript::OnMouseUp() { LetGo(); }

// The argument is ignored, so the light is let go on every such call, whether pausing or resuming.
void BlacknesDragScript::OnApplicationPause(bool) {
    if (isActiveAndEnabled()) LetGo();
}

void BlacknesDragScript::Update() {
    engine::Transform& t = transform();
    const float dt = world().time().deltaTime();
    // A finger lifted while the light was hidden (its panel closed) sent no mouse-up.
    if (isHoldingItem && !world().input().GetMouseButton(0)) LetGo();
    if (isHoldingItem) {
        const engine::Vec2 pointer = world().input().mousePosition();
        // The offset is added in screen pixels, before the conversion to world space.
        Vec3 target = itemdrag::ScreenToWorldPoint(world(), pointer + engine::Vec2{offsetVector.x, offsetVector.y});
        target.z = kDepth;
        // Moves by a share of the remaining way, so the light trails the pointer: speed 10 at 60
        // frames a second covers about a sixth of it per frame.
        t.SetPosition(itemdrag::Lerp(t.position(), target, draggingSpeed * dt));
        return;
    }
    // With returnToStartPosition off, the pending return stays flagged and begins once that is
    // switched on.
    if (!returnToStartPosition || !returningToStartPosition) return;
    // The way home is measured in local space, unlike the drag, and z is kDepth rather than the
    // recorded z.
    const Vec3 goal{startPosition.x, startPosition.y, kDepth};
    Vec3 p = itemdrag::Lerp(t.localPosition(), goal, draggingSpeed * dt / 1.5f);
    // Each step covers only part of the gap, so without this threshold the return would creep on
    // without a clear end.
    const bool arrived = glm::distance(p, goal) < kNear;
    if (arrived) {
        p = goal;
        returningToStartPosition = false;
    }
    t.SetLocalPosition(p);
    if (arrived)
        if (auto* h = GetComponent<HoldItemOverItem>(); h && h->swapItemGraphics) h->ShowActiveGraphics(false);
}

void BlacknesDragScript::Reflect(engine::TypeBuilder<BlacknesDragScript>& t) {
    using B = BlacknesDragScript;
    t.Name("BlacknesDragScript").Base<Component>()
        .Field("draggingSpeed", &B::draggingSpeed).Field("isHoldingItem", &B::isHoldingItem)
        .Field("startPosition", &B::startPosition).Field("offsetVector", &B::offsetVector)
        .Field("scaleWhenGrabbed", &B::scaleWhenGrabbed).Field("scaleVector", &B::scaleVector)
        .Field("returnToStartPosition", &B::returnToStartPosition)
        .Field("returningToStartPosition", &B::returningToStartPosition)
        .Op("ItemDragAwake", &B::ItemDragAwake);
}

// --- the x-ray window --------------------------------------------------------

void Rendgen::Start() {
    holdingRendgen = brokenBoneFound = returningToStartPosition = false;
    rendgenStartPosition = transform().localPosition();
    // The bones start at the negated window position so that the two cancel out: a window at (30,
    // -20) puts them at (-30, 20).
    bonesStartPosition = -rendgenStartPosition;
    if (GameObject* bones = bonesImage.get()) bonesStartPositionOffset = bones->transform().localPosition() + rendgenStartPosition;
    SetStartPosition();
}

// Also callable later to begin the treatment again; it relies on the position recorded by Start.
void Rendgen::SetStartPosition() {
    brokenBoneFound = holdingRendgen = false;
    transform().SetLocalPosition(rendgenStartPosition);
    if (GameObject* bones = bonesImage.get()) bones->transform().SetLocalPosition(bonesStartPosition);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

// Cancels the movement of the window and of its parent, which holds still a bones picture that is
// an unscaled child of the window. With the window at (50, 0) and its parent at (10, 0), the bones
// go to (-60, 0), and the three add up to 0.
void Rendgen::MoveRendgen() {
    GameObject* bones = bonesImage.get();
    if (!bones) {
        // This runs every frame, so the warning is given once.
        if (!warned_) Log::Warning(gameObject().Path() + ": the x-ray window has no bonesImage");
        warned_ = true;
        return;
    }
    const GameObject* parent = gameObject().parent();
    const Vec3 parentLocal = parent ? parent->transform().localPosition() : Vec3{0, 0, 0};
    bones->transform().SetLocalPosition(-transform().localPosition() - parentLocal);
}

// Following in the late step lets the bones make up for a window move made in the same frame's
// Update.
void Rendgen::LateUpdate() { MoveRendgen(); }

void Rendgen::Reflect(engine::TypeBuilder<Rendgen>& t) {
    using R = Rendgen;
    t.Name("Rendgen").Base<Component>()
        .Field("bonesImage", &R::bonesImage).Field("holdingRendgen", &R::holdingRendgen)
        .Field("brokenBoneFound", &R::brokenBoneFound).Field("returningToStartPosition", &R::returningToStartPosition)
        .Field("mouseOffset", &R::mouseOffset).Field("bonesStartPositionOffset", &R::bonesStartPositionOffset)
        .Field("rendgenStartPosition", &R::rendgenStartPosition).Field("bonesStartPosition", &R::bonesStartPosition)
        .Op("SetStartPosition", &R::SetStartPosition).Op("MoveRendgen", &R::MoveRendgen);
}

}  // namespace game
