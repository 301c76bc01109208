// Registration of the audio types and the system factory.
#include "engine/audio/Audio.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>();
    types.Register<MusicPlayer>();
}

std::unique_ptr<WorldSystem> MakeAudioSystem(World& world, AudioDevice& device) {
    return std::make_unique<AudioSystem>(world, device);
}

}  // namespace engine
