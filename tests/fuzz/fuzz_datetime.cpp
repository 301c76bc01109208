// The stored date-time text: what parses is a valid date-time whose own text
// form parses back to it, and its seconds count converts back to it.
#include "engine/platform/DateTime.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(datetime) {
    const auto parsed = engine::ParseDateTime(pw::fuzz::Text(data, size));
    if (!parsed) return 0;
    PW_FUZZ_CHECK(parsed->IsValid(), "parsed an invalid date-time");
    const std::string text = engine::FormatDateTime(*parsed);
    const auto again = engine::ParseDateTime(text);
    PW_FUZZ_CHECK(again && *again == *parsed, "its own text does not parse back: " + text);
    PW_FUZZ_CHECK(engine::DateTime::FromSeconds(parsed->ToSeconds()) == *parsed, "seconds round trip: " + text);
    // The map timers add and subtract spans of any size to stored times.
    const engine::DateTime later = parsed->AddSeconds(static_cast<std::int64_t>(size) * 86400 * 366);
    PW_FUZZ_CHECK(later.IsValid() && later >= *parsed, "adding a span left the calendar");
    const engine::TimeSpan span = later - *parsed;
    PW_FUZZ_CHECK(span.seconds >= 0 && !span.ToString().empty(), "negative span for a later time");
    return 0;
}
