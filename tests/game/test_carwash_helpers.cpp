// The car wash's look-up of objects that may start switched off.
#include <gtest/gtest.h>

#include "game/stations/carwash/CarWashHelpers.h"
#include "tests/engine/TestWorld.h"

namespace game::test {
namespace {

using engine::GameObject;

class CarWashFind : public engine::test::TestWorld {};

TEST_F(CarWashFind, FindsHiddenObjectsByWholeNamesOnly) {
    Load("CarWashFind", R"({"objects": [
        {"name": "Hall", "children": [{"name": "Tools", "active": false, "children": [
            {"name": "Sponge"}, {"name": "BigSponge"}]}]},
        {"name": "GasPump", "active": false}]})");
    GameObject* tools = world().Find("Hall/Tools");
    ASSERT_NE(tools, nullptr);
    struct Case {
        const char* path;
        const char* found;  // the found object's full path; null for none
    } cases[] = {
        {"Tools/Sponge", "Hall/Tools/Sponge"},       // under a switched-off parent
        {"Tools/BigSponge", "Hall/Tools/BigSponge"},
        {"GasPump", "GasPump"},                     // a switched-off root
        {"Hall/Tools/Sponge", "Hall/Tools/Sponge"},  // the plain look-up
        {"ools/Sponge", nullptr},                   // a piece of a name is not a name
        {"Sponge/Tools", nullptr},
        {"Tools/Brush", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* o = carwash::FindIncludingHidden(world(), c.path);
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_EQ(o->Path(), c.found) << c.path;
    }
}

TEST_F(CarWashFind, ADestroyedObjectIsNotFound) {
    Load("CarWashFind", R"({"objects": [{"name": "Tools", "active": false, "children": [{"name": "Shears"}]}]})");
    GameObject* shears = carwash::FindIncludingHidden(world(), "Tools/Shears");
    ASSERT_NE(shears, nullptr);
    world().Destroy(shears);
    EXPECT_EQ(carwash::FindIncludingHidden(world(), "Tools/Shears"), nullptr);
}

}  // namespace
}  // namespace game::test
