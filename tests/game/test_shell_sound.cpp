// The global sound controller and the station sound-controller pattern:
// the stored switches, muted children, play-if-idle, delayed clips and fades.
#include <gtest/gtest.h>

#include "game/RunReset.h"
#include "game/shell/ShellModule.h"
#include "game/sound/SceneSoundController.h"
#include "game/sound/SoundManager.h"
#include "tests/engine/test_audio_world.h"

namespace game::test {
namespace {

using engine::AudioSource;

// Each test loads a small JSON scene, ticks frames and checks the stored switches, the mute,
// volume and time of the audio sources, or the list of clips played. The station class here only
// mutes from the store at its start; the rest of its behaviour comes from its base. The switches
// are static values, so they outlive a world and must be reset between tests. A test that depends
// on stored values writes them before it loads the scene, because a controller reads them when it
// starts.
class TestStationSound final : public SceneSoundManager<TestStationSound> {
public:
    void Start() override { StartMutingFromStore(); }
    static void Reflect(engine::TypeBuilder<TestStationSound>& t) { t.Name("TestStationSound").Base<SceneSoundController>(); }
};

class ShellSound : public engine::test::AudioWorld {
public:
    void SetUp() override {
        AudioWorld::SetUp();
        RunReset::ResetAll();
        TestStationSound::ResetClassValues();
        RegisterShellTypes(types_);
        types_.Register<TestStationSound>();
    }
    // The world goes first, so whatever its objects write to the static values on the way out is
    // reset too.
    void TearDown() override {
        AudioWorld::TearDown();
        RunReset::ResetAll();
        TestStationSound::ResetClassValues();
    }
    // Returns two sibling objects without enclosing brackets, so a caller can append a third
    // child. Neither source plays on awake, so a clip is listed only after a test asks for it.
    static std::string Sources(const std::string& clip) {
        return R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tune.wav", "loop": true, "playOnAwake": false}]},
                  {"name": "Click", "components": [{"type": "AudioSource", "clip": ")" + clip + R"(", "playOnAwake": false}]})";
    }
    void LoadGlobal(const std::string& scene = "Scene") {
        Load(scene, R"({"objects": [{"name": "SoundManager",
            "components": [{"type": "SoundManager", "gameplayMusic": "SoundManager/Music", "buttonClick": "SoundManager/Click",
                            "levelFinished": "SoundManager/NoClip"}],
            "children": [)" + Sources("sounds/quarter.wav") + R"(, {"name": "NoClip", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}]})");
        Tick();
    }
    void LoadStation() {
        Load("Station", R"({"objects": [{"name": "StationSound", "components": [{"type": "TestStationSound"}],
            "children": [)" + Sources("sounds/half.wav") + R"(]}]})");
        Tick();
    }
    AudioSource* SourceAt(const std::string& path) { return world().Find(path)->GetComponent<AudioSource>(); }
    // Matches part of the name, so "quarter" finds "sounds/quarter.wav". The two loaders use
    // different click clips, which keeps global and station clicks apart.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& c : PlayedClips()) n += c.find(clip) != std::string::npos;
        return n;
    }
    int ScreenSleepOff() const {
        int n = 0;
        for (const auto& c : platform_.calls) n += c == "SetScreenSleep off";
        return n;
    }
};

// The fallback of -1 tells an absent key from a stored 0, so these checks prove that the
// controller wrote both switches.
TEST_F(ShellSound, FreshInstallTurnsBothSwitchesOn) {
    LoadGlobal();
    EXPECT_EQ(prefs_->GetInt("SoundOn", -1), 1);
    EXPECT_EQ(prefs_->GetInt("MusicOn", -1), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_EQ(ScreenSleepOff(), 1);
}

// In the last row only "SoundOn" is stored, and the absent "MusicOn" then counts as off. With both
// keys absent, as on a fresh install, both come out as 1.
TEST_F(ShellSound, StoredSwitchesDecideWhatPlays) {
    struct Row {
        int sound, music;  // stored values; music -1: key absent
        bool click, tune;
    };
    for (const Row& row : std::vector<Row>{{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {1, -1, true, false}}) {
        SCOPED_TRACE(std::to_string(row.sound) + "/" + std::to_string(row.music));
        // Store and static values are emptied before the row's own values go in, so nothing
        // carries over from the row before.
        prefs_->DeleteAll();
        RunReset::ResetAll();
        prefs_->SetInt("SoundOn", row.sound);
        if (row.music >= 0) prefs_->SetInt("MusicOn", row.music);
        LoadGlobal("Scene" + std::to_string(row.sound) + std::to_string(row.music));
        SoundManager* sound = SoundManager::Instance(world());
        ASSERT_NE(sound, nullptr);
        audio().ClearPlayed();
        sound->Play_ButtonClick();
        sound->Play_LevelFinished();  // no clip: skipped silently
        sound->Play_GameplayMusic();
        Tick();
        EXPECT_EQ(Plays("quarter"), row.click ? 1 : 0);
        EXPECT_EQ(Plays("tune"), row.tune ? 1 : 0);
        EXPECT_EQ(sound->IsGameplayMusicPlaying(), row.tune);
        world().DestroyImmediate(Obj("SoundManager"));  // kept: the next row starts its own
    }
}

TEST_F(ShellSound, MusicGoesOnAcrossScenesAndASecondControllerGoes) {
    LoadGlobal("First");
    SoundManager* first = SoundManager::Instance(world());
    first->Play_GameplayMusic();
    Tick();
    // This scene brings a SoundManager of its own; the older one must survive, with its music
    // still running.
    LoadGlobal("Second");
    EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(world()), first);
    EXPECT_TRUE(first->IsGameplayMusicPlaying());
    // At 60 frames a second this is 1.5 s, so a tune that did not loop would have ended.
    Tick(90);  // past the end of the 1 s tune: it loops
    EXPECT_TRUE(first->IsGameplayMusicPlaying());
    first->Stop_GameplayMusic();
    Tick();
    EXPECT_FALSE(first->IsGameplayMusicPlaying());
}

TEST_F(ShellSound, StationControllerMutesItsChildrenFromTheStore) {
    prefs_->SetInt("SoundOn", 0);
    LoadStation();
    EXPECT_TRUE(SourceAt("StationSound/Music")->mute);
    // The sound switch mutes the music child as well, although musicOn is 1.
    EXPECT_TRUE(SourceAt("StationSound/Click")->mute);
    EXPECT_EQ(TestStationSound::soundOn, 0);
    EXPECT_EQ(TestStationSound::musicOn, 1) << "absent \"MusicOn\" reads 1 here";

    auto* station = TestStationSound::Instance(world());
    // No frame passes between this call and the checks: the store and the mute flags change within
    // the call itself.
    station->SetSound(true);
    EXPECT_EQ(prefs_->GetInt("SoundOn"), 1);
    EXPECT_FALSE(SourceAt("StationSound/Click")->mute);
    station->SetSound(false);
    EXPECT_EQ(prefs_->GetInt("SoundOn"), 0);
    EXPECT_TRUE(SourceAt("StationSound/Music")->mute);
    EXPECT_EQ(TestStationSound::soundOn, 0);
    EXPECT_EQ(SoundManager::soundOn, 1) << "the global switch is read only at its own start";
}

TEST_F(ShellSound, StationControllerOnAFreshInstallTurnsSoundOn) {
    LoadStation();
    EXPECT_EQ(prefs_->GetInt("SoundOn", -1), 1);
    EXPECT_FALSE(SourceAt("StationSound/Click")->mute);
    EXPECT_EQ(TestStationSound::soundOn, 1);
}

TEST_F(ShellSound, PlaySoundDoesNotRestartAPlayingSource) {
    LoadStation();
    auto* station = TestStationSound::Instance(world());
    AudioSource* click = SourceAt("StationSound/Click");
    station->Play_Sound(click);
    Tick(6);
    const float at = click->time();
    ASSERT_GT(at, 0);
    station->Play_Sound(click);
    Tick();
    // A restart would have put the time back near zero, so a later time shows that the second call
    // left the source alone.
    EXPECT_GT(click->time(), at);
    EXPECT_EQ(Plays("half"), 1);
    station->Stop_Sound(click);
    Tick();
    EXPECT_FALSE(click->isPlaying());
    // Set directly rather than through SetSound, so no child is muted: Play_Sound itself has to
    // look at the switch.
    TestStationSound::soundOn = 0;
    station->Play_Sound(click);
    Tick();
    EXPECT_FALSE(click->isPlaying()) << "sound switched off";
}

TEST_F(ShellSound, PlayClipWaitsThenPlays) {
    LoadStation();
    auto* station = TestStationSound::Instance(world());
    // The delay of 0.5 s is 30 frames: after 25 nothing has played, after 35 the clip has played
    // once.
    station->PlayClip(SourceAt("StationSound/Click"), 0.5f);
    Tick(25);
    EXPECT_EQ(Plays("half"), 0);
    Tick(10);
    EXPECT_EQ(Plays("half"), 1);
}

// FadeOut takes its first step within the call. For the first row that gives 0.98, the next frame
// 0.96, and 45 more frames 0.06, still playing. For the second row the volumes are 0.4, 0.3 and,
// two frames later, 0.1.
TEST_F(ShellSound, FadeStepsPerFrameThenStopsAndRestores) {
    struct Row {
        FadeStyle style;
        float start, step;
        int framesPlaying;  // the source still sounds after this many frames
        float volumeAfter;
    };
    const std::vector<Row> rows = {
        {FadeStyle::StopBelowThreshold, 1.0f, 0.02f, 46, 1.0f},
        {FadeStyle::StopAtSilence, 0.5f, 0.1f, 3, 0.5f},
        {FadeStyle::StopAtSilenceFullVolume, 0.5f, 0.1f, 3, 1.0f},
        {FadeStyle::StopBelowThreshold, 0.8f, 0.0f, -1, 0.8f},  // no step: stops at once
    };
    LoadStation();
    auto* station = TestStationSound::Instance(world());
    AudioSource* music = SourceAt("StationSound/Music");
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.style));
        station->fadeStyle = row.style;
        // All rows share one source, and a finished fade may leave it at full volume, so each row
        // sets its own start.
        music->SetVolume(row.start);
        music->Play();
        Tick();
        station->FadeOut(music, row.step);
        if (row.framesPlaying >= 0) {
            EXPECT_NEAR(music->volume, row.start - row.step, 1e-4);
            Tick();
            EXPECT_NEAR(music->volume, row.start - 2 * row.step, 1e-4) << "one step per frame";
            Tick(row.framesPlaying - 1);
            EXPECT_TRUE(music->isPlaying());
        }
        // Five more frames would carry each fading row's volume below zero, so every style must
        // have stopped by now and set its final volume.
        Tick(5);
        EXPECT_FALSE(music->isPlaying());
        EXPECT_NEAR(music->volume, row.volumeAfter, 1e-4);
    }
}

}  // namespace
}  // namespace game::test
