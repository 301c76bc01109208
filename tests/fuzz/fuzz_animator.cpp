// The animator controller file: what loads only names states and parameters
// that exist, and every curve evaluates to a finite value at any time.
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(animator) {
    std::string error;
    const auto c = engine::AnimatorController::FromText(std::string(pw::fuzz::Text(data, size)), "anim/Fuzz.json", error);
    if (!c) {
        // Refusing bad input is fine, but the message must begin with the file name it was given.
        PW_FUZZ_CHECK(error.starts_with("anim/Fuzz.json"), "refusal without the file name: " + error);
        return 0;
    }
    const int states = static_cast<int>(c->states.size());
    const int params = static_cast<int>(c->parameters.size());
    PW_FUZZ_CHECK(states > 0 && c->defaultState >= 0 && c->defaultState < states, "default state out of range");
    for (const auto& t : c->transitions) {
        // A transition's source may be -1, which is no index into the states; its target must be a
        // real state.
        PW_FUZZ_CHECK(t.from >= -1 && t.from < states && t.to >= 0 && t.to < states, "transition to a missing state");
        for (const auto& cond : t.conditions) PW_FUZZ_CHECK(cond.param >= 0 && cond.param < params, "condition on a missing parameter");
    }
    // Times before the start, inside and far beyond it, up to the largest float, where a careless
    // sum or product would overflow to infinity.
    const float times[] = {-1.0f, 0.0f, 0.25f, 1.0f, 1e30f, std::numeric_limits<float>::max()};
    for (const auto& s : c->states) {
        PW_FUZZ_CHECK(std::isfinite(s.length) && s.length >= 0 && std::isfinite(s.speed), "bad state length or speed");
        // Events may share a time but not go backwards. Starting at 1 lets a state with no events
        // or just one pass.
        for (size_t i = 1; i < s.events.size(); ++i) PW_FUZZ_CHECK(s.events[i - 1].time <= s.events[i].time, "events out of order");
        for (const auto& curve : s.curves) {
            PW_FUZZ_CHECK(!curve.keys.empty(), "a curve without keys");
            for (float t : times) {
                for (bool stepped : {false, true})
                    PW_FUZZ_CHECK(std::isfinite(curve.Evaluate(t, stepped)), "curve " + curve.property + " is not finite");
            }
            // The keys' own times are tried too, as they are where one span meets the next and
            // where two keys at the same time could lead to a division by zero.
            for (const auto& k : curve.keys) PW_FUZZ_CHECK(std::isfinite(curve.Evaluate(k.time)), "not finite at a key");
        }
    }
    return 0;
}
