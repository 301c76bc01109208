// On the tent's main menu: its animation reports that the flag-painting panel
// has come in, and the scene's event list passes it on (to set the flag up).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace game {

class TentMenuEvents final : public engine::Component {
public:
    engine::EventList onGameplay2Shown;  // set in the scene

    void Gameplay2Shown() { onGameplay2Shown.Invoke(); }

    static void Reflect(engine::TypeBuilder<TentMenuEvents>& t) {
        t.Name("TentMenuEvents")
            .Base<engine::Component>()
            .Field("onGameplay2Shown", &TentMenuEvents::onGameplay2Shown)
            .Op("Gameplay2Shown", &TentMenuEvents::Gameplay2Shown);
    }
};

}  // namespace game
