// The game as the application sees it: its component types, the run-wide
// values reset on every new run, and the driver commands it adds.
#pragma once

#include "engine/app/Module.h"

namespace game {

class PinewanderModule final : public engine::Module {
public:
    void RegisterTypes(engine::TypeRegistry& types) override;
    void ResetRunState() override;
    void RegisterDriverCommands(engine::Driver& driver) override;
    void WorldCreated(engine::World& world) override;
};

}  // namespace game
