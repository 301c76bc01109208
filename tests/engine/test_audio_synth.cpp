// The sounds the build synthesises: each is a well-formed 16-bit mono WAV,
// audible but not clipping, starts and ends on silence (one-shots) or runs
// seamlessly into itself (loops), and the synthesiser writes the same bytes every time.
// Also the vocabulary the recipes are made of, generator by generator, and the
// registry's refusal of a clip made twice.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "Synth.h"
#include "engine/platform/Files.h"
#include "test_audio_world.h"

namespace engine::test {
namespace {

// What one clip is held to: whether it loops and how long it may be. Rows come from the table
// below, or are made on the spot for clips that are not in it.
struct Expected {
    const char* name;
    bool loop;
    double minSeconds, maxSeconds;
};

// Removing or renaming a clip listed here, or changing whether it loops, fails the test. A new
// clip needs no row, since it is checked against wide default limits.
const Expected kSounds[] = {
    {"click", false, 0.02, 0.3},       {"pop", false, 0.05, 0.5},        {"bubble", false, 0.2, 1.5},
    {"splash", false, 0.4, 2},         {"water_loop", true, 2, 12},      {"wind_loop", true, 2, 12},
    {"cheer", false, 1, 3.5},          {"fanfare", false, 1, 3.5},       {"star_ding", false, 0.5, 2.5},
    {"coin", false, 0.2, 1},           {"whoosh", false, 0.3, 1.5},      {"error_buzz", false, 0.2, 1},
    {"camera_shutter", false, 0.1, 1}, {"scrub_loop", true, 0.5, 4},     {"tune_loop", true, 20, 30},
    {"map_loop", true, 8, 16},         {"station_loop", true, 8, 16},
};

std::filesystem::path SoundDir() { return BuildTree() / "assets" / "sounds"; }

// Joins four bytes, lowest first, as WAV stores its numbers. The top byte is made unsigned before
// the shift, because a value of 128 or more moved up 24 places would run into the sign bit of an
// int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// Both this program and the sounds folder are looked up in the build tree, so the tests depend on
// the synthesiser and its output having been built first.
std::filesystem::path SynthProgram() { return BuildTree() / "tools" / "synth" / "pw_synth"; }

// What the synthesiser says it makes: name -> loop.
std::map<std::string, bool> ListedClips() {
    // std::system returns only a status, so the list goes through a temporary file named after the
    // process id. A command that fails gives an empty map, which the caller reports as a failure.
    const auto file = std::filesystem::temp_directory_path() / ("pw-synth-list-" + std::to_string(::getpid()));
    const std::string command = SynthProgram().string() + " --list > " + file.string();
    std::map<std::string, bool> out;
    if (std::system(command.c_str()) != 0) return out;
    std::ifstream in(file);
    std::string name, kind;
    while (in >> name >> kind) out[name] = kind == "loop";
    std::filesystem::remove(file);
    return out;
}

TEST(AudioSynth, EverySoundIsAnAudibleUnclippedMonoWav) {
    // Every clip the synthesiser makes (stations' too); the table pins the shared ones.
    std::map<std::string, bool> clips = ListedClips();
    ASSERT_FALSE(clips.empty()) << "pw_synth --list gave nothing";
    for (const Expected& e : kSounds) {
        ASSERT_TRUE(clips.count(e.name)) << e.name << " is no longer made";
        // Indexing a map adds a missing key, so the count check above has to come first. Otherwise
        // a clip no longer made would be added here and then treated as listed.
        EXPECT_EQ(clips[e.name], e.loop) << e.name;
    }
    for (const auto& listed : clips) {
        const std::string& name = listed.first;  // a plain name: clang 14 cannot capture a structured binding
        const bool loop = listed.second;
        const auto pinned = std::find_if(std::begin(kSounds), std::end(kSounds), [&](const Expected& x) { return name == x.name; });
        // A clip without a row takes its loop flag from the synthesiser's own list and may last
        // from 0.01 to 60 seconds. The name pointer stays good because it points into the map's
        // key, which outlives this pass.
        const Expected e = pinned != std::end(kSounds) ? *pinned : Expected{name.c_str(), loop, 0.01, 60};
        SCOPED_TRACE(e.name);
        std::string error;
        const auto bytes = ReadFile(SoundDir() / (std::string(e.name) + ".wav"), &error);
        ASSERT_TRUE(bytes) << error << " (the build writes the sounds; was pw_sounds built?)";
        // The header, byte by byte: the plainest layout every player reads.
        ASSERT_GE(bytes->size(), 44u);
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
        // The RIFF size leaves out the 8 bytes of its own mark and size field. With the data size
        // below equal to the file less 44, the header is exactly 44 bytes and nothing follows the
        // samples.
        EXPECT_EQ(U32(*bytes, 4), bytes->size() - 8);
        EXPECT_EQ(std::string(bytes->begin() + 8, bytes->begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U16(*bytes, 20), 1);  // integer PCM
        EXPECT_EQ(U16(*bytes, 22), 1);  // mono
        EXPECT_EQ(U32(*bytes, 24), 44100u);
        EXPECT_EQ(U16(*bytes, 34), 16);
        EXPECT_EQ(U32(*bytes, 40), bytes->size() - 44);

        AudioClip clip;
        ASSERT_TRUE(DecodeWav(*bytes, clip, error)) << error;
        EXPECT_GE(clip.length, e.minSeconds);
        EXPECT_LE(clip.length, e.maxSeconds);
        const auto& s = clip.samples;
        float peak = 0;
        double square = 0;
        int railed = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            square += static_cast<double>(v) * v;
            // Adds 1 for each sample at the largest positive 16-bit value or beyond, in either
            // direction. A single one counts as clipping.
            railed += std::fabs(v) >= 32767.0f / 32768.0f;
        }
        const double rms = std::sqrt(square / static_cast<double>(s.size()));
        EXPECT_EQ(railed, 0) << "clipped";
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(rms, 0.02) << "too quiet";
        EXPECT_LT(rms, 0.3) << "too loud";

        // A click shows as a jump far beyond the sound's own sample-to-sample steps.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Puts the step that 99 in 100 do not exceed at its sorted place without sorting the rest.
        // With 44100 steps that is index 43659. Taking this one and not the largest keeps a few
        // sharp jumps from hiding a click at the loop point.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
        const float usualStep = steps[steps.size() * 99 / 100];
        if (e.loop) {
            // Played round, the last sample is followed by the first, so that jump is judged like
            // any other step. The floor of 0.002 keeps a very smooth sound, whose own steps are
            // tiny, from failing on a jump nobody would hear.
            EXPECT_LE(std::fabs(s.front() - s.back()), std::max(usualStep, 0.002f)) << "the loop point clicks";
        } else {
            // A one-shot comes out of silence and goes back to it, so its first and last samples
            // must themselves be close to 0.
            EXPECT_LT(std::fabs(s.front()), 0.002f) << "starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.002f) << "ends with a click";
        }
    }
}

TEST(AudioSynth, WritesTheSameBytesEveryRun) {
    const auto synth = SynthProgram();
    const auto dir = std::filesystem::temp_directory_path() / ("pw-synth-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Makes two one-shots and a loop again in an empty folder and compares them with the files the
    // build wrote, so the two runs compared are separate processes.
    const std::string command = synth.string() + " " + dir.string() + " splash cheer water_loop";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"splash", "cheer", "water_loop"}) {
        SCOPED_TRACE(name);
        const auto fresh = ReadFile(dir / (std::string(name) + ".wav"));
        const auto built = ReadFile(SoundDir() / (std::string(name) + ".wav"));
        // Both files must have been read before they are compared, since the next line looks
        // inside the optionals.
        ASSERT_TRUE(fresh && built);
        EXPECT_TRUE(*fresh == *built);
    }
    std::filesystem::remove_all(dir);
    // An unknown name is refused rather than silently skipped.
    EXPECT_NE(std::system((synth.string() + " " + dir.string() + " kazoo 2>/dev/null").c_str()), 0);
}

// ---- The vocabulary --------------------------------------------------------------

struct Word {
    // Shown when a check fails, to tell which generator and which settings were at work.
    const char* what;
    // Makes the samples afresh at each call. The test calls it twice and compares, so a generator
    // that carried random state over from one call to the next would fail.
    std::function<synth::Buffer()> make;
    // Chooses the last check: a loop is tested at its seam, a one-shot for silence at both ends.
    bool loop;
};

// Each generator at its defaults and at awkward settings: lengths and rates that do not
// divide, extremes of every knob, values out of range.
const Word kWords[] = {
    {"water", [] { return synth::Water(); }, true},
    {"water: a thin tap, no bubbles, 1.37 s", [] { return synth::Water({.seconds = 1.37, .brightness = 1, .bubbles = 0}); }, true},
    {"spray", [] { return synth::Spray(); }, true},
    {"spray: a full jet, 0.73 s", [] { return synth::Spray({.seconds = 0.73, .pressure = 1, .flutter = 1}); }, true},
    {"brush", [] { return synth::Brush(); }, true},
    {"brush: soft, one stroke a second in 1.3 s", [] { return synth::Brush({.seconds = 1.3, .strokes = 1, .stiffness = 0}); }, true},
    {"motor", [] { return synth::Motor(); }, true},
    {"motor: rough, 47.3 Hz in 1.11 s", [] { return synth::Motor({.seconds = 1.11, .hz = 47.3, .roughness = 1, .whine = 1}); }, true},
    {"pump", [] { return synth::Pump(); }, true},
    {"pump: slower than its loop", [] { return synth::Pump({.seconds = 0.5, .strokes = 0.2}); }, true},
    {"air", [] { return synth::Air(); }, true},
    {"air: a blast with no fan tone", [] { return synth::Air({.seconds = 0.9, .strength = 1, .whine = 0}); }, true},
    {"reel", [] { return synth::Reel(); }, true},
    {"reel: slow low clicks", [] { return synth::Reel({.seconds = 0.7, .clicks = 3, .pitch = 900}); }, true},
    {"bubbles", [] { return synth::Bubbles(); }, true},
    {"bubbles: a rate too low still makes one", [] { return synth::Bubbles({.seconds = 1, .rate = 0.1}); }, true},
    {"sizzle", [] { return synth::Sizzle(); }, true},
    {"sizzle: a frying pan", [] { return synth::Sizzle({.seconds = 1.5, .crackle = 30, .hiss = 1, .warmth = 0}); }, true},
    {"pen scratch", [] { return synth::PenScratch(); }, true},
    {"pen scratch: a crayon", [] { return synth::PenScratch({.seconds = 0.6, .strokes = 5, .grit = 1}); }, true},
    {"heartbeat", [] { return synth::Heartbeat(); }, true},
    {"heartbeat: fast, one beat", [] { return synth::Heartbeat({.bpm = 160, .beats = 1, .warmth = 1}); }, true},
    {"heartbeat: no beats at 0 a minute", [] { return synth::Heartbeat({.bpm = 0, .beats = 0}); }, true},
    {"splash", [] { return synth::Splash(); }, false},
    {"splash: a plop", [] { return synth::Splash({.size = 0.1}); }, false},
    {"splash: a cannonball", [] { return synth::Splash({.size = 3}); }, false},
    {"snip", [] { return synth::Snip(); }, false},
    {"snip: five cuts of big shears", [] { return synth::Snip({.cuts = 5, .pitch = 0.5}); }, false},
    {"chimes", [] { return synth::Chimes(); }, false},
    {"chimes: one high bright bell", [] { return synth::Chimes({.notes = {108}, .brightness = 1}); }, false},
    {"chimes: no notes", [] { return synth::Chimes({.notes = {}}); }, false},
    {"boing", [] { return synth::Boing(); }, false},
    {"boing: low, short, full wobble", [] { return synth::Boing({.hz = 60, .seconds = 0.05, .wobble = 1}); }, false},
    {"camera", [] { return synth::Camera(); }, false},
    {"camera: a toy winding its film", [] { return synth::Camera({.clacks = 1, .wind = true, .tone = 1.4}); }, false},
};

TEST(AudioSynth, EveryVocabularyGeneratorIsFiniteAudibleNormalisedAndLoopsWithoutASeam) {
    for (const Word& w : kWords) {
        SCOPED_TRACE(w.what);
        const synth::Buffer b = w.make();
        // Stops the test on a buffer that is too short, since the checks below read its first and
        // last samples and pick a step by its rank.
        ASSERT_GT(b.size(), 100u);
        // This comes before the measurements because a value that is not a number would spoil the
        // sums, and could not be put in order when the steps are ranked.
        ASSERT_TRUE(std::all_of(b.begin(), b.end(), [](float v) { return std::isfinite(v); })) << "not finite";
        // This holds for the rows with no notes and no beats too: such settings must still give an
        // audible sound at full peak, not an empty or silent buffer.
        EXPECT_NEAR(synth::Peak(b), 1.0f, 1e-5f) << "not peak-normalised";
        double square = 0;
        for (float v : b) square += static_cast<double>(v) * v;
        EXPECT_GT(std::sqrt(square / static_cast<double>(b.size())), 0.02) << "near silent";
        EXPECT_TRUE(w.make() == b) << "not the same samples twice";
        if (w.loop) {
            // Played round, the last sample must step into the first no further than the
            // sound's own steps go (99 in 100 of them).
            std::vector<float> steps;
            for (size_t i = 1; i < b.size(); ++i) steps.push_back(std::fabs(b[i] - b[i - 1]));
            std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
            // The same seam test as for the finished files, with a lower floor of 1e-4.
            EXPECT_LE(std::fabs(b.front() - b.back()), std::max(steps[steps.size() * 99 / 100], 1e-4f)) << "the loop point clicks";
        } else {
            EXPECT_LT(std::fabs(b.front()), 0.01f) << "starts with a click";
            EXPECT_LT(std::fabs(b.back()), 0.01f) << "ends with a click";
        }
    }
}

// ---- The registry ------------------------------------------------------------------

synth::Buffer RegistryTestBeep() { return synth::Silence(0.01); }
// Objects at namespace scope are built before the tests run, so these recipes are in the registry
// for every test in this program. They are there to be refused: this one takes the name that the
// next repeats.
const synth::Register kRegistryTestFirst{{"synth_test_twice", RegistryTestBeep, synth::kOnce, 0.5f}};
// Repeats the name above and adds one with capitals and a space, which cannot be a clip name. That
// makes one problem of each kind.
const synth::Register kRegistryTestSecond{{"synth_test_twice", RegistryTestBeep, synth::kOnce, 0.5f},
                                          {"Synth Test", RegistryTestBeep, synth::kOnce, 0.5f}};

// True if a single line contains all the parts. Each part is looked for from the start of the
// line, so their order does not matter, and parts spread over several lines do not count.
bool AnyHas(const std::vector<std::string>& lines, std::initializer_list<std::string_view> parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return l.find(p) != std::string::npos; });
    });
}

TEST(AudioSynth, AClipMadeTwiceOrNotFitForAFileNameIsRefused) {
    const auto problems = synth::CheckRecipes();
    // The exact count matters as much as the texts: any other recipe linked into this program with
    // a bad or repeated name would make it three.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(AnyHas(problems, {"'synth_test_twice' is made twice: in ", "test_audio_synth.cpp and in ", "test_audio_synth.cpp"}));
    EXPECT_TRUE(AnyHas(problems, {"test_audio_synth.cpp: 'Synth Test' is no clip name"}));
}

TEST(AudioSynth, ANameListMustMatchItsRecipeFileBothWays) {
    // The list beside this file (same folder name, same stem) is the one it is held to.
    const auto dir = std::filesystem::temp_directory_path() / ("pw-synth-lists-" + std::to_string(::getpid())) / "engine";
    // The list is matched to its recipe file by folder name and stem, so the temporary folder must
    // end in engine, and the list must be called test_audio_synth like this source file.
    std::filesystem::create_directories(dir);
    const auto list = dir / "test_audio_synth.sounds";
    // One name agrees with the recipes and one exists only in the list, while 'Synth Test' exists
    // only in the recipes, so two problems are due. The comment lines and the blank line must not
    // count as names.
    std::ofstream(list) << "# a comment\n\nsynth_test_twice   # trailing comment\nsynth_test_missing\n";
    const auto problems = synth::MatchLists({list.string()});
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(AnyHas(problems, {"test_audio_synth.sounds lists 'synth_test_missing', but ", "test_audio_synth.cpp makes no such sound"}));
    EXPECT_TRUE(AnyHas(problems, {"test_audio_synth.cpp makes 'Synth Test', which ", "test_audio_synth.sounds does not list"}));
    // A recipe file with no list at all.
    EXPECT_TRUE(AnyHas(synth::MatchLists({}), {"test_audio_synth.cpp makes '", "' but has no ", "test_audio_synth.sounds naming its clips"}));
    // The folder named after the process id is one level up, so removing only dir would leave it
    // behind.
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace engine::test
