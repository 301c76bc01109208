// The doctor's sound table.
#include "game/stations/doctor/DoctorSoundManager.h"

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"

namespace game {

namespace {

using Source = engine::Ref<engine::AudioSource> DoctorSoundManager::*;
// Plays, queries and stops the doctor's sounds by name. A fixed table ties each name to one of the
// manager's audio sources and says which of the three actions the name allows. The static calls
// first check the shared soundOn switch, then find the manager and ask its matching target method
// for the source; any step that yields nothing makes the call a quiet no-op. ToggleSound flips the
// switch and stores it in the preferences.
struct Entry {
    std::string_view name;
    Source source;
    // One flag for each action. A name whose flag is false is treated by that action as if it were
    // unknown.
    bool play, isPlaying, stop;
};

using M = DoctorSoundManager;
// Names and members need not match: "CremeSound" leads to cremeTubeSound. Rows ending in false,
// such as "BigParticle", ignore StopSound and play out. Two spellings lead to characterSelected:
// "CharacterSelected" plays and queries it, "CharacterSelcted" only stops it.
constexpr Entry kTable[] = {
    {"SmallParticle", &M::smallParticle, true, true, false},
    {"BigParticle", &M::bigParticle, true, true, false},
    {"IceMelting", &M::iceMelting, true, true, true},
    {"LiquidSuck", &M::liquidSuck, true, true, true},
    {"CremeSound", &M::cremeTubeSound, true, true, true},
    {"RendgenSound", &M::rendgenSound, true, true, false},
    {"LaserSound", &M::laserSound, true, true, true},
    {"SpraySound", &M::spraySound, true, true, true},
    {"BandageSound", &M::bandageSound, true, true, false},
    {"PowderSound", &M::powderSound, true, true, true},
    {"PressurePumpSound", &M::pressurePumpSound, true, true, false},
    {"DryerSound", &M::dryerSound, true, true, true},
    {"FillingSound", &M::fillingSound, true, true, true},
    {"StetoscopeSound", &M::stetoscopeSound, true, true, true},
    {"BoneMatchedSound", &M::boneMatchedSound, true, true, false},
    {"WoundStichedSound", &M::woundStichedSound, true, true, true},
    {"SmallClockSound", &M::smallClockSound, true, true, true},
    {"CharacterSelected", &M::characterSelected, true, true, false},
    {"CharacterSelcted", &M::characterSelected, false, false, true},
    {"CameraSound", &M::cameraSound, true, false, false},
    {"SpongeSound", &M::spongeSound, true, true, true},
    {"GlassSound", &M::glassSound, true, true, true},
    {"SnowShowelSound", &M::snowShowelSound, true, true, true},
    {"IceHammerSound", &M::iceHammerSound, true, true, true},
    {"ElectroshockSound", &M::electroshockSound, true, true, true},
    {"ThermometerSound", &M::thermometerSound, true, true, true},
    {"BlanketSound", &M::blanketSound, true, true, true},
    {"ScissorsSound", &M::scissorsSound, true, true, true},
    {"DressingSound", &M::dressingSound, true, true, true},
    {"FruitInBlenderSound", &M::fruitInBlenderSound, true, true, true},
    {"WrongFruitBlenderedSound", &M::wrongFruitBlenderedSound, true, true, true},
    {"SyrupSound", &M::syrupSound, true, true, true},
};

// Compares whole names, case included, and returns null for one that is not in the table.
const Entry* Lookup(const std::string& name) {
    for (const Entry& e : kTable)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

// The table stores pointers to members, so the source is read from this particular manager. Null
// comes back for an unknown name, a name that may not be played or a source left unset.
engine::AudioSource* DoctorSoundManager::PlayTarget(const std::string& soundName) const {
    const Entry* e = Lookup(soundName);
    return e && e->play ? (this->*(e->source)).get() : nullptr;
}
engine::AudioSource* DoctorSoundManager::IsPlayingTarget(const std::string& soundName) const {
    const Entry* e = Lookup(soundName);
    return e && e->isPlaying ? (this->*(e->source)).get() : nullptr;
}
engine::AudioSource* DoctorSoundManager::StopTarget(const std::string& soundName) const {
    const Entry* e = Lookup(soundName);
    return e && e->stop ? (this->*(e->source)).get() : nullptr;
}

void DoctorSoundManager::Start() {
    fadeStyle = FadeStyle::StopAtSilenceFullVolume;
    StartReadingStore(true);
}

// Lets go of the shared instance only if it is this one, so destroying an old manager does not
// unregister its successor.
void DoctorSoundManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

DoctorSoundManager* DoctorSoundManager::Find(engine::World& world) { return Instance(world); }

void DoctorSoundManager::PlaySound(engine::World& world, const std::string& soundName) {
    if (soundName.empty() || soundOn != 1) return;
    DoctorSoundManager* self = Find(world);
    if (!self) return;
    if (engine::AudioSource* source = self->PlayTarget(soundName)) source->Play();
}

// False does not always mean silence: it is also the answer when sound is off, when there is no
// manager, and for names that cannot be queried, such as "CameraSound".
bool DoctorSoundManager::IsSoundPlaying(engine::World& world, const std::string& soundName) {
    if (soundName.empty() || soundOn != 1) return false;
    DoctorSoundManager* self = Find(world);
    engine::AudioSource* source = self ? self->IsPlayingTarget(soundName) : nullptr;
    return source && source->isPlaying();
}

void DoctorSoundManager::StopSound(engine::World& world, const std::string& soundName) {
    if (soundName.empty() || soundOn != 1) return;
    DoctorSoundManager* self = Find(world);
    if (!self) return;
    // The source is faded out in steps instead of being cut off, so it may still be heard for a
    // moment after this call returns.
    if (engine::AudioSource* source = self->StopTarget(soundName)) self->FadeOut(source, kFadeStep);
}

// The stored preference wins over the value in memory, which is used only when nothing has been
// stored yet. A stored 1 becomes 0, while a stored 0 becomes 1.
void DoctorSoundManager::ToggleSound() {
    // Any stored value but 1 counts as off, so the switch always lands on 0 or 1.
    const int stored = world().prefs().HasKey("SoundOn") ? world().prefs().GetInt("SoundOn") : soundOn;
    // Changed before the mute or unmute below, because PlaySound, IsSoundPlaying and StopSound all
    // test this value and do nothing unless it is 1.
    soundOn = stored == 1 ? 0 : 1;
    world().prefs().SetInt("SoundOn", soundOn);
    if (soundOn == 1) {
        UnmuteAllSounds();
        PlaySound(world(), "Music");
    } else {
        MuteAllSounds();
    }
}

void DoctorSoundManager::Reflect(engine::TypeBuilder<DoctorSoundManager>& t) {
    t.Name("DoctorSoundManager").Base<SceneSoundController>();
    // Fields are registered under their member names, not the names in kTable, so the scene says
    // "cremeTubeSound" where callers say "CremeSound". A new sound needs both a field here and a
    // row in the table.
    t.Field("smallParticle", &M::smallParticle).Field("bigParticle", &M::bigParticle)
        .Field("iceMelting", &M::iceMelting).Field("liquidSuck", &M::liquidSuck)
        .Field("rendgenSound", &M::rendgenSound).Field("laserSound", &M::laserSound)
        .Field("spraySound", &M::spraySound).Field("bandageSound", &M::bandageSound)
        .Field("powderSound", &M::powderSound).Field("pressurePumpSound", &M::pressurePumpSound)
        .Field("dryerSound", &M::dryerSound).Field("fillingSound", &M::fillingSound)
        .Field("stetoscopeSound", &M::stetoscopeSound).Field("boneMatchedSound", &M::boneMatchedSound)
        .Field("woundStichedSound", &M::woundStichedSound).Field("smallClockSound", &M::smallClockSound)
        .Field("characterSelected", &M::characterSelected).Field("cameraSound", &M::cameraSound)
        .Field("cremeTubeSound", &M::cremeTubeSound).Field("spongeSound", &M::spongeSound)
        .Field("glassSound", &M::glassSound).Field("snowShowelSound", &M::snowShowelSound)
        .Field("iceHammerSound", &M::iceHammerSound).Field("electroshockSound", &M::electroshockSound)
        .Field("thermometerSound", &M::thermometerSound).Field("blanketSound", &M::blanketSound)
        .Field("scissorsSound", &M::scissorsSound).Field("dressingSound", &M::dressingSound)
        .Field("syrupSound", &M::syrupSound).Field("fruitInBlenderSound", &M::fruitInBlenderSound)
        .Field("wrongFruitBlenderedSound", &M::wrongFruitBlenderedSound)
        .Op("PlaySound", &M::PlaySoundOp)
        .Op("StopSound", &M::StopSoundOp)
        .Op("ToggleSound", &M::ToggleSound);
}
// Constructed when the program's statics are set up; it gives RunReset the function that clears
// the class-wide sound state for a new run.
static const RunReset resetOnNewRun{&DoctorSoundManager::ResetClassValues};

}  // namespace game
