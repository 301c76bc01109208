// Packing an item into the slot of a container with the same tag.
#include "game/stations/packing/PackingItem.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/interaction/TutorialController.h"
#include "game/sound/SoundManager.h"
#include "game/stations/packing/PackingLevelManager.h"

namespace game {

using engine::Log;

// The manager is looked up by object name on each drag. Without one the hint can't be stopped,
// which is logged; a manager that has no hint is passed over silently.
void PackingItem::BeginDragMethod() {
    engine::GameObject* holder = world().Find(PackingLevelManager::kObjectName);
    auto* manager = holder ? holder->GetComponent<PackingLevelManager>() : nullptr;
    if (!manager) {
        Log::Warning(gameObject().Path() + ": there is no \"PackingLevelManager\" to stop the hint");
        return;
    }
    if (TutorialController* hint = manager->tutorialController.get()) hint->StopTutorial();
}

// OnTriggerEnter2D uses the target's parent and first child unchecked, so both tests here must
// stay. Refusing other PackingItems matters because two items can carry the same tag.
bool PackingItem::IsContainerSlot(const engine::GameObject& target) {
    if (target.GetComponent<PackingItem>()) return false;
    if (target.childCount() == 0) return false;
    const engine::GameObject* container = target.parent();
    return container && container->GetComponent<engine::Animator>();
}

void PackingItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isDragable) return;  // packed already
    engine::GameObject& target = other.gameObject();
    if (target.tag() != gameObject().tag()) return;
    if (!IsContainerSlot(target)) return;

    StopGlide();
    // Doubles as the packed flag: a further trigger event returns at the top, so the item is
    // neither moved nor counted twice.
    isDragable = false;
    gameObject().SetParent(target.GetChild(0), false);
    transform().SetLocalPosition({0, 0, 0});

    if (auto* fill = target.parent()->GetComponent<engine::Animator>()) {
        // The fill level lives in the container's Animator, so items sharing a container advance
        // the same "Phase". The field keeps the value from before the step: with "Phase" at 2, it
        // holds 2 and the animator goes to 3.
        currentAnimPhase = fill->GetInteger("Phase");
        fill->SetInteger("Phase", currentAnimPhase + 1);
    }

    engine::GameObject* holder = world().Find(PackingLevelManager::kObjectName);
    // A missing manager costs only the count; the item still ends up packed.
    if (auto* manager = holder ? holder->GetComponent<PackingLevelManager>() : nullptr) manager->ItemFound();
    else Log::Warning(gameObject().Path() + ": there is no \"PackingLevelManager\" to count the item");

    if (check) check->SetActive(true);

    // Turning off the slot's collider keeps a second item with the same tag from landing in a
    // filled slot; the item's own goes off so it sets off no further triggers.
    other.SetEnabled(false);
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    SetEnabled(false);
}

void PackingItem::Reflect(engine::TypeBuilder<PackingItem>& t) {
    t.Name("PackingItem").Base<DragableObject>().Field("currentAnimPhase", &PackingItem::currentAnimPhase);
}

// Checks the sound switch at each call, so a change applies from the next thump; an unset source
// is silent.
void PackingContainerSound::PlayThump() {
    engine::AudioSource* source = thump.get();
    if (source && SoundManager::soundOn == 1) source->Play();
}

void PackingContainerSound::Reflect(engine::TypeBuilder<PackingContainerSound>& t) {
    t.Name("PackingContainerSound")
        .Base<engine::Component>()
        .Field("thump", &PackingContainerSound::thump)
        .Op("PlayThump", &PackingContainerSound::PlayThump);
}

}  // namespace game
