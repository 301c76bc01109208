// The preference file: any text either loads or is refused as a whole, and
// what loads writes back to a text that loads to the same thing. Values set
// through the store (the input cut into key/value pairs) survive the file.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PrefStore.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void CheckStable(engine::PrefStore& store) {
    const std::string text = store.ToText();
    const std::vector<std::string> keys = store.Keys();
    const auto again = store.LoadText(text);
    PW_FUZZ_CHECK(!again, "written preferences do not load: " + *again);
    PW_FUZZ_CHECK(store.Keys() == keys, "keys changed on a round trip");
    PW_FUZZ_CHECK(store.ToText() == text, "text changed on a round trip");
}

}  // namespace

PW_FUZZ_TARGET(prefs) {
    const std::string_view text = pw::fuzz::Text(data, size);
    engine::PrefStore store(std::filesystem::path("/nonexistent/pw-fuzz-prefs.txt"));
    if (!store.LoadText(text)) CheckStable(store);
    else PW_FUZZ_CHECK(store.Keys().empty(), "a refused file left entries");

    // Pairs cut at NUL bytes; the first byte of each value picks its type.
    store.DeleteAll();
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string_view key = parts[i];
        std::string_view value = parts[i + 1];
        const char type = value.empty() ? 's' : value[0];
        if (!value.empty()) value.remove_prefix(1);
        if (type == 'i') store.SetInt(key, static_cast<int>(std::hash<std::string_view>{}(value)));
        else if (type == 'f' && value.size() >= 4) {
            float f;
            std::memcpy(&f, value.data(), sizeof f);
            store.SetFloat(key, f);
        } else {
            store.SetString(key, value);
        }
    }
    const std::vector<std::string> keys = store.Keys();
    std::vector<std::string> strings;
    for (const auto& k : keys) strings.push_back(store.GetString(k, "(absent)"));
    const std::string written = store.ToText();
    engine::PrefStore reread(std::filesystem::path("/nonexistent/pw-fuzz-prefs.txt"));
    const auto reason = reread.LoadText(written);
    PW_FUZZ_CHECK(!reason, "stored values do not load back: " + reason.value_or(""));
    PW_FUZZ_CHECK(reread.Keys() == keys, "keys lost on a round trip");
    for (size_t i = 0; i < keys.size(); ++i) {
        PW_FUZZ_CHECK(reread.GetString(keys[i], "(absent)") == strings[i], "string changed: " + keys[i]);
        PW_FUZZ_CHECK(reread.GetInt(keys[i], -7) == store.GetInt(keys[i], -7), "int changed: " + keys[i]);
        const float a = reread.GetFloat(keys[i], 0.5f), b = store.GetFloat(keys[i], 0.5f);
        PW_FUZZ_CHECK(a == b || (a != a && b != b), "float changed: " + keys[i]);
    }
    return 0;
}
