// pw_synth OUTDIR [NAME...]: writes the game's sounds (all, or the named ones)
// as 16-bit mono WAV files. `--list` prints the names (and loop or once);
// `--check LIST.sounds...` compares the recipes with the build's name lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Synth.h"

namespace {

// The shifts put the low byte first whatever the host's byte order, as WAV fields require: 36 goes
// out as 24 00 00 00 in hex.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Scales to the recipe's peak; a one-shot also gets short fades so it starts and ends on silence.
std::string Encode(synth::Buffer samples, const synth::Recipe& recipe) {
    // This has to come before the peak scan: a single infinity there would bring the gain down to
    // 0 and lose the whole clip.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;  // one bad sample must not become a full-scale crack
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // A recipe peak of 0.45 and a loudest sample of 0.9 give a gain of 0.5. An empty or all-zero
    // buffer gets 0, which avoids dividing by zero.
    const float gain = peak > 0 ? recipe.peak / peak : 0.0f;
    const std::size_t in = synth::Samples(0.001), out = synth::Samples(0.01);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i] * gain;
        // Loops skip the fades because a dip to silence at the seam would be heard on every pass.
        // For a one-shot both factors reach exactly 0, at the first and the last sample, and a
        // very short clip can have both applied to the same sample.
        if (!recipe.loop) {
            if (i < in) s *= static_cast<float>(i) / static_cast<float>(in);
            if (samples.size() - 1 - i < out) s *= static_cast<float>(samples.size() - 1 - i) / static_cast<float>(out);
        }
        samples[i] = s;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav;
    wav.reserve(44 + dataBytes);
    wav += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    Put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // integer PCM
    Put16(wav, 1);  // mono
    Put32(wav, synth::kRate);
    Put32(wav, synth::kRate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing to 16 bits
        // cannot overflow.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return wav;
}

}  // namespace

static int Report(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::cerr << "pw_synth: " << p << "\n";
    return problems.empty() ? 0 : 1;
}

int main(int argc, char** argv) {
    const auto& recipes = synth::Recipes();
    // The recipes are checked before the arguments are looked at, so a bad table stops every mode,
    // even --list, with status 1.
    if (int bad = Report(synth::CheckRecipes())) return bad;
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--list") {
        for (const auto& r : recipes) std::cout << r.recipe.name << (r.recipe.loop ? " loop" : " once") << "\n";
        return 0;
    }
    // A match means argc is at least 2, so the range is valid, and empty when no list files
    // follow.
    if (first == "--check") return Report(synth::MatchLists(std::vector<std::string>(argv + 2, argv + argc)));
    if (argc < 2 || first.starts_with("-")) {
        std::cerr << "usage: pw_synth OUTDIR [NAME...] | --list | --check LIST.sounds...\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<const synth::Recipe*> chosen;
    // Every name is looked up before the first file is written, so a misspelt last name leaves no
    // partial set behind.
    for (int i = 2; i < argc; ++i) {
        auto it = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.recipe.name == argv[i]; });
        if (it == recipes.end()) {
            std::cerr << "pw_synth: no sound called '" << argv[i] << "'\n";
            return 2;
        }
        chosen.push_back(&it->recipe);
    }
    // Reached with nothing chosen only when no names were given, since an unknown name has already
    // returned.
    if (chosen.empty())
        for (const auto& r : recipes) chosen.push_back(&r.recipe);
    for (const synth::Recipe* r : chosen) {
        const std::string wav = Encode(r->make(), *r);
        const auto file = dir / (r->name + ".wav");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::cerr << "pw_synth: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
