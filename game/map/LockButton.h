// The video lock over a single item (a colour shade, a sticker, a dress-up
// item): records what is to be opened, asks for a rewarded video, and opens
// the item by pressing its button once the video was watched.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LockButton final : public engine::Component {
public:
    void UnlockShade();
    void UnlockSticker();
    void UnlockDressUpItem();
    void StartUnlockForVideo();
    void ItemUnlocked();

    static void Reflect(engine::TypeBuilder<LockButton>& t);

private:
    int ParentIndex(const char* what) const;
};

}  // namespace game
