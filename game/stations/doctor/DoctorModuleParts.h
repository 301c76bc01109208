// Pieces of the doctor's registration kept beside what they register.
#pragma once

namespace engine {
class Driver;
}

namespace game {

void RegisterPotionDriverCommands(engine::Driver& driver);

}  // namespace game
