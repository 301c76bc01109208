// Input blocker on the scene object "BlockAll".
#include "game/shell/BlockClicks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/RunReset.h"

namespace game {

void BlockClicks::Awake() {
    Instance.Reset(this);
    Group();
}

// The reference is filled on first use and kept. While it is still empty, each call searches
// again, so a "BlockAll" that was absent during Awake can be picked up later. The component's own
// object is tried before the scene-wide search.
engine::CanvasGroup* BlockClicks::Group() {
    if (!BlockAll) {
        engine::GameObject* o = gameObject().name() == "BlockAll" ? &gameObject() : world().Find("BlockAll");
        if (o) BlockAll.Reset(o->GetComponent<engine::CanvasGroup>());
    }
    return BlockAll.get();
}

void BlockClicks::SetBlockAll(bool blockRays) {
    if (engine::CanvasGroup* group = Group()) group->SetBlocksRaycasts(blockRays);
    else engine::Log::Warning("BlockClicks: no canvas group on \"BlockAll\" in " + world().activeSceneName());
}

void BlockClicks::SetBlockAllDelay(float time, bool blockRays) {
    // The pending sequence has to stop first, or both would run out: a block after 2 seconds
    // followed by an unblock after 1 would end blocked. A direct SetBlockAll stops nothing, so a
    // delayed change already waiting still applies after it.
    StopAllSequences();
    StartSequence(DelayedBlock(time, blockRays));
}

engine::Task BlockClicks::DelayedBlock(float time, bool blockRays) {
    co_await engine::WaitSeconds{time};
    SetBlockAll(blockRays);
}

// Instance is static and outlives the scene objects, so it has to be emptied between runs.
void BlockClicks::ResetClassValues() { Instance.Reset(); }
static const RunReset resetOnNewRun{&BlockClicks::ResetClassValues};

void BlockClicks::Reflect(engine::TypeBuilder<BlockClicks>& t) {
    t.Name("BlockClicks")
        .Base<engine::Component>()
        .Field("BlockAll", &BlockClicks::BlockAll)
        .Op("SetBlockAll", &BlockClicks::SetBlockAll);
}

}  // namespace game
