// The packing station's controller: counts the items packed, asks for the
// first drag hint, praises the player when everything is in (the family's
// message or a badge, by the scene's version) and reports the station done
// when the scene calls PackingFinished.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MenuManager;
class TutorialController;

class PackingLevelManager final : public engine::Component {
public:
    static constexpr const char* kObjectName = "PackingLevelManager";
    static constexpr const char* kFamilyText =
        "Well done! Everything is packed! Now, it's time to get the kids dressed!";

    // Set in the scene.
    engine::Ref<TutorialController> tutorialController;
    int PackingVersion = 0;  // 0: family popup, 1: badge 6, other: sound only
    int numberOfItems = 0;

    // Taken before the first frame, and the count.
    engine::Ref<MenuManager> menuManager;
    int itemsInPlace = 0;

    void Start() override;

    void ItemFound();
    void AllItemsFound();
    void PackingFinished();

    static void Reflect(engine::TypeBuilder<PackingLevelManager>& t);

private:
    bool finished_ = false;  // PackingFinished reported once
};

}  // namespace game
