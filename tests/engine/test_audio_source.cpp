// AudioSource in a running world on a recording back end: when sounds end in
// game ticks, restart, pause, loop, one-shots, mute and live volume changes,
// missing clips, and sounds stopping with their objects, the app and the run.
#include <functional>

#include "test_audio_world.h"

namespace engine::test {
namespace {

using AudioPlay = AudioWorld;

// The expected ticks are the clip's seconds divided by pitch, at 60 ticks a second: half a second
// at pitch 2 takes 0.25 s or 15 ticks, and a quarter second at pitch 0.5 takes 0.5 s or 30.
TEST_F(AudioPlay, ASoundEndsAfterItsLengthInTicksScaledByPitch) {
    struct Case {
        const char* clip;
        float pitch;
        int ticks;
    };
    for (const Case& c : {Case{"sounds/half.wav", 1, 30}, Case{"sounds/half.wav", 2, 15}, Case{"sounds/quarter.wav", 0.5f, 30},
                          Case{"sounds/tune.wav", 1, 60}}) {
        SCOPED_TRACE(std::string(c.clip) + " at pitch " + std::to_string(c.pitch));
        AudioSource* s = Source("Speaker", c.clip);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Stopping one tick short pins the end to an exact tick. Position is counted in seconds of
        // the clip, not of the clock, so at pitch 2 the 14 ticks played give 14 / 60 * 2, about
        // 0.467 s.
        Tick(c.ticks - 1);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), (c.ticks - 1) * kFrame * c.pitch, 1e-4);
        Tick();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0);
        EXPECT_TRUE(out_->sounding.empty()) << "the output was not told the sound ended";
        // Each case makes its own Speaker, so the old one goes before the next is created.
        world().DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioPlay, ASoundStartedInAPhysicsStepLastsItsFullLength) {
    AudioSource* s = Source("Speaker");
    Probe* p = s->gameObject().AddComponent<Probe>();
    int startedAt = -1;
    // The hook hears about every probe and every callback, so it filters on this probe and on
    // FixedUpdate. The startedAt test makes it play once; a second Play would restart the sound
    // and move its end.
    ProbeHook() = [&](Probe& who, std::string_view what) {
        if (&who == p && what == "FixedUpdate" && startedAt < 0) {  // as a collision callback would
            s->Play();
            startedAt = static_cast<int>(world().time().frameCount);
        }
    };
    // A frame need not contain a physics step, so the test ticks until one has started the sound,
    // and gives up after 10 frames rather than hang.
    int frames = 0;
    while (startedAt < 0 && frames < 10) Tick(), ++frames;
    ASSERT_GE(startedAt, 0);
    // The tick in which the sound began does not count towards its 30: it is still playing 29
    // ticks later and ends on the next.
    Tick(29);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, SoundsRunOnRealTimeWhateverTheTimeScale) {
    AudioSource* s = Source("Speaker");
    // Game time stands still at scale 0, so the half-second sound can end after 30 ticks only if
    // its position advances by the unscaled frame time.
    world().SetTimeScale(0);
    s->Play();
    Tick(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, PlayRestartsFromTheStartAndStopEndsAtOnce) {
    AudioSource* s = Source("Speaker");
    s->Play();
    Tick(20);
    // Keeps the id of the first voice, to show that the second Play stops exactly that one and
    // starts another in its place instead of layering over it.
    const int first = out_->last();
    s->Play();
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(out_->stopped, std::vector<int>{first});
    EXPECT_EQ(out_->sounding.size(), 1u);
    EXPECT_EQ(out_->started.at(out_->last()).offset, 0);
    // This is 49 ticks after the first Play but 29 after the second, so the sound can still be
    // playing only if its length is counted from the restart.
    Tick(29);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_TRUE(out_->sounding.empty());
    // The record of played clips is a history: it holds both starts even though neither sound is
    // playing any more.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"sounds/half.wav", "sounds/half.wav"}));
}

TEST_F(AudioPlay, PauseHoldsThePositionUntilUnPause) {
    AudioSource* s = Source("Speaker");
    s->Play();
    Tick(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Tick(40);
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);
    // A paused voice stays with the output, flagged as paused, so UnPause can carry on with it.
    // The 40 ticks spent paused do not count: 10 before and 20 after make up the clip's 30.
    EXPECT_TRUE(out_->sounding.begin()->second.paused);
    s->UnPause();
    Tick(19);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(out_->sounding.begin()->second.paused);
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, ALoopWrapsRoundAndEndsWhenLoopIsTurnedOff) {
    AudioSource* s = Source("Speaker");
    s->loop = true;
    s->Play();
    // The recording output numbers voices from 1 in order of starting, so the first sound of a
    // test is voice 1 and the next is voice 2.
    EXPECT_TRUE(out_->started.at(1).settings.loop);
    Tick(100);
    EXPECT_TRUE(s->isPlaying());
    // 100 ticks are about 1.667 s, which is three full passes of 0.5 s and 0.167 s of the fourth.
    // The position reported is the one within the current pass.
    EXPECT_NEAR(s->time(), std::fmod(100 * kFrame, 0.5f), 1e-3);
    s->loop = false;  // 10 ticks into the fourth pass: 20 to go
    Tick(19);
    EXPECT_TRUE(s->isPlaying());
    // The output has to hear that looping was turned off before the pass ends. This is looked at
    // while the voice still exists, since the next tick removes it.
    EXPECT_FALSE(out_->sounding.begin()->second.loop);
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, OneShotsLayerOverTheClipAndFollowTheSource) {
    AudioSource* s = Source("Speaker");
    s->volume = 0.5f;
    Tick(10);
    s->Play();
    s->PlayOneShot("sounds/quarter.wav", 0.5f);
    // The one-shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25. It is voice 2 because
    // the clip started first.
    EXPECT_FLOAT_EQ(out_->started.at(2).settings.volume, 0.25f);
    Tick(15);  // the one-shot has ended, the clip goes on
    EXPECT_EQ(out_->sounding.size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 15 * kFrame, 1e-4);

    const auto& played = audio().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].clip, "sounds/quarter.wav");
    EXPECT_EQ(played[1].source, "Speaker");
    // The recorded time is when the sound was started, not how far it has played: 10 ticks had
    // passed before the calls, and the 15 since then do not change it.
    EXPECT_NEAR(played[1].time, 10 * kFrame, 1e-6);

    // Without a clip of its own a source still plays one-shots, and Stop ends them.
    AudioSource* bare = Source("Bare", "");
    bare->PlayOneShot("sounds/half.wav");
    EXPECT_TRUE(bare->isPlaying());
    // One-shots make isPlaying true, but time reports the position of the source's own clip, so it
    // stays 0 when there is none.
    EXPECT_EQ(bare->time(), 0);
    bare->Stop();
    EXPECT_FALSE(bare->isPlaying());
    // Stop ends the sounds of its own source alone. The voice left over is the clip still playing
    // on Speaker.
    EXPECT_EQ(out_->sounding.size(), 1u);
}

TEST_F(AudioPlay, MuteSilencesTheOutputButTimeGoesOn) {
    AudioSource* s = Source("Speaker");
    s->Play();
    Tick(10);
    s->mute = true;
    Tick();
    // Muting sets the voice's volume to 0 and keeps the voice, so unmuting can bring the sound
    // back at the right place without starting it again.
    EXPECT_EQ(out_->sounding.begin()->second.volume, 0);
    EXPECT_TRUE(s->isPlaying());
    Tick(9);
    s->mute = false;
    Tick();
    EXPECT_EQ(out_->sounding.begin()->second.volume, 1);
    // The muted ticks count like the others: 10 + 1 + 9 + 1 = 21, and the 9 that follow bring the
    // clip to its 30.
    EXPECT_NEAR(s->time(), 21 * kFrame, 1e-4);
    Tick(9);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, VolumeAndPitchChangesReachThePlayingSoundEachFrame) {
    AudioSource* s = Source("Speaker");
    // Looping keeps one voice alive through all the ticks below, so the first entry in sounding is
    // the same sound throughout.
    s->loop = true;
    s->Play();
    std::vector<float> heard;
    // The volumes set are 0.8, 0.6, 0.4, 0.2 and 0. Each is read back after a single tick, so a
    // change must arrive in the very next tick and not one later.
    for (int i = 1; i <= 5; ++i) {  // a fade written by game code
        s->volume = 1.0f - 0.2f * static_cast<float>(i);
        Tick();
        heard.push_back(out_->sounding.begin()->second.volume);
    }
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], 0.8f - 0.2f * static_cast<float>(i), 1e-6);

    struct Case {
        float volume, pitch, heardVolume, heardPitch;
    };
    // Values out of range are limited on the way to the output, volume to 0..1 and pitch to 0..4:
    // 1.7 is heard as 1, 9 as 4 and negatives as 0. Not-a-number also becomes 0, so it never
    // reaches the output.
    for (const Case& c : {Case{0.3f, 1.5f, 0.3f, 1.5f}, Case{1.7f, 9, 1, 4}, Case{-1, -2, 0, 0}, Case{std::nanf(""), std::nanf(""), 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + std::to_string(c.pitch));
        s->volume = c.volume;
        s->pitch = c.pitch;
        Tick();
        EXPECT_EQ(out_->sounding.begin()->second.volume, c.heardVolume);
        EXPECT_EQ(out_->sounding.begin()->second.pitch, c.heardPitch);
    }
}

TEST_F(AudioPlay, AMissingOrBadClipIsLoggedOnceAndSkipped) {
    // The file opens with the RIFF mark but has other letters where WAVE belongs, so it is found
    // on disk and then fails to decode. That separates the second case from the first, where there
    // is no file.
    WriteBytes(dir_ / "assets" / "sounds" / "bad.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'});
    struct Case {
        const char* clip;
        const char* logged;
    };
    for (const Case& c : {Case{"sounds/nope.wav", "not found"}, Case{"sounds/bad.wav", "cannot be read"}}) {
        SCOPED_TRACE(c.clip);
        // Two sources and a one-shot all ask for the same bad path, so the single warning expected
        // below shows that the failure is remembered per path and not per source.
        AudioSource* a = Source("A", c.clip);
        AudioSource* b = Source("B", c.clip);
        EXPECT_FALSE(a->HasClip());
        EXPECT_EQ(a->clipLength(), 0);
        a->Play();
        b->Play();
        b->PlayOneShot(c.clip);
        Tick();
        EXPECT_FALSE(a->isPlaying());
        EXPECT_FALSE(b->isPlaying());
        EXPECT_EQ(WarningsContaining(c.clip), 1);
        EXPECT_EQ(WarningsContaining(c.logged), 1);
    }
    // A sound that could not start leaves no trace either at the output or in the record of played
    // clips.
    EXPECT_TRUE(out_->started.empty());
    EXPECT_TRUE(audio().Played().empty());
}

TEST_F(AudioPlay, ClipsAreSharedPerPathAndFoundInTheBuiltAssets) {
    // The clip is written to the built folder and not to the source assets, so it can be found
    // only if the lookup goes on to that second place.
    WriteBytes(dir_ / "built" / "sounds" / "made.wav", SineWav(0.75, 16000));
    AudioSource* a = Source("A", "sounds/made.wav");
    AudioSource* b = Source("B", "sounds/made.wav");
    ASSERT_TRUE(a->HasClip());
    // Compares the clips themselves and not their contents: both sources must hold the same
    // decoded object.
    EXPECT_EQ(a->Clip(), b->Clip());
    EXPECT_FLOAT_EQ(a->clipLength(), 0.75f);
    // A changed path is looked up again.
    a->clip = "sounds/quarter.wav";
    EXPECT_FLOAT_EQ(a->clipLength(), 0.25f);
}

TEST_F(AudioPlay, SoundsStopWhenTheirObjectGoesAwayOrIsDeactivated) {
    struct Case {
        const char* what;
        std::function<void(World&, AudioSource&)> act;
    };
    const Case cases[] = {
        {"Destroy", [](World& w, AudioSource& s) { w.Destroy(&s.gameObject()); }},
        {"DestroyImmediate", [](World& w, AudioSource& s) { w.DestroyImmediate(&s.gameObject()); }},
        {"destroy the component", [](World& w, AudioSource& s) { w.Destroy(&s); }},
        {"deactivate", [](World&, AudioSource& s) { s.gameObject().SetActive(false); }},
        {"deactivate the parent", [](World&, AudioSource& s) { s.gameObject().parent()->SetActive(false); }},
        {"disable the component", [](World&, AudioSource& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The source gets a parent so that one case can deactivate it from above. The same
        // structure is used for every case, so they differ only in the act.
        GameObject* holder = world().CreateObject("Holder");
        AudioSource* s = Source("Speaker");
        s->gameObject().SetParent(holder);
        // The loop never ends by itself and the one-second one-shot has 60 ticks to run, so after
        // two ticks an empty output can only be the result of the act.
        s->loop = true;
        s->Play();
        s->PlayOneShot("sounds/tune.wav");
        Tick();
        ASSERT_EQ(out_->sounding.size(), 2u);
        c.act(world(), *s);
        // The check comes a tick after the act, so the sounds need not have stopped within the
        // call itself.
        Tick();
        EXPECT_TRUE(out_->sounding.empty());
        EXPECT_EQ(audio().VoiceCount(), 0);
        // Takes away the parent and what the act left beneath it, so the next case does not find
        // an old Speaker.
        world().DestroyImmediate(holder);
    }
}

TEST_F(AudioPlay, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    // Only Radio should sound on loading: Quiet switches playOnAwake off, and Later is inactive.
    // Neither Radio nor Later names playOnAwake, which shows that it is on by default.
    Load("Room", R"({"objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "sounds/tune.wav", "loop": true,
                                          "volume": 0.25, "pitch": 1.5, "mute": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/half.wav", "playOnAwake": false}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "sounds/quarter.wav"}]}
    ]})");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"sounds/tune.wav"});
    EXPECT_EQ(audio().Played()[0].source, "Radio");
    EXPECT_EQ(out_->started.at(1).settings, (VoiceSettings{0, 1.5f, true, false}));  // mute: heard at volume 0

    GameObject* later = nullptr;
    // Returning true carries the walk on, so it ends at the first match. Later is inactive at this
    // point, so the walk has to include inactive objects.
    world().ForEachObject([&](GameObject& o) {
        if (o.name() == "Later") later = &o;
        return later == nullptr;
    });
    ASSERT_NE(later, nullptr);
    // Activated twice with no tick in between, the source must start its clip twice: it plays from
    // the change of state itself, not from a check made once a frame.
    later->SetActive(true);
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"sounds/tune.wav", "sounds/quarter.wav", "sounds/quarter.wav"}));
    EXPECT_FALSE(Obj("Quiet")->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioPlay, AnInactiveOrDisabledSourceDoesNotPlayAndSaysSoOnce) {
    AudioSource* s = Source("Speaker");
    s->SetEnabled(false);
    s->Play();
    // Play and PlayOneShot are both refused for the same reason, and the two refusals share one
    // warning.
    s->PlayOneShot("sounds/half.wav");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(WarningsContaining("cannot play while inactive or disabled"), 1);
    EXPECT_TRUE(out_->started.empty());
}

TEST_F(AudioPlay, ApplicationPauseHoldsEverySound) {
    AudioSource* s = Source("Speaker");
    s->Play();
    audio().PlayMusic("sounds/tune.wav", 1.0f);
    Tick(10);
    // The pause is made on the device and not on the source, so isPlaying stays true throughout,
    // unlike after the source's own Pause. The 50 ticks that follow move neither positions nor
    // fades.
    device_->SetPaused(true);
    EXPECT_EQ(out_->pauses, std::vector<bool>{true});
    Tick(50);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);
    EXPECT_NEAR(audio().MusicVolume(), 10 * kFrame, 1e-4);  // the fade holds too
    device_->SetPaused(false);
    // Counting goes on from where it was held: 10 ticks before the pause and 20 after it make up
    // the clip's 30.
    Tick(19);
    EXPECT_TRUE(s->isPlaying());
    Tick();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlay, TheEndOfARunStopsItsSoundsAndTheNextStartsUnpaused) {
    Source("Speaker")->Play();
    audio().PlayMusic("sounds/tune.wav");
    device_->SetPaused(true);
    // Destroying the world must stop its sounds and music. The device and the recording output
    // outlive it, so they can be inspected here and passed to the next world.
    world_.reset();
    EXPECT_TRUE(out_->sounding.empty());

    // The second world is built on the same device, which was left paused. The new audio system
    // has to clear that pause, or the next run would start silent, and it begins with an empty
    // record of played clips.
    Services services = {prefs_.get(), &clock_, &random_, data_.get(), &platform_, dir_ / "assets"};
    world_ = std::make_unique<World>(types_, services);
    world_->AddSystem(MakeAudioSystem(*world_, *device_));
    EXPECT_FALSE(device_->paused());
    EXPECT_TRUE(audio().Played().empty());
}

using AudioMusic = AudioWorld;

TEST_F(AudioMusic, FadesInAndOutOverTheGivenSeconds) {
    // The second argument is the fade in seconds and the third the volume to reach. After 30 of 60
    // ticks the music is halfway to 0.8, at 0.4.
    audio().PlayMusic("sounds/tune.wav", 1.0f, 0.8f);
    EXPECT_EQ(audio().MusicVolume(), 0);
    Tick(30);
    EXPECT_NEAR(audio().MusicVolume(), 0.4f, 1e-3);
    EXPECT_NEAR(out_->sounding.begin()->second.volume, 0.4f, 1e-3);
    Tick(200);  // a one-second tune loops on
    EXPECT_NEAR(audio().MusicVolume(), 0.8f, 1e-6);
    EXPECT_TRUE(audio().IsMusicPlaying());
    EXPECT_TRUE(out_->sounding.begin()->second.loop);

    audio().StopMusic(0.5f);
    // The music counts as stopped from the call on, while its voice fades for 30 more ticks: 0.4
    // after 15 of them, then gone from the output.
    EXPECT_FALSE(audio().IsMusicPlaying());
    Tick(15);
    EXPECT_NEAR(out_->sounding.begin()->second.volume, 0.4f, 1e-3);
    Tick(15);
    EXPECT_TRUE(out_->sounding.empty());
}

TEST_F(AudioMusic, TheSameTuneGoesOnAndANewOneCrossFades) {
    audio().PlayMusic("sounds/tune.wav");
    Tick(10);
    audio().PlayMusic("sounds/tune.wav", 0.5f, 0.5f);  // same tune: only the volume moves
    EXPECT_EQ(PlayedClips().size(), 1u);
    Tick(30);
    EXPECT_NEAR(audio().MusicVolume(), 0.5f, 1e-6);

    audio().PlayMusic("sounds/other_tune.wav", 0.5f);
    EXPECT_EQ(audio().MusicClip(), "sounds/other_tune.wav");
    // Halfway through the 30-tick cross-fade the old tune, voice 1, has gone from 0.5 to 0.25, and
    // the new one, voice 2, from 0 to 0.5. Fifteen ticks later only the new one is left.
    Tick(15);
    ASSERT_EQ(out_->sounding.size(), 2u);
    EXPECT_NEAR(out_->sounding.at(1).volume, 0.25f, 1e-3);
    EXPECT_NEAR(out_->sounding.at(2).volume, 0.5f, 1e-3);
    Tick(15);
    EXPECT_EQ(out_->sounding.size(), 1u);
    EXPECT_NEAR(audio().MusicVolume(), 1.0f, 1e-6);
}

TEST_F(AudioMusic, AMusicPlayerStartsTheTuneWhichOutlivesItsScene) {
    const char* withMusic = R"({"objects": [{"name": "Music", "components": [
        {"type": "MusicPlayer", "clip": "sounds/tune.wav", "fadeIn": 0.5, "volume": 0.6}]}]})";
    Load("First", withMusic);
    WriteScene("Second", withMusic);
    WriteScene("Silent", R"({"objects": [{"name": "Nothing"}]})");
    ASSERT_TRUE(audio().IsMusicPlaying());
    EXPECT_EQ(audio().Played()[0].source, "Music");
    Tick(30);
    // The player in Second asks for the tune already playing, so it simply goes on. Silent has no
    // player, and a scene without one does not stop the music.
    ASSERT_TRUE(world().LoadSceneNow("Second"));
    ASSERT_TRUE(world().LoadSceneNow("Silent"));
    Tick(30);
    EXPECT_EQ(PlayedClips().size(), 1u);  // never restarted
    EXPECT_NEAR(audio().MusicVolume(), 0.6f, 1e-6);
}

TEST_F(AudioMusic, ClipsOnlyAGoneSceneUsedAreLetGoAndTheTuneStays) {
    WriteClip("sounds/door.wav", 0.25);
    Load("First", R"({"objects": [
        {"name": "Music", "components": [{"type": "MusicPlayer", "clip": "sounds/tune.wav"}]},
        {"name": "Door", "components": [{"type": "AudioSource", "clip": "sounds/door.wav", "playOnAwake": false}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "sounds/nope.wav", "playOnAwake": false}]}]})");
    WriteScene("Second", R"({"objects": [
        {"name": "Door", "components": [{"type": "AudioSource", "clip": "sounds/door.wav", "playOnAwake": false}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "sounds/nope.wav", "playOnAwake": false}]}]})");
    WriteScene("Silent", R"({"objects": [{"name": "Nothing"}]})");
    ASSERT_TRUE(audio().IsMusicPlaying());
    // Weak pointers watch the clips without keeping them alive. Shared ones held here would
    // prevent the release this test is about.
    const std::weak_ptr<const AudioClip> door = audio().Clip("sounds/door.wav");
    const std::weak_ptr<const AudioClip> tune = audio().Clip("sounds/tune.wav");
    ASSERT_FALSE(door.expired());
    Tick(10);

    // The next scene asks for the door again: it is read again and plays as before.
    ASSERT_TRUE(world().LoadSceneNow("Second"));
    Tick();
    auto* second = world().Find("Door")->GetComponent<AudioSource>();
    ASSERT_TRUE(second->HasClip());
    EXPECT_FLOAT_EQ(second->clipLength(), 0.25f);

    ASSERT_TRUE(world().LoadSceneNow("Silent"));
    Tick(10);
    // Follows the door clip as First loaded it. No object in Silent uses it, so it must be gone,
    // while the tune is kept by the music that is still playing.
    EXPECT_TRUE(door.expired());
    EXPECT_FALSE(tune.expired());  // still playing
    EXPECT_TRUE(audio().IsMusicPlaying());
    EXPECT_EQ(PlayedClips().size(), 1u);
    // A path that failed is not looked for again.
    ASSERT_TRUE(world().LoadSceneNow("Second"));
    Tick();
    // Three scene loads have named or skipped this path by now and there is still one warning:
    // letting clips go does not forget which paths failed. The door, which did load, is read
    // again.
    EXPECT_EQ(WarningsContaining("sounds/nope.wav"), 1);
    EXPECT_TRUE(world().Find("Door")->GetComponent<AudioSource>()->HasClip());
}

}  // namespace
}  // namespace engine::test
