// What the application plugs in for sound: the component types, the per-run
// system, the process-wide device and the driver's sound commands.
//
//   audio = OpenAudioDevice({.silent = mute || headless, .assetDirs = {builtAssets}});  // once
//   world.AddSystem(MakeAudioSystem(world, *audio));                                   // each run
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class Driver;

void RegisterAudioTypes(TypeRegistry& types);
std::unique_ptr<WorldSystem> MakeAudioSystem(World& world, AudioDevice& device);
inline std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioOptions& options) { return AudioDevice::Open(options); }

// `expect sound TEXT`, `expect nosound TEXT` (a clip whose path contains TEXT was,
// or was not, started since the run began or the last `sound clear`),
// `sound clear` and `sound list`.
void RegisterAudioDriverCommands(Driver& driver);

}  // namespace engine
