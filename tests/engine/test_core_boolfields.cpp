// Lists of flags in scene data: read, written back, copied by Instantiate, and
// a bad item named in the load error.
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace engine::test {
namespace {

// A std::vector<bool> field goes through scene loading, writing by reflection and Instantiate. Its
// elements are packed bits reached through proxies, not plain bools, so code written for other
// lists may not fit it. The fixture registers Flags before a scene names it.
class Flags final : public Component {
public:
    std::vector<bool> done;
    static void Reflect(TypeBuilder<Flags>& t) { t.Name("Flags").Field("done", &Flags::done); }
};

class CoreBoolFields : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        types_.Register<Flags>();
    }
    Flags* FlagsAt(std::string_view path) { return Obj(path)->GetComponent<Flags>(); }
};

TEST_F(CoreBoolFields, ReadWriteAndCopy) {
    Load("Flags", R"({"objects": [{"name": "A", "components": [{"type": "Flags", "done": [true, false, true]}]}]})");
    Flags* flags = FlagsAt("A");
    EXPECT_EQ(flags->done, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(flags->type().FindField("done")->write(*flags), Json::parse("[true, false, true]"));
    // Changed after loading, so the copy has to take the live values and not those in the scene.
    flags->done[1] = true;
    GameObject* copy = world().Instantiate(*Obj("A"));
    EXPECT_EQ(copy->GetComponent<Flags>()->done, (std::vector<bool>{true, true, true}));
}

TEST_F(CoreBoolFields, BadItemFailsTheLoad) {
    // The number 1 is not accepted as true. Items count from 0, so the error names item 1.
    WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Flags", "done": [true, 1]}]}]})");
    EXPECT_FALSE(world().LoadSceneNow("Bad"));
    EXPECT_NE(LastError().find("item 1: expected true or false"), std::string::npos) << LastError();
}

}  // namespace
}  // namespace engine::test
