// Start-up chain, the in-between transition scene and animation receivers.
#include "game/shell/SceneFlow.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::GameObject;
using engine::Log;

namespace {
// Takes the player from launch to the map and from one scene to the next. The splash counts the
// launch and loads the map; the in-between scene reads GlobalVariables::sceneToLoad in Awake to
// set up orientation, canvas and curtain, then loads that target from a sequence begun in Start.
// Both sequences wait one frame after asking for a load: if they still run, the load failed, and
// the game falls back to the map or quits. The remaining components are receivers whose operations
// are called by name.
constexpr const char* kMapScene = "MainScene";

// Null in gives null out, so calls can be nested and a gap at any level ends as null. Only the
// upper bound is checked: the index must be zero or more.
GameObject* ChildAt(GameObject* o, int index) { return o && index < o->childCount() ? o->GetChild(index) : nullptr; }

// Every failed load ends on the map; without it there is nothing left to show.
void StopWithoutMap(engine::World& world) {
    Log::Error(std::string("The map scene '") + kMapScene + "' could not be loaded (see the error above); the game stops");
    world.platform().Quit();
}
}  // namespace

// --- SplashScene -----------------------------------------------------------

void SplashScene::Start() {
    sceneToLoad = "MainScene";
    engine::PrefStore& prefs = world().prefs();
    // The first launch has no key and counts as 1; a stored 4 becomes 5. The number is written
    // back before the sequence starts, so a launch counts even if the map then fails to load.
    appStartedNumber = prefs.HasKey("appStartedNumber") ? prefs.GetInt("appStartedNumber") + 1 : 1;
    prefs.SetInt("appStartedNumber", appStartedNumber);
    StartSequence(Progress());
}

engine::Task SplashScene::Progress() {
    // Starting from 0, each of the two loops takes five steps of 0.05, so the load begins after
    // about half a second. The progress is a plain timer and measures no loading.
    while (myProgress < 0.25f) {
        myProgress += 0.05f;
        co_await engine::WaitSeconds{0.05f};
    }
    while (myProgress < 0.5f) {
        myProgress += 0.05f;
        co_await engine::WaitSeconds{0.05f};
    }
    MenuManager::LoadSceneByName(world(), sceneToLoad);
    // A load that worked has replaced this scene, and ended this sequence, by the next frame.
    co_await engine::NextFrame{};
    if (sceneToLoad == kMapScene) StopWithoutMap(world());
}

void SplashScene::Reflect(engine::TypeBuilder<SplashScene>& t) {
    t.Name("SplashScene")
        .Base<engine::Component>()
        .Field("appStartedNumber", &SplashScene::appStartedNumber)
        .Field("myProgress", &SplashScene::myProgress)
        .Field("sceneToLoad", &SplashScene::sceneToLoad);
}

// --- EmptySceneLoading -----------------------------------------------------

bool EmptySceneLoading::IsLandscapeScene(const std::string& scene) { return scene == "CarWash" || scene == "Fishing"; }

void EmptySceneLoading::Awake() {
    // The target must be in GlobalVariables before this scene wakes, since this one choice decides
    // resolution, orientation, scaling and curtain. "Fishing" gives 1400 x 800 in landscape,
    // "MainScene" 800 x 1400 in portrait.
    landscape_ = IsLandscapeScene(GlobalVariables::sceneToLoad);
    engine::SceneSettings settings;
    settings.referenceResolution = landscape_ ? engine::Vec2{1400, 800} : engine::Vec2{800, 1400};
    settings.orientation = landscape_ ? engine::Orientation::Landscape : engine::Orientation::Portrait;
    world().platform().SetOrientation(settings.orientation);
    world().SetSceneSettings(settings);
    // A canvas on this object wins over the one on the object named "Canvas". Having neither is
    // not fatal: the transition goes on unscaled.
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas)
        if (GameObject* root = world().Find("Canvas")) canvas = root->GetComponent<engine::Canvas>();
    if (canvas) {
        canvas->referenceResolution = settings.referenceResolution;
        canvas->matchWidthOrHeight = landscape_ ? 0.0f : 1.0f;
        canvas->FitToScreen();
    } else {
        Log::Warning("EmptyScene has no canvas to scale");
    }
    if (auto* picture = CurtainPicture()) picture->SetSprite(landscape_ ? landscapeCurtain : portraitCurtain);
}

engine::Image* EmptySceneLoading::CurtainPicture() const {
    // Found by position, three first children down, so reordering the hierarchy breaks the lookup
    // without a message: both callers just skip a null picture.
    GameObject* picture = ChildAt(ChildAt(ChildAt(&gameObject(), 0), 0), 0);
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void EmptySceneLoading::Start() {
    GameObject* curtain = ChildAt(&gameObject(), 0);
    // Switched off before the values below are set, so the animator does not drive the curtain
    // while it has to stay whole.
    if (auto* animator = curtain ? curtain->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(false);
    GameObject* holder = ChildAt(curtain, 0);
    // The curtain is shown whole here (no cut-off).
    if (auto* picture = CurtainPicture()) {
        picture->SetFillAmount(1);
        if (auto* material = picture->GetComponent<engine::Material>()) material->SetFloat("_Cutoff", 0);
    }
    if (GameObject* logo = ChildAt(holder, 1)) logo->transform().SetLocalScale({1, 1, 1});
    StartSequence(LoadTarget());
}

engine::Task EmptySceneLoading::LoadTarget() {
    co_await engine::WaitSeconds{0.5f};
    // Copied because the global can change while the sequence waits; the test and the warning
    // below must refer to the scene that was asked for.
    const std::string target = GlobalVariables::sceneToLoad;
    MenuManager::LoadSceneByName(world(), target);
    // A load that worked has replaced this scene (and ended this sequence) by
    // the next frame. One that did not, a missing or broken scene, would leave
    // the player here for good: the map is the way out.
    co_await engine::NextFrame{};
    if (target != kMapScene) {
        Log::Warning("Going to the map instead of the scene '" + target + "', which could not be loaded");
        // Keeps the shared name in step with the scene now being loaded. A broken "Fishing" leads
        // to the warning, the map, one frame, and the stop only if the map fails too; a target
        // that was already the map skips this retry.
        GlobalVariables::sceneToLoad = kMapScene;
        MenuManager::LoadSceneByName(world(), kMapScene);
        co_await engine::NextFrame{};
    }
    StopWithoutMap(world());
}

void EmptySceneLoading::Reflect(engine::TypeBuilder<EmptySceneLoading>& t) {
    t.Name("EmptySceneLoading")
        .Base<engine::Component>()
        .Field("portraitCurtain", &EmptySceneLoading::portraitCurtain)
        .Field("landscapeCurtain", &EmptySceneLoading::landscapeCurtain);
}

// --- IntroLoading ----------------------------------------------------------

void IntroLoading::LoadSpashScreen() { MenuManager::LoadSceneByName(world(), "Splash"); }

void IntroLoading::Reflect(engine::TypeBuilder<IntroLoading>& t) {
    // The operation is looked up by this string, so its spelling must match the data that names
    // it.
    t.Name("IntroLoading").Base<engine::Component>().Op("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

// --- AnimEvents ------------------------------------------------------------

void AnimEvents::LoadScene() { MenuManager::LoadSceneByName(world(), "Loading"); }

void AnimEvents::PlayButtonClickSound(int playButtonSound) {
    // The event's number works as a switch: 1 plays the click, other values are silent.
    if (playButtonSound != 1) return;
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ButtonClick();
}

void AnimEvents::PlayBadgeSound() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_BadgeEarned();
}

void AnimEvents::AddValueToThemometer() {
    // The text runs one step ahead of the stored value: from 35.5 the first call stores 35.7 and
    // shows 35.9. The value grows even when there is no text to show it.
    thermometerValue += 0.2;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", thermometerValue + 0.2);
    if (engine::Text* text = thermometerText.get()) text->SetText(shown);
    else Log::Warning("AnimEvents on '" + gameObject().Path() + "' has no thermometer text");
}

void AnimEvents::PlaySound(const std::string& soundName) {
    engine::Component* doctorSound = nullptr;
    world().ForEachObject(
        [&](GameObject& o) {
            // Each visit overwrites the result, so the walk has to end at the first hit, which
            // returning false does.
            doctorSound = o.GetComponentByTypeName("DoctorSoundManager");
            return doctorSound == nullptr;
        },
        false);
    if (!doctorSound || !doctorSound->CallOperation("PlaySound", soundName))
        Log::Warning("No doctor sound controller to play " + soundName);
}

void AnimEvents::SetOrderInLayer() {
    GameObject* parent = gameObject().parent();
    auto* canvas = parent ? parent->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        Log::Warning("SetOrderInLayer: the parent of '" + gameObject().Path() + "' has no canvas");
        return;
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = 2;
}

void AnimEvents::SetFirstChildAnimator(bool on) {
    GameObject* first = ChildAt(&gameObject(), 0);
    if (auto* animator = first ? first->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(on);
    else Log::Warning("AnimEvents: the first child of '" + gameObject().Path() + "' has no animation");
}

void AnimEvents::CarTurnOn() { SetFirstChildAnimator(true); }
void AnimEvents::CarTurnOff() { SetFirstChildAnimator(false); }

void AnimEvents::Reflect(engine::TypeBuilder<AnimEvents>& t) {
    t.Name("AnimEvents")
        .Base<engine::Component>()
        .Field("thermometerText", &AnimEvents::thermometerText)
        .Op("LoadScene", &AnimEvents::LoadScene)
        .Op("PlayButtonClickSound", &AnimEvents::PlayButtonClickSound)
        .Op("PlayBadgeSound", &AnimEvents::PlayBadgeSound)
        .Op("AddValueToThemometer", &AnimEvents::AddValueToThemometer)
        .Op("PlaySound", &AnimEvents::PlaySound)
        .Op("SetOrderInLayer", &AnimEvents::SetOrderInLayer)
        .Op("CarTurnOn", &AnimEvents::CarTurnOn)
        .Op("CarTurnOff", &AnimEvents::CarTurnOff);
}

void AnimationEvents::Reflect(engine::TypeBuilder<AnimationEvents>& t) {
    t.Name("AnimationEvents")
        .Base<engine::Component>()
        .Op("StartParticles", &AnimationEvents::StartParticles)
        .Op("CarouselSelectedAnimationOver", &AnimationEvents::CarouselSelectedAnimationOver)
        .Op("CarouselSelectRoomShowAnimationEnded", &AnimationEvents::CarouselSelectRoomShowAnimationEnded)
        .Op("CarouselSelectRoomHideAnimationEnded", &AnimationEvents::CarouselSelectRoomHideAnimationEnded);
}

}  // namespace game
