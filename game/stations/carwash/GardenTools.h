// The tools of jobs 01 and 02 that work on single objects: the leaf blower, the
// shears and the branches they cut.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
}

namespace game {

class LeafBlower final : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Ref<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
    float x = 0, y = 0;
    engine::Ref<engine::Image> Air;
    engine::Ref<engine::GameObject> target;
    engine::Vec3 diffPos{0, 0, 0};
    // Numbered like psLeaves1 to psLeaves5 and all true at the start; a sixth system would need
    // its entry in both rows.
    bool bLeaves1 = true, bLeaves2 = true, bLeaves3 = true, bLeaves4 = true, bLeaves5 = true;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void TestClean();

    static void Reflect(engine::TypeBuilder<LeafBlower>& t);

private:
    void Place(engine::Vec2 screen, float top);
    void EndDrag(bool place, engine::Vec2 screen);
};

class Shears final : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    bool bEnableCut = true;
    float x = 0, y = 0;
    engine::Ref<engine::Animator> anim;
    // Each name ends in its own comma, the last one too, so an entry can be searched for and
    // erased together with its comma, and "branch1," does not match inside a name such as
    // "branch10,".
    std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
    engine::Vec3 diffPos{0, 0, 0};
    engine::Vec3 offPos{1, 0.6f, 0};
    engine::Vec3 offPos2{-0.5f, 0.5f, 0};

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // A stay callback repeats for as long as the colliders overlap, so the same collider can
    // arrive here many times in a row.
    void OnTriggerStay2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<Shears>& t);

private:
    // The Ref is taken by value because a coroutine keeps its parameters in its own frame; a C++
    // reference to the caller's variable could dangle after the first wait.
    engine::Task CutBranch(engine::Ref<engine::GameObject> branch);
    engine::Vec2 pointer_{0, 0};
};

class Branch final : public engine::Component {
public:
    // A plain pointer, unlike the Ref members of the tools above: it is null until assigned and
    // cannot tell when its target is gone.
    engine::RectTransform* rect = nullptr;
    bool bCut = false;
    float speedx = 1, speedy = 1;
    float gravity = -0.2f;

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<Branch>& t);
};

}  // namespace game
