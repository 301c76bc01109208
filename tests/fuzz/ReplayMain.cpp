// The corpus as regression cases without libFuzzer: runs every file under the
// given folders through one target, in name order.
//   pw_fuzz_replay TARGET PATH...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace pw::fuzz {
namespace {
// Targets register from static initializers in other source files, whose order is not fixed, so
// the map is built on first use.
std::map<std::string, Entry>& Targets() {
    static std::map<std::string, Entry> targets;
    return targets;
}
}  // namespace

// The result only gives those initializers a value to store. A second target of the same name
// replaces the first.
bool Register(const char* name, Entry entry) {
    Targets()[name] = entry;
    return true;
}

}  // namespace pw::fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const auto& targets = pw::fuzz::Targets();
    if (argc < 3 || !targets.contains(argv[1])) {
        std::cerr << "usage: pw_fuzz_replay TARGET PATH...\ntargets:";
        for (const auto& [name, entry] : targets) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    const pw::fuzz::Entry entry = targets.at(argv[1]);
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path root = argv[i];
        if (fs::is_directory(root)) {
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (fs::is_regular_file(root)) {
            files.push_back(root);
        } else {
            // A wrong path ends the run with an error, as does an empty corpus below, so a test
            // cannot pass without having replayed anything.
            std::cerr << "pw_fuzz_replay: no file or folder " << root << '\n';
            return 2;
        }
    }
    if (files.empty()) {
        std::cerr << "pw_fuzz_replay: no inputs\n";
        return 2;
    }
    // Folder iteration has no fixed order; sorting by full path makes runs comparable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Printed before the call because a finding aborts the process: the last name shown is the
        // input that caused it.
        std::cerr << "replay " << file.filename().string() << '\n';
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << argv[1] << ": " << files.size() << " inputs\n";
    return 0;
}
