// Target-side effects for an ItemDragEvents item's event lists: fade the
// target's image or count rubs, and report the limit through targetDone.
// The item switches it on while it touches the target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace engine {
class Image;
}

namespace game {

class DragSystemEffects final : public engine::Component {
public:
    engine::EventList targetDone;
    engine::Ref<engine::Image> tempImage;
    int rubCounter = 0;

    void OnEnable() override;
    void FadeImage(float fadeAmount);
    void Rubbing(int rubs);
    void EnableTarget();

    static void Reflect(engine::TypeBuilder<DragSystemEffects>& t);
};

}  // namespace game
