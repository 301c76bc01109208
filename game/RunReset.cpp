#include "game/RunReset.h"

#include <vector>

namespace game {
namespace {

// Filled during static initialisation, so it must exist before any registrar runs.
std::vector<RunReset::Fn>& Resets() {
    static std::vector<RunReset::Fn> resets;
    return resets;
}

}  // namespace

RunReset::RunReset(Fn reset) { Resets().push_back(reset); }

void RunReset::ResetAll() {
    for (Fn reset : Resets()) reset();
}

}  // namespace game
