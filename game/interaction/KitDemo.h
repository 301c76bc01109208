// Small helpers of the KitDemo scene that wire the kit's parts together where
// the kit itself has no event lists: a hint on scene start that ends when the
// item is grabbed, and event lists for scene start and finished items.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/input/PointerEvents.h"

namespace game {

class DragableObject;
class TutorialController;

// On a draggable item: asks for a drag hint on start and stops the hand when the item is grabbed.
class KitDemoHint final : public engine::Component, public engine::BeginDragHandler {
public:
    engine::Ref<TutorialController> tutorial;
    int pairIndex = 0;
    float delay = 1;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& data) override;

    static void Reflect(engine::TypeBuilder<KitDemoHint>& t);
};

// `onStart` one frame after the scene starts; `onItemFinished` once for each item as it finishes.
class KitDemoEvents final : public engine::Component {
public:
    engine::EventList onStart;
    std::vector<engine::Ref<DragableObject>> items;
    engine::EventList onItemFinished;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<KitDemoEvents>& t);

private:
    engine::Task StartLater();
    std::vector<bool> reported_;
};

}  // namespace game
