// Animator cost per frame: 2,000 sprites, each with its own animator on one
// shared controller (idle bob, a poke that bounces and flashes, a fade out and
// back), stepped by the animation system as a frame does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Like a creature: idles with a bob and a breath, bounces and flashes when
// poked, fades away when told and comes back at once.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "tPoke", "type": "trigger"},
    {"name": "bGone", "type": "bool"},
    {"name": "Mood", "type": "int"}
  ],
  "default": "Idle",
  "states": [
    {"name": "Idle", "length": 1.2, "loop": true,
     "curves": [
       {"property": "position.y", "keys": [[0, 0], [0.6, 12], [1.2, 0]]},
       {"path": "Body", "property": "scale.x", "keys": [[0, 1], [0.6, 1.05], [1.2, 1]]},
       {"path": "Body", "property": "scale.y", "keys": [[0, 1], [0.6, 0.95], [1.2, 1]]}
     ]},
    {"name": "Bounce", "length": 0.5,
     "curves": [
       {"property": "position.y", "keys": [[0, 0], [0.2, 40], [0.5, 0]]},
       {"path": "Body", "property": "scale.x", "keys": [[0, 1], [0.1, 1.3], [0.3, 0.9], [0.5, 1]]},
       {"path": "Body", "property": "scale.y", "keys": [[0, 1], [0.1, 0.7], [0.3, 1.1], [0.5, 1]]},
       {"path": "Body", "property": "SpriteRenderer.color.g", "keys": [[0, 1], [0.25, 0.6], [0.5, 1]]},
       {"path": "Body", "property": "SpriteRenderer.color.b", "keys": [[0, 1], [0.25, 0.3], [0.5, 1]]}
     ]},
    {"name": "FadeOut", "length": 0.6,
     "curves": [
       {"path": "Body", "property": "SpriteRenderer.color.a", "keys": [[0, 1], [0.6, 0]]},
       {"path": "Body", "property": "scale.x", "keys": [[0, 1], [0.6, 0.5]]},
       {"path": "Body", "property": "scale.y", "keys": [[0, 1], [0.6, 0.5]]}
     ]}
  ],
  "transitions": [
    {"from": "any", "to": "FadeOut", "conditions": [{"param": "bGone", "value": true}]},
    {"from": "Idle", "to": "Bounce", "conditions": [{"param": "tPoke"}]},
    {"from": "Bounce", "to": "Idle", "exitTime": 1},
    {"from": "FadeOut", "to": "Idle", "exitTime": 1, "conditions": [{"param": "bGone", "value": false}]},
    {"from": "Idle", "to": "Bounce", "conditions": [{"param": "Mood", "mode": "greater", "value": 2}]}
  ]
})";

constexpr int kObjects = 2000;
constexpr float kFrame = 1.0f / 60;

struct AnimBench : BenchWorld {
    std::vector<engine::Animator*> animators;

    AnimBench()
        : BenchWorld("anim", 1, [](engine::TypeRegistry& t) {
              engine::RegisterRenderTypes(t);
              engine::RegisterAnimationTypes(t);
          }) {
        std::filesystem::create_directories(root / "assets/anim");
        std::ofstream(root / "assets/anim/Critter.json") << kController;
        world->AddSystem(engine::MakeAnimationSystem());
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* o = world->CreateObject("Critter" + std::to_string(i));
            o->SetActive(false);  // the animator starts with its controller set, on activation
            o->transform().SetPosition({static_cast<float>(i % 50) * 28 - 700, static_cast<float>(i / 50) * 20 - 400, 0});
            engine::GameObject* body = world->CreateObject("Body", o);
            body->AddComponent<engine::SpriteRenderer>()->sprite = "art/bench/critter.png";
            auto* a = o->AddComponent<engine::Animator>();
            a->controller = "Critter";
            animators.push_back(a);
            o->SetActive(true);
        }
    }
};

// Most idle, about a quarter bouncing, some thirty fading or faded: each frame
// 20 are poked, one is told to fade and the one told 30 frames ago to come
// back, so transitions fire all the time.
struct Mix {
    AnimBench& b;
    int frame = 0;
    void Poke() {
        for (int k = 0; k < 20; ++k)
            b.animators[static_cast<size_t>((frame * 37 + k * 101) % kObjects)]->SetTrigger("tPoke");
        b.animators[static_cast<size_t>((frame * 13) % kObjects)]->SetBool("bGone", true);
        if (frame >= 30) b.animators[static_cast<size_t>(((frame - 30) * 13) % kObjects)]->SetBool("bGone", false);
        ++frame;
    }
    void Report(benchmark::State& state) const {
        int bouncing = 0, fading = 0;
        for (auto* a : b.animators) bouncing += a->IsName("Bounce"), fading += a->IsName("FadeOut");
        state.counters["bouncing"] = bouncing;
        state.counters["fading"] = fading;
        state.SetItemsProcessed(state.iterations() * kObjects);
    }
};

// The animation system's step of one frame: the figure the 1 ms goal is about.
void BM_AnimatorUpdate2000(benchmark::State& state) {
    AnimBench b;
    Mix mix{b};
    for (int i = 0; i < 120; ++i) {  // warm up: bindings resolved, states mixed
        mix.Poke();
        b.world->Tick(kFrame);
    }
    auto* system = b.world->GetSystem<engine::AnimationSystem>();
    for (auto _ : state) {
        mix.Poke();
        system->AfterUpdate(*b.world);  // steps by the last frame's time
    }
    mix.Report(state);
}
BENCHMARK(BM_AnimatorUpdate2000)->Unit(benchmark::kMicrosecond);

// A whole frame of that world, for scale: the update plus the world's own walk.
void BM_AnimatorFrame2000(benchmark::State& state) {
    AnimBench b;
    Mix mix{b};
    for (auto _ : state) {
        mix.Poke();
        b.world->Tick(kFrame);
    }
    mix.Report(state);
}
BENCHMARK(BM_AnimatorFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
