// What the application plugs in for particles, trails and lines: the component
// types and the per-run system that steps them.
//
//   RegisterFxTypes(types);              // once
//   world.AddSystem(MakeFxSystem());     // each run
#pragma once

#include <memory>

#include "engine/fx/FxSystem.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SortingLayers.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

void RegisterFxTypes(TypeRegistry& types);
std::unique_ptr<WorldSystem> MakeFxSystem();

}  // namespace engine
