// The scripted driver's sound commands. They read the record of the running
// world's AudioSystem, so they work the same with the mixer and in silence.
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/driver/Driver.h"

namespace engine {

namespace {

// Gives scripts two expectations and one command over the list of sounds that were started. Both
// expectations fetch that list through Record, which supplies the error text when the world has no
// AudioSystem, and test its entries with Matches. The list tells of starts, not of what sounds
// now, so a short click still counts long after it ended, until "sound clear" empties the list.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Listing(const std::vector<PlayedSound>& played) {
    if (played.empty()) return "none";
    std::string out;
    constexpr size_t kShown = 8;
    // Keeps the newest entries: with 10 played, from is 2, so the text is "... " and then entries
    // 2 to 9.
    const size_t from = played.size() > kShown ? played.size() - kShown : 0;
    if (from > 0) out = "... ";
    for (size_t i = from; i < played.size(); ++i)
        out += (i > from ? ", " : "") + played[i].clip + (played[i].source.empty() ? "" : " from " + Quoted(played[i].source));
    return out;
}

// A part of the clip's path, or the name (or the end of the path) of the object that played it:
// scenes name their sources, not the files.
bool Matches(const PlayedSound& p, const std::string& text) {
    if (p.clip.find(text) != std::string::npos) return true;
    if (p.source.empty() || text.empty()) return false;
    // The character before the matched end must be a slash, so "Door" finds "Room/Door" but not
    // "Room/BackDoor". The size test comes first because it keeps that index from running below
    // zero.
    return p.source == text || (p.source.size() > text.size() && p.source.ends_with(text) &&
                                p.source[p.source.size() - text.size() - 1] == '/');
}

// Returns a pointer to the system's own vector, not a copy, so use it before another sound starts.
// On null, error holds the message.
const std::vector<PlayedSound>* Record(Driver& d, std::string& error) {
    const AudioSystem* audio = d.world().GetSystem<AudioSystem>();
    if (!audio) error = "expected a run with audio, got none (the application added no AudioSystem)";
    return audio ? &audio->Played() : nullptr;
}

}  // namespace

void RegisterAudioDriverCommands(Driver& driver) {
    driver.RegisterExpectation("sound", 1, 1, [](Driver& d, const std::vector<std::string>& args) {
        std::string error;
        const auto* played = Record(d, error);
        if (!played) return CommandResult::Fail(error);
        for (const PlayedSound& p : *played)
            if (Matches(p, args[0])) return CommandResult::Ok();
        return CommandResult::Fail("expected a sound " + Quoted(args[0]) + " to have started, got " + Listing(*played));
    });
    driver.RegisterExpectation("nosound", 1, 1, [](Driver& d, const std::vector<std::string>& args) {
        std::string error;
        const auto* played = Record(d, error);
        if (!played) return CommandResult::Fail(error);
        for (const PlayedSound& p : *played)
            if (Matches(p, args[0]))
                return CommandResult::Fail("expected no sound " + Quoted(args[0]) + ", got " + p.clip + " at " +
                                           std::to_string(p.time) + " s from " + (p.source.empty() ? "music" : Quoted(p.source)));
        return CommandResult::Ok();
    });
    driver.Register(
        "sound",
        [](const ScriptLine& l) -> std::string {
            // The action below reads words[1] unchecked and takes anything but "clear" as "list",
            // so it relies on this test.
            if (l.words.size() != 2 || (l.words[1] != "clear" && l.words[1] != "list")) return "sound clear|list";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            AudioSystem* audio = d.world().GetSystem<AudioSystem>();
            if (!audio) return CommandResult::Fail("expected a run with audio, got none (the application added no AudioSystem)");
            if (l.words[1] == "clear") {
                audio->ClearPlayed();
            } else {
                for (const PlayedSound& p : audio->Played())
                    std::cout << "[sound] " << p.time << " s " << p.clip << " from " << (p.source.empty() ? "music" : p.source)
                              << "\n";
                std::cout << std::flush;
            }
            return CommandResult::Ok();
        });
}

}  // namespace engine
