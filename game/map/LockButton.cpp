// Video locks of single items. The item is the lock's parent; its place among
// its siblings is the shade or sticker index.
#include "game/map/LockButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsManager.h"
#include "game/shell/GlobalVariables.h"

namespace game {

using engine::Log;

// An unlock request first leaves a note of what is wanted, in GlobalVariables or with AdsManager,
// and only then asks for the video through StartUnlockForVideo. For shades and stickers the note
// holds the number from ParentIndex, which gives -1 when the lock has no parent; the request then
// ends before any note is changed. ItemUnlocked is the closing step, which presses the parent's
// button and hides the lock.
int LockButton::ParentIndex(const char* what) const {
    engine::GameObject* parent = gameObject().parent();
    if (!parent) {
        Log::Warning(std::string(what) + ": the lock " + gameObject().Path() + " has no item above it");
        return -1;
    }
    return parent->GetSiblingIndex();
}

void LockButton::UnlockShade() {
    const int index = ParentIndex("UnlockShade");
    if (index < 0) return;
    // The flag says which of the two stored numbers counts, so flag and number must be set
    // together. A lock under the third sibling stores shadeToUnlock = 2, while stickerToUnlock
    // keeps whatever it held before.
    GlobalVariables::unlockShade = true;
    GlobalVariables::shadeToUnlock = index;
    StartUnlockForVideo();
}

void LockButton::UnlockSticker() {
    const int index = ParentIndex("UnlockSticker");
    if (index < 0) return;
    GlobalVariables::unlockShade = false;
    GlobalVariables::stickerToUnlock = index;
    StartUnlockForVideo();
}

void LockButton::UnlockDressUpItem() {
    AdsManager::RecordItemToUnlock(&gameObject());
    StartUnlockForVideo();
}

void LockButton::StartUnlockForVideo() {
    AdsManager* ads = AdsManager::Instance(world());
    if (!ads) {
        Log::Warning("StartUnlockForVideo: there is no AdsManager; no video can be shown");
        return;
    }
    ads->IsVideoRewardAvailable();
}

void LockButton::ItemUnlocked() {
    engine::GameObject* parent = gameObject().parent();
    if (auto* button = parent ? parent->GetComponent<engine::Button>() : nullptr) {
        // The reward is due even if the item's button is switched off for now.
        button->onClick.Invoke();
    } else {
        Log::Warning("ItemUnlocked: " + gameObject().Path() + " has no item button above it");
    }
    // Runs after the button's listeners, and also when no button was found, so the lock disappears
    // in either case.
    gameObject().SetActive(false);
}

void LockButton::Reflect(engine::TypeBuilder<LockButton>& t) {
    t.Name("LockButton")
        .Base<engine::Component>()
        .Op("UnlockShade", &LockButton::UnlockShade)
        .Op("UnlockSticker", &LockButton::UnlockSticker)
        .Op("UnlockDressUpItem", &LockButton::UnlockDressUpItem)
        .Op("StartUnlockForVideo", &LockButton::StartUnlockForVideo)
        .Op("ItemUnlocked", &LockButton::ItemUnlocked);
}

}  // namespace game
