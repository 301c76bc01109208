// The engine's input paths driven through the world's input: the drawing gate, releases in the
// art school and the tent scene, gaps outside the canvas, joining lines, stamps, the unmoved
// rule, the release fill, undo recording, multi-touch finger slots and the line mode's size.
#include <gtest/gtest.h>

#include "tests/game/test_paint_world.h"

namespace {

using namespace painttest;
using daubwork::DrawMode;

class PaintPointer : public PaintWorld {
protected:
    Color32 At(int x, int y) const { return Get(engine_->pixels, 16, x, y); }
    int RedCount() const {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += At(x, y) == kRed;
        return n;
    }
    // A 1 x 1 brush shows exactly where the tool was applied.
    void UseDotBrush(Color32 c = kRed) {
        UseBitmapBrush(c, Solid(1, 1, kRed));
        engine_->brushSize = 2;  // joining lines space dots by brushSize / 4 = 0: every point
    }
};

TEST_F(PaintPointer, NothingIsPaintedWhileDrawingIsDisabledOrNotIntended) {
    Daubwork& e = MakeCanvas(false);
    UseDotBrush();
    e.drawEnabled = false;
    e.drawIntended = true;
    Down(Screen(3, 3));
    Tick();
    Up(Screen(3, 3));
    Tick();
    EXPECT_EQ(RedCount(), 0);

    e.drawEnabled = true;
    e.drawIntended = false;
    Down(Screen(3, 3));
    Tick();
    EXPECT_EQ(RedCount(), 0);
    e.drawIntended = true;  // the gesture controller decides it is a drawing gesture
    Tick();
    EXPECT_EQ(At(3, 3), kRed);
}

TEST_F(PaintPointer, AReleaseInTheArtSchoolEndsDrawingUntilTheGameEnablesItAgain) {
    Daubwork& e = MakeCanvas(false);
    UseDotBrush();
    Stroke({{2, 2}, {2, 3}});
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_FALSE(e.drawEnabled);
    EXPECT_FALSE(e.drawIntended);

    Down(Screen(9, 9));
    Tick();
    Move(Screen(10, 9));
    Tick();
    EXPECT_EQ(At(9, 9), kWhite);
    EXPECT_EQ(At(10, 9), kWhite);
}

TEST_F(PaintPointer, TheTentSceneKeepsDrawingEnabledAfterARelease) {
    LoadScene("TentAssembly", R"({"objects": []})");
    Daubwork& e = MakeCanvas(false);
    UseDotBrush();
    Stroke({{2, 2}});
    EXPECT_TRUE(e.drawEnabled);
    EXPECT_TRUE(e.drawIntended);
    Down(Screen(9, 9));
    Tick();
    EXPECT_EQ(At(9, 9), kRed);
}

TEST_F(PaintPointer, ALineJoinsSamplesButNeverCrossesAGapOutsideTheCanvas) {
    Daubwork& e = MakeCanvas(false);
    UseDotBrush();
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(1, 4));
    Tick();
    Move(Screen(6, 4));  // a fast move: the samples are 5 pixels apart
    Tick();
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(At(x, 4), kRed) << x;

    Move(OffCanvas());
    Tick();
    EXPECT_TRUE(e.wentOutside);
    Move(Screen(6, 12));  // back in elsewhere
    Tick();
    EXPECT_EQ(At(6, 12), kRed);
    for (int y = 5; y < 12; ++y) EXPECT_EQ(At(6, y), kWhite) << "gap crossed at " << y;
    EXPECT_FALSE(e.wentOutside);
}

TEST_F(PaintPointer, ANewPressDoesNotJoinThePreviousStroke) {
    LoadScene("TentAssembly", R"({"objects": []})");
    MakeCanvas(false);
    UseDotBrush();
    Stroke({{1, 1}, {2, 1}});
    Stroke({{12, 1}, {13, 1}});
    for (int x = 3; x < 12; ++x) EXPECT_EQ(At(x, 1), kWhite) << x;
}

TEST_F(PaintPointer, SamplesCloserThanHalfTheBrushAreNotJoined) {
    Daubwork& e = MakeCanvas(false);
    UseDotBrush();
    e.brushSize = 8;  // joined only when more than 4 pixels apart
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(2, 2));
    Tick();
    Move(Screen(6, 2));
    Tick();
    EXPECT_EQ(At(4, 2), kWhite);
    Move(Screen(11, 2));
    Tick();
    EXPECT_EQ(At(8, 2), kRed);  // 5 apart: joined, with a dot every third point
}

TEST_F(PaintPointer, JoiningWantsOneMovingTouchOrTheMouse) {
    struct Case {
        const char* name;
        bool secondFinger;
        bool joined;
    };
    const Case cases[] = {{"OneTouch", false, true}, {"TwoTouches", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Daubwork& e = MakeCanvas(false);
        UseDotBrush();
        e.drawEnabled = e.drawIntended = true;
        Down(Screen(1, 8), 0);
        Tick();
        if (c.secondFinger) Down(Screen(14, 14), 1);
        Move(Screen(7, 8), 0);
        Tick();
        EXPECT_EQ(At(4, 8) == kRed, c.joined);
    }
}

TEST_F(PaintPointer, StampsNeedMoreThanABrushWidthFromTheLastStamp) {
    Daubwork& e = MakeCanvas(true);
    UseBitmapBrush(kRed, Solid(3, 3, kRed));
    e.drawMode = DrawMode::Stamp;
    e.connectBrushStokes = false;
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(2, 2));
    Tick();
    EXPECT_EQ(At(2, 2), kRed);  // the first stamp: the last one was at (5000, 5000)
    Move(Screen(5, 2));         // exactly the brush width away: no stamp
    Tick();
    EXPECT_EQ(At(5, 2), kWhite);
    Move(Screen(6, 2));
    Tick();
    EXPECT_EQ(At(6, 2), kRed);
    Up(Screen(6, 2));
    Tick();
    ASSERT_EQ(undo().steps.size(), 1u);
    EXPECT_EQ(undo().steps[0]->type, 3);
    EXPECT_EQ(undo().steps[0]->drawCoordinates.size(), 2u);  // only the stamps
}

TEST_F(PaintPointer, AVectorBrushHeldStillRepaintsOnlyWhenAdditive) {
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive);
        TearDown();
        SetUp();
        Daubwork& e = MakeCanvas(true);
        e.SetVectorBrush(daubwork::VectorBrush::Circle, 1, 1, Float(kRed), nullptr, additive, true, false, true);
        e.brushAlphaStrength = 1.0f;
        e.drawEnabled = e.drawIntended = true;
        Down(Screen(4, 4));
        Tick();
        EXPECT_EQ(At(4, 4), kRed);
        Put(e.pixels, 16, 4, 4, kBlue);
        Tick();  // held, not moved
        EXPECT_EQ(At(4, 4), additive ? kRed : kBlue);
        Up(Screen(4, 4));
        Tick();
        ASSERT_EQ(undo().steps.size(), 1u);
        EXPECT_EQ(undo().steps[0]->type, 1);
        EXPECT_EQ(undo().steps[0]->drawCoordinates.size(), 2u);  // recorded either way
    }
}

TEST_F(PaintPointer, AStrokeIsRecordedWithItsSettingsAndPositions) {
    Daubwork& e = MakeCanvas(true);
    UseBitmapBrush(kGreen);
    Stroke({{2, 2}, {3, 2}, {4, 3}});
    ASSERT_EQ(undo().steps.size(), 1u);
    const daubwork::UStep& s = *undo().steps[0];
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.drawMode, DrawMode::CustomBrush);
    EXPECT_EQ(daubwork::ToColor32(s.paintColor), kGreen);
    EXPECT_EQ(s.brushTexture, e.customBrush);
    ASSERT_EQ(s.drawCoordinates.size(), 3u);
    EXPECT_EQ(s.drawCoordinates[2], (Vec2{4.5f, 3.5f}));
    EXPECT_EQ(e.drawUndoStep, nullptr);
}

TEST_F(PaintPointer, AStrokeWhoseGestureWasWithdrawnStillEntersTheHistory) {
    Daubwork& e = MakeCanvas(true);
    UseDotBrush();
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(2, 2));
    Tick();
    e.drawIntended = false;  // a second finger made it a pinch
    Up(Screen(2, 2));
    Tick();
    EXPECT_EQ(At(2, 2), kRed);
    ASSERT_EQ(undo().steps.size(), 1u);  // what the canvas shows is in the history
    EXPECT_TRUE(e.drawEnabled);          // the flags stay for the gesture controller
}

TEST_F(PaintPointer, LockAreaKeepsTheStrokeInTheRegionUnderItsFirstPoint) {
    Daubwork& e = MakeCanvas(true);
    // White line art: an opaque black line would pass the lock builder's seed-or-paint test.
    e.SetMandalaMask(TextureOf(Art(16, "........w.......")), daubwork::FilterMode::Point);
    UseBitmapBrush(kRed, Solid(5, 5, kRed));
    e.useLockArea = true;
    e.useMaskLayerOnly = true;
    e.useThreshold = false;
    Stroke({{5, 5}, {7, 5}, {10, 5}});
    EXPECT_EQ(At(7, 5), kRed);
    EXPECT_EQ(At(9, 5), kWhite);   // right of the line: another region
    EXPECT_EQ(At(8, 5), kWhite);   // the line itself is no region of the seed
    ASSERT_EQ(undo().steps.size(), 1u);
}

// --- the release fill -----------------------------------------------------------------------

// A band along the top, and two cells below it either side of a column.
const Art kCells = {"................", "................", "................", "################",
                    "........#.......", "........#.......", "........#.......", "........#.......",
                    "........#.......", "........#.......", "........#.......", "........#.......",
                    "........#.......", "........#.......", "........#.......", "........#......."};

TEST_F(PaintPointer, AReleaseFillPaintsTheCellUnderThePointer) {
    Daubwork& e = MakeCanvas(true);
    e.SetMandalaMask(TextureOf(kCells), daubwork::FilterMode::Point);
    e.useMaskLayerOnly = true;
    e.SetFloodFIllBrush(Float(kRed), false);
    Tap(3, 3);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(7, 7), kRed);
    EXPECT_EQ(At(9, 3), kWhite);
    EXPECT_EQ(At(3, 14), kWhite);
    EXPECT_FALSE(e.drawEnabled);
    EXPECT_FALSE(e.floodFillDrawn);
    ASSERT_EQ(undo().steps.size(), 1u);
    EXPECT_EQ(undo().steps[0]->type, 2);
    EXPECT_EQ(undo().steps[0]->drawCoordinates, (std::vector<Vec2>{{3.5f, 3.5f}}));
}

TEST_F(PaintPointer, ATapOnTheLineArtChangesNothingAndKeepsDrawingEnabled) {
    Daubwork& e = MakeCanvas(true);
    e.SetMandalaMask(TextureOf(kCells), daubwork::FilterMode::Point);
    e.useMaskLayerOnly = true;
    e.SetFloodFIllBrush(Float(kRed), false);
    const auto before = e.pixels;
    Tap(8, 3);
    EXPECT_EQ(e.pixels, before);
    EXPECT_TRUE(e.drawEnabled);
    EXPECT_TRUE(e.drawIntended);
    EXPECT_TRUE(undo().steps.empty());
}

TEST_F(PaintPointer, AFillNeedsTheFillToolAndBothFlags) {
    Daubwork& e = MakeCanvas(false);
    e.SetFloodFIllBrush(Float(kRed), false);
    e.drawEnabled = true;
    e.drawIntended = false;
    Down(Screen(3, 3));
    Up(Screen(3, 3));
    Tick();
    e.DrawOnPointerUp();
    EXPECT_EQ(At(3, 4), kWhite);
    EXPECT_TRUE(engine::Log::Contains("DrawOnPointerUp"));

    e.drawIntended = true;
    Down(OffCanvas());
    Up(OffCanvas());
    Tick();
    e.DrawOnPointerUp();
    EXPECT_TRUE(e.wentOutside);
    EXPECT_EQ(RedCount(), 0);
}

TEST_F(PaintPointer, AFillAfterAnUnfinishedStrokeKeepsBothAsTheirOwnSteps) {
    Daubwork& e = MakeCanvas(true);
    UseDotBrush();
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(2, 2));
    Tick();  // a stroke begins and is never released on this path
    e.SetFloodFIllBrush(Float(kGreen), false);
    e.drawEnabled = e.drawIntended = true;
    e.DrawOnPointerUp();
    ASSERT_EQ(undo().steps.size(), 2u);
    EXPECT_EQ(undo().steps[0]->type, 0);
    EXPECT_EQ(undo().steps[1]->type, 2);
}

// --- multi-touch and line mode --------------------------------------------------------------

TEST_F(PaintPointer, MultiTouchTracksFingerIdsBelowTwenty) {
    Daubwork& e = MakeCanvas(true);
    UseDotBrush();
    e.multitouchEnabled = true;
    e.drawEnabled = true;
    Down(Screen(2, 2), 0);
    Down(Screen(12, 12), 19);
    Down(Screen(7, 7), 20);
    Tick();
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(12, 12), kRed);
    EXPECT_EQ(At(7, 7), kWhite);  // no slot for finger 20
    Up(Screen(2, 2), 0);
    Up(Screen(12, 12), 19);
    Up(Screen(7, 7), 20);
    Tick();
    Tick();
    EXPECT_EQ(undo().steps.size(), 1u);
}

TEST_F(PaintPointer, LineModeGivesBackTheWidenedSizeOnlyWhenItWidenedIt) {
    Daubwork& e = MakeCanvas(true);
    e.SetLineBrush(2, 1, Float(kRed), nullptr, nullptr);
    e.drawEnabled = true;
    Down(OffCanvas());  // a press that misses widens nothing
    Tick();
    Up(OffCanvas());
    Tick();
    EXPECT_EQ(e.brushSize, 2);

    Down(Screen(3, 3));
    Tick();
    EXPECT_EQ(e.brushSize, 3);
    Move(Screen(10, 3));
    Tick();
    Up(Screen(10, 3));
    Tick();
    EXPECT_EQ(e.brushSize, 2);
    EXPECT_EQ(At(6, 3), kRed);
    ASSERT_EQ(undo().steps.size(), 1u);
    EXPECT_EQ(undo().steps[0]->type, 4);
    EXPECT_TRUE(engine::Log::Contains("LINE ON MOUSE HOLD"));
}

}  // namespace
