// The stored badge list ("Badges"): a stored text only ever adds badges, and
// the flags' own text gives the same flags.
#include "game/map/BadgesScript.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(badges) {
    using Flags = std::array<bool, game::BadgesScript::kBadgeCount>;
    const std::string stored(pw::fuzz::Text(data, size));
    Flags before{};
    for (size_t i = 0; i < before.size(); ++i) before[i] = size > 0 && (data[0] >> i & 1);
    Flags flags = before;
    game::BadgesScript::ApplyStoredForm(stored, flags);
    for (size_t i = 0; i < flags.size(); ++i) PW_FUZZ_CHECK(flags[i] || !before[i], "a stored text removed a badge");
    const std::string text = game::BadgesScript::StoredForm(flags);
    Flags copy{};
    game::BadgesScript::ApplyStoredForm(text, copy);
    PW_FUZZ_CHECK(copy == flags, "flags changed on a round trip of " + text);
    return 0;
}
