// Opening the sound output (falling back to silence) and the clip cache.
#include "engine/audio/AudioDevice.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// Chooses a sound output once, then serves decoded clips from a cache that outlives single runs.
// Open settles on a mixer or silent back end and hands it to the constructor, which works out the
// silent flag from the back end's actual type. Clip fills the cache on first request, failures
// included, and ReleaseUnusedClips trims it by reference count.
AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend, std::vector<std::filesystem::path> assetDirs)
    : backend_(std::move(backend)), assetDirs_(std::move(assetDirs)) {
    silent_ = dynamic_cast<SilentBackend*>(backend_.get()) != nullptr;
}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioOptions& options) {
    std::unique_ptr<AudioBackend> backend;
    if (!options.silent) {
        std::string error;
        backend = OpenMixerBackend(error);
        if (!backend) Log::Warning("No sound device (" + error + "); the game runs silent");
    }
    // Reached with null either because silence was asked for or because the mixer failed, so
    // backend_ is set in both cases.
    if (!backend) backend = std::make_unique<SilentBackend>();
    return std::make_unique<AudioDevice>(std::move(backend), options.assetDirs);
}

std::shared_ptr<const AudioClip> AudioDevice::Clip(const std::filesystem::path& assetRoot, std::string_view path,
                                                   std::string_view requester) {
    // The root is part of the key, so "sounds/a.wav" under two worlds gives two entries.
    const std::string key = assetRoot.string() + '\n' + std::string(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip>& slot = clips_[key];  // a failure stays cached as null: logged once

    const std::string who = requester.empty() ? std::string() : " (asked for by '" + std::string(requester) + "')";
    if (path.empty()) {
        Log::Warning("A sound was asked for with an empty clip path; it will not play" + who);
        return slot;
    }
    std::vector<std::filesystem::path> roots{assetRoot};
    roots.insert(roots.end(), assetDirs_.begin(), assetDirs_.end());
    std::filesystem::path file;
    std::string looked;
    // The first match wins, and each root is tried for both the exact name and the .ogg twin
    // before the next root.
    for (const auto& root : roots) {
        if (root.empty()) continue;
        std::error_code ec;
        const auto candidate = root / std::filesystem::path(path);
        if (std::filesystem::is_regular_file(candidate, ec)) {
            file = candidate;
            break;
        }
        // The web page ships its sounds compressed: "sounds/x.wav" is packed as "sounds/x.ogg".
        if (auto ogg = candidate; ogg.extension() == ".wav" && std::filesystem::is_regular_file(ogg.replace_extension(".ogg"), ec)) {
            file = ogg;
            break;
        }
        looked += (looked.empty() ? "" : ", ") + root.string();
    }
    if (file.empty()) {
        Log::Warning("Sound '" + std::string(path) + "' not found (looked in " + looked + "); it will not play" + who);
        return slot;
    }
    std::string error;
    const auto bytes = ReadFile(file, &error);
    auto clip = std::make_shared<AudioClip>();
    if (!bytes || !DecodeClip(*bytes, *clip, error)) {
        Log::Warning("Sound '" + std::string(path) + "' (" + file.string() + ") cannot be read: " + error +
                     "; it will not play" + who);
        return slot;
    }
    // Keeps the path as requested, even when the .ogg twin was the file read.
    clip->path = std::string(path);
    // The slot is filled only after a full decode, so a half-read clip never enters the cache.
    slot = std::move(clip);
    return slot;
}

void AudioDevice::ReleaseUnusedClips() {
    // A count of 1 means the cache is the sole owner; a clip held elsewhere counts 2 or more and
    // stays.
    std::erase_if(clips_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

}  // namespace engine
