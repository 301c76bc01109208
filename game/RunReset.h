// Class-wide values go back to their start values when a new run begins.
// A holder registers its reset beside its own definition, so no hand-kept
// list can forget one:
//
//   static const game::RunReset resetOnNewRun{&FishingLevelManager::ResetClassValues};
//
// Resets must not depend on each other's order.
#pragma once

namespace game {

class RunReset {
public:
    using Fn = void (*)();
    explicit RunReset(Fn reset);

    // Every registered reset, in registration order.
    static void ResetAll();
};

}  // namespace game
