// The hint hand of a mini-game: after a delay it taps on an item, or carries
// an imaginary item from where it lies to its target over and over, until the
// player acts and the station stops it. The hand is the controller's first child.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

struct ItemTargetPair {
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> target;
};

class TutorialController final : public engine::Component {
public:
    // Set in the scene: hints addressed by index.
    std::vector<engine::Ref<engine::GameObject>> tapTargets;
    std::vector<ItemTargetPair> itemTargetPair;

    // The hand, found before the first frame, and the running drag hint.
    engine::Ref<engine::GameObject> animHolder;
    engine::Ref<engine::Animator> anim;
    float distance = 0;
    engine::Vec3 itemPos{0, 0, 0};
    engine::Vec3 targetPos{0, 0, 0};
    engine::SequenceHandle crtn;      // the pending hint (its delay)
    engine::SequenceHandle moveCrtn;  // the running hand movement
    engine::NextPhysicsStep waitForFixedUpdate;

    void Start() override;

    // A new hint replaces a pending one. Two arguments: callable from code only.
    void DragItemToTarget(int index, float delay);
    void TapTheTarget(int index, float delay);
    void StopTutorial();

    static void Reflect(engine::TypeBuilder<TutorialController>& t);

private:
    engine::GameObject* Hand();
    void StopPending();
    void PlayOnHand(const char* state);
    engine::Task TapHint(int index, float delay);
    engine::Task DragHint(int index, float delay);
    engine::Task MoveHand();
};

}  // namespace game

namespace engine {

// Scene form: {"item": "path", "target": "path"}.
template <>
struct FieldTraits<game::ItemTargetPair> {
    static std::string Kind() { return "item and target"; }
    static void Read(game::ItemTargetPair& out, const Json& j, LoadContext& ctx);
    static Json Write(const game::ItemTargetPair& v);
    static void Copy(const game::ItemTargetPair& from, game::ItemTargetPair& to, const CloneMap& map);
};

}  // namespace engine
