// A draggable item that must be held (or rubbed) over each target for a while;
// the target's image fades while it is held and its "EffectsHolder" shows.
#pragma once

#include <string_view>
#include <vector>

#include "game/interaction/DragableObject.h"

namespace engine {
class Image;
class Rigidbody2D;
}  // namespace engine

namespace game {

// The value is the sign of the target image's alpha change.
enum class EChangeOpacity : int { No = 0, FadeIn = 1, FadeOut = -1 };
std::string_view ChangeOpacityName(EChangeOpacity value);

class ItemHoldForPeriodOfTIme final : public DragableObject {
public:
    // Set in the scene.
    bool rub = false;
    float timeToHold = 1;
    EChangeOpacity opacityMultiplyer = EChangeOpacity::No;

    // Working values.
    bool onPlace = false;
    engine::Ref<engine::Image> otherImage;
    engine::Ref<engine::GameObject> effectsHolder;
    std::vector<float> timePerTarget;  // never reset: leaving a target keeps its time
    engine::Vec3 lastFramePos{-1000, -1000, -1000};

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void EndDragMethod() override;

    static void Reflect(engine::TypeBuilder<ItemHoldForPeriodOfTIme>& t);

private:
    engine::Rigidbody2D* CurrentTargetBody() const;
    void LeaveTarget();
};

}  // namespace game

namespace engine {

// Written by name: "No", "FadeIn", "FadeOut".
template <>
struct FieldTraits<game::EChangeOpacity> {
    static std::string Kind() { return "opacity change"; }
    static void Read(game::EChangeOpacity& out, const Json& j, LoadContext& ctx);
    static Json Write(game::EChangeOpacity v) { return std::string(game::ChangeOpacityName(v)); }
    static void Copy(game::EChangeOpacity from, game::EChangeOpacity& to, const CloneMap&) { to = from; }
};

}  // namespace engine
