// Stands in for a station that is not built yet: its home button goes back
// to the map and its Finish button reports the mini-game as done, so the
// chain of stations can be played from the map to the end.
#pragma once

#include "engine/core/Component.h"

namespace game {

class StationStandIn final : public engine::Component {
public:
    void ButtonHomeClicked();
    void ButtonFinishClicked();

    static void Reflect(engine::TypeBuilder<StationStandIn>& t);
};

}  // namespace game
