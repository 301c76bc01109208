// Effect components for scene event lists: an animator's "Counter" stepped up
// and down, a collider's trigger contacts exposed as event lists, and a group
// of objects shown or hidden one by one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

class BasicEffects_AnimatorStateManager final : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the own object's when not set

    void Start() override;
    void Effect_IncreaseStateCounter();
    void Effect_DecreaseStateCounter();

    static void Reflect(engine::TypeBuilder<BasicEffects_AnimatorStateManager>& t);

private:
    void StepCounter(int by);
};

class BasicEffects_ExposeTriggerEvents final : public engine::Component {
public:
    engine::EventList triggerEnter;
    engine::EventList triggerStay;
    engine::EventList triggerExit;
    engine::Ref<engine::Collider2D> otherCollider;  // the last one that entered

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Effect_DestroyOther();

    static void Reflect(engine::TypeBuilder<BasicEffects_ExposeTriggerEvents>& t);
};

class BasicEffects_ItemGroupManager final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::EventList finishedGroupOfItems;
    int counter = 0;

    void Start() override;
    void SetCounterToZero() { counter = 0; }
    void SetCounterToMax() { counter = static_cast<int>(items.size()) - 1; }
    void Effect_ActivateOneByOneForward(bool destroyPrevious);
    void Effect_DeactivateOneByOneForward(bool destroyPrevious);

    static void Reflect(engine::TypeBuilder<BasicEffects_ItemGroupManager>& t);

private:
    // items[counter], or null (logged) when the counter is outside the list or the item is gone.
    engine::GameObject* ItemAtCounter(const char* operation) const;
};

}  // namespace game
