// One run of the game: the loaded objects, the kept objects, time, the frame
// loop and scene changes. Objects and components are created, found and
// destroyed through it; the systems (input, physics, animation, rendering)
// plug into its frame through WorldSystem.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {

class World;
class Input;
class SceneLoader;

// A subsystem that takes part in every frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeforeUpdate(World&) {}   // input is routed here
    virtual void FixedStep(World&) {}      // after FixedUpdate callbacks
    virtual void AfterUpdate(World&) {}    // after Update and sequences
    virtual void AfterLateUpdate(World&) {}
    virtual void SceneChanged(World&) {}
    virtual void ObjectDestroyed(World&, GameObject&) {}
};

// Settings a scene file carries for the screen it is shown on.
struct SceneSettings {
    Vec2 referenceResolution{800, 1400};
    Orientation orientation = Orientation::Portrait;
};

struct AsyncSceneLoad {
    std::string scene;
    int framesLeft = 3;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class World {
public:
    World(TypeRegistry& types, Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    TypeRegistry& types() { return types_; }
    const Services& services() const { return services_; }
    PrefStore& prefs() const { return *services_.prefs; }
    Clock& clock() const { return *services_.clock; }
    Random& random() const { return *services_.random; }
    DataFolder& data() const { return *services_.data; }
    Platform& platform() const { return *services_.platform; }
    Input& input() { return *input_; }
    Scheduler& scheduler() { return scheduler_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale);

    // --- objects ---------------------------------------------------------
    // A new empty active object (a root unless a parent is given). Its
    // components get their callbacks as they are added.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool rect = false);
    // Deep copy of a subtree with its components and field values; references
    // inside the copy point into the copy. Creation and enable callbacks run at once.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, float eulerZ, GameObject* parent);
    // Removal happens at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void DestroyImmediate(GameObject* object);
    void KeepAcrossScenes(GameObject* object);

    // --- finding ----------------------------------------------------------
    // A bare name finds an active object (first in load order, then hierarchy
    // order). A slash path starts at an active root named by its first segment
    // or, failing that, at the first active object of that name anywhere
    // ("Boat/Sail" with Boat under a holder); from there it walks children,
    // inactive ones included. A leading "/" allows roots only.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Calls `fn` for every object, depth first in load order; stops when it returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive = true) const;

    // --- scenes -----------------------------------------------------------
    // Takes effect after the current frame's callbacks; code after it still runs.
    void LoadScene(std::string name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    const SceneSettings& sceneSettings() const { return sceneSettings_; }
    void SetSceneSettings(const SceneSettings& settings) { sceneSettings_ = settings; }
    bool SceneExists(std::string_view name) const;
    // Loads a scene now (start-up, tests). Returns false and logs on failure.
    bool LoadSceneNow(const std::string& name);
    // Places a prefab from assets/prefabs under `parent`. Null (logged) on failure.
    GameObject* InstantiatePrefab(std::string_view prefabName, GameObject* parent = nullptr);
    SceneLoader& loader() { return *loader_; }
    std::function<void(World&, const std::string&)> onSceneLoaded;  // after callbacks of the new scene's creation
    std::function<void(World&, const std::string& name, const std::string& error)> onSceneFailed;  // after the error is logged

    // Physics and ray layers by name; index = layer number.
    int LayerFromName(std::string_view name) const;
    const std::vector<std::string>& layerNames() const { return layerNames_; }
    void SetLayerNames(std::vector<std::string> names) { layerNames_ = std::move(names); }

    // --- frame ------------------------------------------------------------
    void Tick(float unscaledDelta);
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    // Ends the run: with callbacks, objects get OnDisable and OnDestroy as on
    // a normal close; without, they are simply freed (a crash or power loss).
    void Shutdown(bool withCallbacks);

    // --- systems ----------------------------------------------------------
    WorldSystem& AddSystem(std::unique_ptr<WorldSystem> system);
    template <class S>
    S* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // --- used by GameObject and Component ---------------------------------
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void OnActiveChanged(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    bool CallbacksSuspended() const { return suspendCallbacks_ > 0; }
    // Activation pass for a subtree that was built with callbacks suspended.
    void Activate(GameObject& root);
    GameObject* ActivateNew(GameObject* root);

    // Counts changes that a system mirroring the scene must notice: transforms,
    // parents, activation, enabling, layers, added and destroyed components.
    // An unchanged count means none of these happened in between.
    std::uint64_t changeCount() const { return changeCount_; }
    void NoteChange() { ++changeCount_; }

    struct SuspendCallbacks {
        explicit SuspendCallbacks(World& w) : world(w) { ++world.suspendCallbacks_; }
        ~SuspendCallbacks() { --world.suspendCallbacks_; }
        World& world;
    };

private:
    void RunStarts();
    template <class F>
    void ForEachLiveComponent(F&& fn);
    void Awaken(GameObject& object);
    void DisableSubtree(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive);
    void ProcessDestroys();
    void DestroyNow(GameObject& object, bool withCallbacks);
    void DestroyNow(const std::vector<GameObject*>& objects, bool withCallbacks);
    void DestroyComponentNow(Component& component, bool withCallbacks);
    void DeliverDestroyCallbacks(GameObject& object, std::unordered_set<const Component*>& told);
    void ApplySceneRequest();
    void UnloadScene();
    void Broadcast(const std::function<void(Component&)>& fn);

    TypeRegistry& types_;
    Services services_;
    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneLoader> loader_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // creation order; null once destroyed, compacted after frames
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueAt;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::string sceneName_;
    std::vector<std::string> layerNames_{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    SceneSettings sceneSettings_;
    bool staging_ = false;  // new roots go to stagedRoots_ while a scene is built
    std::vector<std::unique_ptr<GameObject>> stagedRoots_;
    bool destroysPending_ = false;
    bool liveNeedsCompaction_ = false;
    std::string requestedScene_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    double fixedAccumulator_ = 0;
    int suspendCallbacks_ = 0;
    bool shutDown_ = false;
    std::uint64_t changeCount_ = 0;
};

}  // namespace engine
