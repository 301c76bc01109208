// The KitDemo scene's wiring helpers.
#include "game/interaction/KitDemo.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/interaction/DragableObject.h"
#include "game/interaction/TutorialController.h"

namespace game {

void KitDemoHint::Start() {
    if (TutorialController* hand = tutorial.get()) hand->DragItemToTarget(pairIndex, delay);
    else engine::Log::Warning(gameObject().Path() + ": KitDemoHint has no tutorial");
}

void KitDemoHint::OnBeginDrag(engine::PointerEventData&) {
    if (TutorialController* hand = tutorial.get()) hand->StopTutorial();
}

void KitDemoHint::Reflect(engine::TypeBuilder<KitDemoHint>& t) {
    t.Name("KitDemoHint")
        .Base<engine::Component>()
        .Field("tutorial", &KitDemoHint::tutorial)
        .Field("pairIndex", &KitDemoHint::pairIndex)
        .Field("delay", &KitDemoHint::delay);
}

void KitDemoEvents::Start() {
    // Sized once, here: Update stops at the shorter of the two lists, so items appended later are
    // not watched.
    reported_.assign(items.size(), false);
    // A frame later every other component of the scene has started.
    StartSequence(StartLater());
}

engine::Task KitDemoEvents::StartLater() {
    co_await engine::NextFrame{};
    onStart.Invoke();
}

// Finishing is noticed by polling: an item counts as finished once its isDragable is off. One that
// is already off at the start is therefore reported at the first update, and empty references are
// passed over.
void KitDemoEvents::Update() {
    for (size_t i = 0; i < items.size() && i < reported_.size(); ++i) {
        const DragableObject* item = items[i].get();
        if (reported_[i] || !item || item->isDragable) continue;
        // Marked before the event list runs and not cleared in Update, so an item that becomes
        // draggable again is not reported a second time.
        reported_[i] = true;
        onItemFinished.Invoke();
    }
}

void KitDemoEvents::Reflect(engine::TypeBuilder<KitDemoEvents>& t) {
    t.Name("KitDemoEvents")
        .Base<engine::Component>()
        .Field("onStart", &KitDemoEvents::onStart)
        .Field("items", &KitDemoEvents::items)
        .Field("onItemFinished", &KitDemoEvents::onItemFinished);
}

}  // namespace game
