// The undo manager: its arithmetic over snapshots every ten steps, exact replay of every step
// kind, sticker steps, redo, the re-entry guard and the history's limits.
#include <gtest/gtest.h>

#include <fstream>

#include "game/painting/tools/BitmapBrushesTools.h"
#include "tests/game/test_undo_script.h"

namespace {

using namespace painttest;

// Adds nothing to UndoWorld beyond the suite name. In these tests states[n] is the canvas after n
// steps and states[0] the base image, so an undo from n steps must land on states[n - 1].
class UndoManager : public UndoWorld {};

// Binary mode and stream buffer iterators keep each byte as it is, with no newline translation or
// skipped whitespace. A file that can't be opened gives an empty vector, so the comparison fails
// instead of throwing.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(UndoManager, UndoingTheOnlyStepRestoresTheBaseImage) {
    StartCanvas();
    Play(1, 1);
    // Without a visible change, the undo check below would pass even if undo did nothing.
    ASSERT_NE(engine().pixels, states[0]);
    UndoAndCheck("only step");
    EXPECT_EQ(undo().redoSteps.size(), 1u);
    undo().UndoLastStep();  // an empty history does nothing
    EXPECT_EQ(engine().pixels, states[0]);
}

// Snapshot 1 contains step 10, so once that step is undone it no longer matches the history. File,
// count and name must go together, and the nine remaining steps are replayed from the base image.
TEST_F(UndoManager, TenStepsWriteOneRawSnapshotThatUndoingTheTenthDeletes) {
    StartCanvas();
    Play(10, 2);
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"1.bytes"});
    EXPECT_EQ(FileBytes(SnapshotFile(1)), states[10]);  // the canvas including step 10, no header
    EXPECT_EQ(undo().totalSnaps, 1);
    EXPECT_EQ(undo().undoSnapshots, std::vector<std::string>{"1"});

    // Drops what Play logged, so the lines found below come from the undo.
    engine::Log::Clear();
    UndoAndCheck("tenth");
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_EQ(undo().totalSnaps, 0);
    EXPECT_TRUE(engine::Log::Contains("asdsadsa"));
    EXPECT_TRUE(engine::Log::Contains("NUM OF SNAPS 9"));
    EXPECT_TRUE(engine::Log::Contains("TMP COUNT 9"));
}

// Twelve steps remain after the undo. Snapshot 1 is still valid because it ends at step 10, and
// steps 10, 11 and 12 are painted on it, which makes the count 3 and not 2.
TEST_F(UndoManager, UndoingTheThirteenthReplaysThreeStepsOnTheFirstSnapshot) {
    StartCanvas();
    Play(13, 3);
    engine::Log::Clear();
    UndoAndCheck("thirteenth");
    EXPECT_TRUE(engine::Log::Contains("sdfsdfsdfsdfdsfd"));
    EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 3);  // the 10th is painted again
    EXPECT_TRUE(engine::Log::Contains("TMP COUNT 3"));
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"1.bytes"});
}

// 25 / 10 gives 2 whole blocks. Steps 21 to 25 have no file yet, and the second file holds the
// canvas after step 20.
TEST_F(UndoManager, AHistoryOfNStepsKeepsNOverTenFiles) {
    StartCanvas();
    Play(25, 4);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"1.bytes", "2.bytes"}));
    EXPECT_EQ(FileBytes(SnapshotFile(2)), states[20]);
}

// Every step kind, gaps outside the canvas and sticker steps, undone back to the base image:
// each undo gives exactly the canvas as it was before the step.
TEST_F(UndoManager, UndoingEverythingRetracesEveryState) {
    for (unsigned seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        // Called by hand to give each seed a new world, history and cache folder within one test.
        // The framework's own TearDown then ends the last one.
        TearDown();
        SetUp();
        StartCanvas();
        // 34 steps pass the snapshots at 10, 20 and 30, so the undos below cross each of those
        // boundaries.
        Play(34, seed);
        while (!undo().steps.empty()) {
            UndoAndCheck("retrace");
            // A fatal assertion leaves only the helper it fails in. Without this check the loop
            // would go on, and might not end if steps stopped shrinking.
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(engine().pixels, states[0]);
        EXPECT_TRUE(CacheFiles().empty());
    }
}

TEST_F(UndoManager, UndoKeepsTheEngineSettingsOfTheMoment) {
    StartCanvas();
    Play(12, 5);
    Daubwork& e = engine();
    // These settings are chosen after the strokes. Replay has to use each step's own brush and
    // colour, so undo must put the current ones back when it is done.
    e.SetBitmapBrush(Solid(7, 7, kRed), daubwork::BrushProperties::Simple, true, false, Float(kGreen), false, true,
                     nullptr);
    e.drawMode = daubwork::DrawMode::CustomBrush;
    const auto brush = e.customBrush;
    // A copy of the bytes, so a brush buffer overwritten during replay would show up as a
    // difference.
    const auto bytes = e.customBrushBytes;
    undo().UndoLastStep();
    EXPECT_EQ(e.customBrush, brush);
    EXPECT_EQ(e.customBrushBytes, bytes);
    EXPECT_EQ(e.customBrushWidth, 7);
    EXPECT_EQ(e.paintColor, kGreen);
    EXPECT_EQ(e.brushMode, daubwork::BrushProperties::Simple);
    EXPECT_EQ(e.drawMode, daubwork::DrawMode::CustomBrush);
    EXPECT_TRUE(e.useAdditiveColors);
}

// A step built by hand (not by the pointer paths) replays with a line between every two
// positions of a bitmap stroke.
TEST_F(UndoManager, AHandMadeBitmapStepIsJoinedPositionToPosition) {
    StartCanvas();
    Daubwork& e = engine();
    e.SetBitmapBrush(Solid(1, 1, kRed), daubwork::BrushProperties::Default, false, true, Float(kRed), false, true, nullptr);
    e.drawMode = daubwork::DrawMode::CustomBrush;
    e.brushSize = 2;
    auto step = std::make_shared<daubwork::UStep>(0);
    // Copies the engine's settings as they are now, so brush, draw mode and size must be set
    // before this call.
    step->SetStepPropertiesFromEngine(e);
    step->drawCoordinates = {{2, 14}, {13, 14}};
    undo().AddStep(step);
    // Gives undo a later step to remove, which leaves the hand-made one in the history to be
    // replayed.
    AddSticker();
    undo().UndoLastStep();  // replays the hand-made step
    // Only x = 2 and x = 13 were recorded; the ten pixels between them come from the joining line.
    for (int x = 2; x <= 13; ++x) EXPECT_EQ(Get(e.pixels, 16, x, 14), kRed) << x;
}

// The pattern tool paints pattern discs whatever the brush mode; its replay does the same.
TEST_F(UndoManager, APatternModeStrokeReplaysWithItsPattern) {
    StartCanvas();
    Daubwork& e = engine();
    e.SetVectorBrush(daubwork::VectorBrush::Circle, 3, 3, Float(kBlack), nullptr, false, true, false, true);
    e.ReadCurrentCustomPattern(TextureOf({"rg", "bw"}));
    e.drawMode = daubwork::DrawMode::Pattern;  // brushMode stays Default
    StrokeWithGaps({{3, 12}, {12, 12}});
    // The stroke didn't go through Play, so its state is recorded by hand. The sticker gets an
    // entry too, though it leaves the canvas alone, to keep one state per step.
    states.push_back(e.pixels);
    // The brush was given black, so green here can only come from the pattern. This makes sure the
    // original stroke used it before its replay is compared.
    ASSERT_EQ(Get(e.pixels, 16, 5, 13), kGreen);
    AddSticker();
    states.push_back(e.pixels);
    UndoAndCheck("pattern mode");
}

// A snapshot frequency of zero (or less) means no snapshots, never a division by zero.
TEST_F(UndoManager, WithoutASnapshotFrequencyEveryUndoReplaysFromTheBase) {
    StartCanvas();
    // Must be set before the strokes, since step 10 would otherwise write a file. The three undos
    // then go from 12 steps to 9, past the place where a snapshot would have been.
    undo().snapshotFrequency = 0;
    Play(12, 17);
    EXPECT_TRUE(CacheFiles().empty());
    for (int i = 0; i < 3; ++i) UndoAndCheck("no snapshots");
}

TEST_F(UndoManager, StickerStepsAreUndoneOnTheStickerAndLeaveThePainting) {
    StartCanvas();
    Play(4, 6);
    engine::GameObject* added = world().CreateObject("Added");
    engine::GameObject* deleted = world().CreateObject("Deleted");
    engine::GameObject* moved = world().CreateObject("Moved");
    deleted->SetActive(false);
    moved->transform().SetLocalPosition({50, 60, 0});
    moved->transform().SetLocalScale({3, 3, 1});
    moved->transform().SetLocalEulerZ(10);

    // The negative numbers select sticker steps: undoing -1 hides the object, -3 shows it again
    // and -2 puts back its stored position, scale and rotation.
    auto add = std::make_shared<daubwork::UStep>(-1);
    add->sticker.Reset(added);
    auto del = std::make_shared<daubwork::UStep>(-3);
    del->sticker.Reset(deleted);
    auto move = std::make_shared<daubwork::UStep>(-2);
    move->sticker.Reset(moved);
    // The step stores the transform to return to, while the object already has the moved one, so
    // each value differs from its counterpart above.
    move->stickerLocalPos = {5, 6};
    move->stickerScale = {0.5f, 0.5f, 1};
    move->SetStickerRotationZ(30);
    undo().AddStep(add);
    undo().AddStep(del);
    undo().AddStep(move);
    const auto painting = engine().pixels;

    // Undo runs newest first: the move, then the deletion, then the addition.
    undo().UndoLastStep();
    EXPECT_EQ(moved->transform().localPosition(), (engine::Vec3{5, 6, 0}));
    EXPECT_EQ(moved->transform().localScale(), (engine::Vec3{0.5f, 0.5f, 1}));
    EXPECT_NEAR(moved->transform().localEulerZ(), 30.0f, 1e-3f);
    undo().UndoLastStep();
    EXPECT_TRUE(deleted->activeSelf());
    undo().UndoLastStep();
    EXPECT_FALSE(added->activeSelf());
    EXPECT_EQ(engine().pixels, painting);
    EXPECT_EQ(undo().steps.size(), 4u);
}

TEST_F(UndoManager, AStepWhoseStickerIsGoneIsUndoneWithoutIt) {
    StartCanvas();
    AddSticker();
    // The step keeps its reference to an object that no longer exists. Undo must notice that and
    // still take the step off, or the history would be stuck at it.
    world().DestroyImmediate(stickers[0]);
    undo().UndoLastStep();
    EXPECT_TRUE(undo().steps.empty());
    EXPECT_TRUE(engine::Log::Contains("DBW: sticker step without its sticker"));
}

TEST_F(UndoManager, ASecondUndoWhileOneRunsIsIgnored) {
    StartCanvas();
    Play(3, 7);
    // An undo finishes within its call, so a running one is imitated by setting the flag directly.
    undo().doingWork = true;
    undo().UndoLastStep();
    EXPECT_EQ(undo().steps.size(), 3u);
    EXPECT_EQ(engine().pixels, states[3]);
    undo().doingWork = false;
    UndoAndCheck("after the guard");
    EXPECT_FALSE(undo().doingWork);
}

TEST_F(UndoManager, RedoPaintsTheUndoneStepAgain) {
    StartCanvas();
    Play(5, 8);
    undo().UndoLastStep();
    undo().RedoLastStep();
    // Comparing a count of differences makes a failure report how far apart the two canvases are.
    EXPECT_EQ(Differences(engine().pixels, states[5]), 0);
    EXPECT_EQ(undo().steps.size(), 5u);
    EXPECT_TRUE(undo().redoSteps.empty());
    EXPECT_TRUE(engine::Log::Contains("Redo STEP EXEC"));
    undo().RedoLastStep();  // nothing left to redo
    EXPECT_EQ(undo().steps.size(), 5u);
}

// A redo that completes a block of ten writes that block's snapshot again, so later undos
// across it still find the steps before it.
TEST_F(UndoManager, RedoCompletingABlockKeepsLaterUndosExact) {
    StartCanvas();
    Play(10, 9);
    undo().UndoLastStep();
    EXPECT_TRUE(CacheFiles().empty());
    undo().RedoLastStep();
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"1.bytes"});
    // Takes the history from 10 to 20 steps. Undoing step 20 drops snapshot 2, and the undos of
    // steps 20 down to 11 then build on the file that the redo wrote.
    Play(10, 10);
    while (!undo().steps.empty()) {
        UndoAndCheck("after a redo");
        if (HasFatalFailure()) return;
    }
}

TEST_F(UndoManager, AMissingStepOrAFullHistoryIsRefused) {
    StartCanvas();
    undo().AddStep(nullptr);
    EXPECT_TRUE(engine::Log::Contains("DBW: ERROR IN ADDING NEW STEP!"));
    EXPECT_TRUE(undo().steps.empty());

    // With a depth of 2 the second step still fits and leaves stackFull false. The flag rises only
    // when a third is refused, and that step is not stored.
    undo().stackDepth = 2;
    AddSticker();
    AddSticker();
    EXPECT_FALSE(undo().stackFull);
    AddSticker();
    EXPECT_TRUE(undo().stackFull);
    EXPECT_EQ(undo().steps.size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("DBW: StackFull"));
    undo().ClearSteps();
    EXPECT_FALSE(undo().stackFull);
}

TEST_F(UndoManager, ClearStepsEmptiesTheHistoryAndTheCacheFolder) {
    StartCanvas();
    Play(21, 15);
    // Puts a step on the redo list, so the check that clearing empties it means something. Twenty
    // steps and their snapshots remain.
    undo().UndoLastStep();
    ASSERT_FALSE(CacheFiles().empty());
    undo().ClearSteps();
    EXPECT_TRUE(CacheFiles().empty());
    // The folder itself stays, ready for the snapshots of the next history.
    EXPECT_TRUE(std::filesystem::is_directory(CacheDir()));
    EXPECT_TRUE(undo().steps.empty());
    EXPECT_TRUE(undo().redoSteps.empty());
    EXPECT_EQ(undo().totalSnaps, 0);
    EXPECT_TRUE(undo().undoSnapshots.empty());
    // The history starts again on a fresh canvas (the art school loads one with every clear):
    // ten new steps make snapshot 1.
    engine().SetMandalaTexture(Solid(16, 16, kWhite), daubwork::FilterMode::Point);
    // The new canvas becomes states[0]. Old entries would shift the numbering and make undo
    // compare with the wrong picture.
    states.assign(1, engine().pixels);
    Play(10, 16);
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{"1.bytes"});
    UndoAndCheck("after clearing");
}

TEST_F(UndoManager, AManagerWithoutAnEngineReportsItAndDoesNothing) {
    engine::GameObject* o = world().CreateObject("Lonely");
    // The component looks for its engine as it is added, so the message is there without a tick.
    PaintUndoManager* u = o->AddComponent<PaintUndoManager>();
    EXPECT_TRUE(engine::Log::Contains("DBW: PaintUndoManger Cant find paint engine!"));
    u->AddStep(std::make_shared<daubwork::UStep>(1));
    u->UndoLastStep();
    u->RedoLastStep();
    // Leaving early must not leave the flag set, because a set flag makes later undos do nothing.
    EXPECT_FALSE(u->doingWork);
}

// Each call files the index of the newest position under the given finger, so the position has to
// be added first. Here finger 3 gets indices 0 and 2 and finger 5 gets 1, which keeps interleaved
// strokes apart.
TEST_F(UndoManager, TouchCoordinatesGroupPositionsByFinger) {
    daubwork::UStep s(4);
    s.AddTouchCoordinate(3);  // no position yet: nothing to index
    EXPECT_TRUE(s.touchCoordinates.empty());
    s.drawCoordinates = {{1, 1}};
    s.AddTouchCoordinate(3);
    s.drawCoordinates.push_back({2, 2});
    s.AddTouchCoordinate(5);
    s.drawCoordinates.push_back({3, 3});
    s.AddTouchCoordinate(3);
    // Fatal on purpose, as the lines below index both groups.
    ASSERT_EQ(s.touchCoordinates.size(), 2u);
    EXPECT_EQ(s.touchCoordinates[0].fingerId, 3);
    EXPECT_EQ(s.touchCoordinates[0].coordinatesIndex, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.touchCoordinates[1].coordinatesIndex, (std::vector<int>{1}));
    EXPECT_TRUE(engine::Log::Contains("ADD TOUCH COORDINATE FIRST TIME"));
    EXPECT_TRUE(engine::Log::Contains("ADD TOUCH NEW"));
    EXPECT_TRUE(engine::Log::Contains("ADD TOUCH COORDINATE EXISTING"));
}

}  // namespace
