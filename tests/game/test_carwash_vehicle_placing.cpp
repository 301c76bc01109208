// Placing the vehicle: a good index puts the prefab in the placeholder's place; an index
// outside the tables or the vehicle list is logged and leaves the placeholder where it is.
#include <gtest/gtest.h>

#include "engine/fx/Fx.h"
#include "engine/physics/Physics.h"
#include "game/stations/StationModules.h"
#include "game/stations/carwash/MoveVehicle.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

// Loads a tiny scene with a holder, a placeholder car and a MoveVehicle component, then looks at
// what its start-up did. LoadWith sets the selected index and the length of the vehicle list, the
// two values that decide between replacing the placeholder and logging an error. Results are read
// from the scene under Holder/CAR and from the static wheelsCount, which outlives a load. Waiting
// some seconds afterwards tells a driving holder from a resting one.
class CarWashPlacing : public ShellWorld {
public:
    void SetUp() override {
        ShellWorld::SetUp();
        engine::RegisterPhysicsTypes(types_);
        engine::RegisterFxTypes(types_);
        RegisterCarWashTypes(types_);
    }
    void LoadWith(int selected, int listed) {
        std::string list;
        // Numbers below ten get a leading zero, as in CarWashVehicle03, and listed 0 leaves the
        // array empty.
        for (int i = 0; i < listed; ++i) list += std::string(i ? ", " : "") + "\"CarWashVehicle" + (i < 10 ? "0" : "") + std::to_string(i) + "\"";
        Load("CarWashPlacing", R"({"resolution": [1400, 800], "objects": [
            {"name": "Holder", "position": [10, 20], "children": [{"name": "CAR", "position": [0, -147]}]},
            {"name": "Mover", "components": [{"type": "MoveVehicle", "CAR": "Holder/CAR", "SelectedVehicle": )" +
                                     std::to_string(selected) + R"(, "VEHICLES": [)" + list + R"(]}]}]})");
    }
};

TEST_F(CarWashPlacing, AGoodIndexReplacesThePlaceholder) {
    LoadWith(15, 22);
    GameObject* car = Obj("Holder/CAR");
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetComponent<engine::Animator>(), nullptr) << "the vehicle, not the placeholder";
    EXPECT_EQ(MoveVehicle::wheelsCount, 0);
    EXPECT_FLOAT_EQ(car->transform().localScale().x, 0.88f);
    // The holder waits 13 units to the left and drives in.
    EXPECT_NEAR(Obj("Holder")->transform().position().x, 10 - 1300, 1);
    Seconds(4.5f);
    EXPECT_NEAR(Obj("Holder")->transform().position().x, 10, 1);
    // The car keeps the placeholder's offset: holder 20 plus local -147 gives -127.
    EXPECT_NEAR(car->transform().position().y, 20 - 147, 1);
}

TEST_F(CarWashPlacing, ABadIndexIsLoggedAndNothingMoves) {
    struct Case {
        int selected, listed;
    } cases[] = {{22, 22}, {-1, 22}, {5, 3}, {0, 0}};
    // 22 is one past a list of 22, 5 lies beyond a list of 3, and 0 has nothing to point at in an
    // empty list.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.listed));
        // A value other than the expected 2 goes in first, so a count left over from an earlier
        // case cannot pass the check.
        MoveVehicle::wheelsCount = 3;
        const int before = LogCount("is not a vehicle of the tables and the list");
        LoadWith(c.selected, c.listed);
        EXPECT_EQ(LogCount("is not a vehicle of the tables and the list"), before + 1);
        EXPECT_EQ(MoveVehicle::wheelsCount, 2);
        GameObject* car = Obj("Holder/CAR");
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->GetComponent<engine::Animator>(), nullptr) << "the placeholder stays";
        Seconds(1);
        EXPECT_NEAR(Obj("Holder")->transform().position().x, 10, 0.01);
        EXPECT_NEAR(Obj("Holder")->transform().position().y, 20, 0.01);
    }
}

}  // namespace
}  // namespace game::test
