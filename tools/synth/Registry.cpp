// The recipe registry and its checks against the name lists the build reads.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "Synth.h"

namespace synth {

namespace {

// Lives inside a function, so it is built on the first call. Register objects in other source
// files run during static initialisation, in no fixed order between files, and each still finds a
// live vector.
std::vector<Registered>& Table() {
    static std::vector<Registered> table;
    return table;
}

// "stations/carwash" for .../tools/synth/stations/carwash.cpp or .sounds: how a list finds its recipe file.
std::string Key(const std::string& file) {
    // Only the last folder and the stem survive, so absolute and relative paths to one recipe
    // match. Two files that agree in both share a key.
    const std::filesystem::path p(file);
    return (p.parent_path().filename() / p.stem()).generic_string();
}

// A path as the messages show it: from tools/synth/ on when it lies there.
std::string Shown(const std::string& path) {
    // Forward slashes come first, so the search also works on Windows paths. The last match counts
    // if the checkout itself lies under such a folder.
    const std::string generic = std::filesystem::path(path).generic_string();
    const auto at = generic.rfind("tools/synth/");
    return at == std::string::npos ? generic : generic.substr(at);
}

std::string Sibling(const std::string& path, const char* extension) {
    return Shown(std::filesystem::path(path).replace_extension(extension).string());
}

// The ranges are compared directly, so the locale plays no part. An empty name needs its own test
// because all_of is true for an empty range.
bool FitForAFileName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

const std::vector<Registered>& Recipes() { return Table(); }

// Growing the table may move its entries, so pointers and references got from Recipes() hold only
// until the next registration.
Register::Register(std::initializer_list<Recipe> recipes, const char* file) {
    for (const Recipe& r : recipes) Table().push_back({r, file});
}

std::vector<std::string> CheckRecipes() {
    std::vector<std::string> problems;
    std::map<std::string, const Registered*> byName;
    for (const Registered& r : Table()) {
        const std::string where = Shown(r.file) + ": '" + r.recipe.name + "'";
        if (!FitForAFileName(r.recipe.name)) problems.push_back(where + " is no clip name (lowercase letters, digits and '_' only)");
        if (!r.recipe.make) problems.push_back(where + " has no generator");
        // Written as "not inside the range" so that NaN, which fails every comparison, is refused
        // too.
        if (!(r.recipe.peak > 0 && r.recipe.peak <= 1)) problems.push_back(where + " needs a peak in (0, 1]");
        // A taken name keeps its first owner, so a third recipe of that name is also reported
        // against the first.
        auto [at, fresh] = byName.emplace(r.recipe.name, &r);
        if (!fresh)
            problems.push_back("'" + r.recipe.name + "' is made twice: in " + Shown(at->second->file) + " and in " + Shown(r.file));
    }
    return problems;
}

// Appends to `names` without clearing it, and sets `error` only when it returns false.
bool ReadList(const std::string& file, std::vector<std::string>& names, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos) continue;
        names.push_back(line.substr(first, last - first + 1));
    }
    return true;
}

std::vector<std::string> MatchLists(const std::vector<std::string>& listFiles) {
    std::vector<std::string> problems;
    struct Made {
        std::string file;
        std::set<std::string> names;
    };
    std::map<std::string, Made> made;  // recipe file key -> what it makes
    for (const Registered& r : Table()) {
        Made& m = made[Key(r.file)];
        m.file = r.file;
        m.names.insert(r.recipe.name);
    }
    std::set<std::string> listed;
    for (const std::string& file : listFiles) {
        const std::string key = Key(file);
        // Noted before reading, so an unreadable list is reported once and not also as missing.
        listed.insert(key);
        std::vector<std::string> names;
        std::string error;
        if (!ReadList(file, names, error)) {
            problems.push_back(error);
            continue;
        }
        const auto it = made.find(key);
        const std::set<std::string> none;
        // A list without a recipe file is held against an empty set, so each of its names is
        // reported.
        const std::set<std::string>& own = it == made.end() ? none : it->second.names;
        for (const std::string& n : names)
            if (!own.count(n))
                problems.push_back(Shown(file) + " lists '" + n + "', but " + Sibling(file, ".cpp") + " makes no such sound");
        for (const std::string& n : own)
            if (std::find(names.begin(), names.end(), n) == names.end())
                problems.push_back(Sibling(file, ".cpp") + " makes '" + n + "', which " + Shown(file) +
                                   " does not list (the build would not know the file)");
    }
    // Entries in `made` have at least one name, so begin() is valid; it gives the alphabetically
    // first clip.
    for (const auto& [key, m] : made)
        if (!listed.count(key))
            problems.push_back(Shown(m.file) + " makes '" + *m.names.begin() + "' but has no " + Sibling(m.file, ".sounds") +
                               " naming its clips");
    return problems;
}

}  // namespace synth
