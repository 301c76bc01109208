// Transforms: world values through parents, re-parenting with and without
// keeping the world pose, cached matrices after changes up the tree, and UI
// rectangles laid out by anchors, pivot and offsets.
#include "TestWorld.h"

namespace engine::test {
namespace {

class CoreTransform : public TestWorld {};

// Each axis is checked on its own within 0.0001, since a turn by 90 degrees leaves small float
// residue where the exact answer is 0. The checks don't stop the test, so one wrong axis still
// shows the other two.
void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(CoreTransform, WorldValuesComposeThroughParents) {
    GameObject* parent = world().CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerZ(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = world().CreateObject("Child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerZ(15);
    // Parent scale first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2). The angles add up to 90 + 15 = 105.
    ExpectNear(child->transform().position(), {10, 2, 0});
    EXPECT_NEAR(child->transform().eulerZ(), 105, 1e-4);
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    // The round trip must return the starting point, so the inverse has to undo position, rotation
    // and scale together.
    ExpectNear(child->transform().InverseTransformPoint(child->transform().TransformPoint({3, 4, 0})), {3, 4, 0});
    // A direction takes the parent's rotation but not its scale or position: the result has length
    // 1 although the parent scales by 2.
    ExpectNear(parent->transform().TransformDirection({1, 0, 0}), {0, 1, 0});

    // A change up the tree reaches cached world values below.
    parent->transform().SetLocalPosition({0, 5, 0});
    // The child's offset in the world is still (0, 2), so the new parent position (0, 5) gives (0,
    // 7).
    ExpectNear(child->transform().position(), {0, 7, 0});
    child->transform().SetPosition({1, 1, 0});
    ExpectNear(child->transform().position(), {1, 1, 0});
    // Setting a world position solves for the local one: (1, 1) - (0, 5) = (1, -4), turned back by
    // 90 degrees is (-4, -1), and divided by the scale 2 is (-2, -0.5).
    ExpectNear(child->transform().localPosition(), {-2, -0.5f, 0});
}

TEST_F(CoreTransform, ReparentingKeepsTheWorldPoseUnlessAsked) {
    GameObject* a = world().CreateObject("A");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerZ(90);
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = world().CreateObject("B");
    b->transform().SetLocalPosition({0, 3, 0});
    GameObject* c = world().CreateObject("C", a);
    c->transform().SetLocalPosition({1, 0, 0});

    c->SetParent(b);
    EXPECT_EQ(c->parent(), b);
    // B has no rotation or scale, so the pose C had under A now has to sit in C's own local
    // values: position (10, 2) - (0, 3) = (10, -1), angle 90 and scale 2.
    ExpectNear(c->transform().position(), {10, 2, 0});
    EXPECT_NEAR(c->transform().eulerZ(), 90, 1e-4);
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});

    c->SetParent(a, false);
    ExpectNear(c->transform().localPosition(), {10, -1, 0});  // the local values travel as they are
    c->SetParent(nullptr);
    // An object moved to the top level joins the end of the root list.
    EXPECT_EQ(world().roots().back().get(), c);

    // Refused: under its own descendant.
    GameObject* d = world().CreateObject("D", c);
    // D hangs under C, so accepting this would close a loop in the tree. The call leaves C a root
    // and logs the reason.
    c->SetParent(d);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("under its own descendant"));
}

TEST_F(CoreTransform, SiblingOrder) {
    GameObject* p = world().CreateObject("P");
    for (const char* n : {"a", "b", "c"}) world().CreateObject(n, p);
    p->Find("c")->transform().SetAsFirstSibling();
    p->Find("a")->transform().SetAsLastSibling();
    // The order goes from abc to cab, then to cba; b already stands at index 1, so this last move
    // must change nothing.
    p->Find("b")->SetSiblingIndex(1);
    std::string order;
    for (const auto& ch : p->children()) order += ch->name();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(p->Find("a")->GetSiblingIndex(), 2);
    // Three children make 0 to 2 the valid indexes; index 3 returns null and logs a message.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_TRUE(Log::Contains("GetChild(3) out of range"));
}

TEST_F(CoreTransform, RectanglesFollowAnchorsPivotAndParentSize) {
    GameObject* canvas = world().CreateObject("Canvas", nullptr, true);
    RectTransform* root = canvas->rectTransform();
    ASSERT_NE(root, nullptr);
    root->SetSizeDelta({800, 600});

    // Pinned to the parent's bottom-left corner.
    RectTransform* corner = world().CreateObject("Corner", canvas, true)->rectTransform();
    corner->SetAnchorMin({0, 0});
    corner->SetAnchorMax({0, 0});
    corner->SetPivot({0, 0});
    corner->SetSizeDelta({100, 50});
    corner->SetAnchoredPosition({10, 20});
    // The canvas is centred on its pivot, so its bottom-left corner is (-400, -300); adding the
    // anchored (10, 20) gives (-390, -280).
    ExpectNear(corner->localPosition(), {-390, -280, 0});
    const Rect cr = corner->WorldRect();
    // With the pivot at (0, 0) the rectangle starts exactly at the object's position.
    EXPECT_FLOAT_EQ(cr.x, -390);
    EXPECT_FLOAT_EQ(cr.y, -280);
    EXPECT_FLOAT_EQ(cr.width, 100);
    EXPECT_FLOAT_EQ(cr.height, 50);
    corner->SetLocalPosition({0, 0, 0});
    // Setting the local position works the anchored one out backwards: 0 - (-400) = 400 and 0 -
    // (-300) = 300.
    EXPECT_EQ(corner->anchoredPosition(), Vec2(400, 300));

    // Stretched with a 10-unit margin, set through the offsets.
    RectTransform* panel = world().CreateObject("Panel", canvas, true)->rectTransform();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    panel->SetOffsetMin({10, 10});
    panel->SetOffsetMax({-10, -10});
    // With separate anchors the size is the parent's plus sizeDelta. The offsets give sizeDelta =
    // -10 - 10 = -20 on both axes, hence 800 - 20 = 780 and 600 - 20 = 580; equal margins keep the
    // centre at (0, 0).
    EXPECT_EQ(panel->sizeDelta(), Vec2(-20, -20));
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(panel->size(), Vec2(780, 580));
    const auto corners = panel->GetWorldCorners();
    // Index 0 is the bottom-left corner and index 2 the top-right one.
    ExpectNear(corners[0], {-390, -290, 0});
    ExpectNear(corners[2], {390, 290, 0});

    // The parent grows: the stretched child follows, even with cached matrices.
    root->SetSizeDelta({1000, 600});
    EXPECT_EQ(panel->size(), Vec2(980, 580));
    ExpectNear(panel->GetWorldCorners()[2], {490, 290, 0});
    // The canvas's left edge moved from -400 to -500, so x is -500 + 400 = -100; the height is
    // unchanged and y stays 0.
    ExpectNear(corner->position(), {-100, 0, 0});  // anchored (400, 300) from the new corner

    // Rectangles inside a moved and scaled parent.
    canvas->transform().SetLocalPosition({100, 0, 0});
    canvas->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The corner (-490, -290) is halved to (-245, -145) by the scale and then moved by 100 along
    // x.
    ExpectNear(panel->GetWorldCorners()[0], {100 - 245, -145, 0});
}

}  // namespace
}  // namespace engine::test
