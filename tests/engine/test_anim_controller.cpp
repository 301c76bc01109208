// Controller files: what a valid file means once read, and one clear message
// for each kind of mistake a hand-written file can contain.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Feeds small hand-written JSON texts to the controller parser and checks what comes out. The
// helper passes each text under the fixed name "t.json", which the error messages are then
// expected to begin with. One test reads a valid file and checks the resulting controller field by
// field. Another skips the parser and evaluates a curve built in memory. The last runs a table of
// broken texts, each of which must give a null controller and a particular message.
std::shared_ptr<const AnimatorController> Parse(const std::string& text, std::string& error) {
    return AnimatorController::FromText(text, "t.json", error);
}

// The input is out of order on purpose: the key at 0.75 comes before the one at 0.25, the event at
// 0.9 comes first, and two events share time 0.1.
TEST(AnimFile, ReadsLengthsOrderAndArgumentsAsWritten) {
    std::string error;
    auto c = Parse(R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "N", "type": "int", "default": 4}],
        "states": [
          {"name": "A", "curves": [{"property": "position.x", "keys": [[0.75, 1], [0.25, 0]]}],
           "events": [{"time": 0.9, "op": "Last"}, {"time": 0.1, "op": "First", "arg": 2},
                      {"time": 0.1, "op": "Second", "arg": 2.5}, {"time": 0.5, "op": "Say", "arg": "hi"}]},
          {"name": "B", "length": 2, "loop": true, "speed": 0.5}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
          {"from": "any", "to": "A", "conditions": [{"param": "N", "mode": "less", "value": 0}], "duration": 0.25}]})",
                   error);
    // Must stop the test here, since the lines below dereference the controller.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->defaultState, 0);  // the first state unless "default" names one
    const AnimState& a = c->states[0];
    // State A gives no "length", so it is the larger of its last key (0.75) and its last event
    // (0.9).
    EXPECT_FLOAT_EQ(a.length, 0.9f);  // up to its last key or event
    // Keys are sorted by time, so the one written second is now in front.
    EXPECT_FLOAT_EQ(a.curves[0].keys.front().time, 0.25f);
    ASSERT_EQ(a.events.size(), 4u);
    // Sorted by time the events run 0.1, 0.1, 0.5, 0.9. The two at 0.1 must keep their file order,
    // so the sort has to be stable.
    EXPECT_EQ(a.events[0].op, "First");
    // The argument keeps the type written in the JSON: 2 is an int, 2.5 a float and "hi" a string.
    EXPECT_EQ(a.events[0].arg, Arg(2));
    EXPECT_EQ(a.events[1].op, "Second");
    EXPECT_EQ(a.events[1].arg, Arg(2.5f));
    EXPECT_EQ(a.events[2].arg, Arg(std::string("hi")));
    EXPECT_EQ(a.events[3].op, "Last");
    EXPECT_EQ(c->parameters[1].intDefault, 4);
    // The transition from "any" is written second but ends up at index 0, and its source is -1
    // instead of a state index.
    EXPECT_EQ(c->transitions[0].from, -1);  // any-state transitions are tried first
    // Index 1 is therefore A to B, which names no exit time.
    EXPECT_FALSE(c->transitions[1].hasExitTime);
}

TEST(AnimFile, CurvesBlendOrHoldBetweenKeysAndStayFlatOutside) {
    AnimCurve curve;
    // Written in ascending time, because no parser runs here to sort them.
    curve.keys = {{0.2f, 10}, {0.6f, 30}, {1.0f, 30}};
    struct Case {
        float time, linear, held;
    };
    // Time 0.4 is halfway from 0.2 to 0.6, so linear gives 10 + 0.5 * 20 = 20 while held stays at
    // 10. At exactly 0.6 the held curve already takes the new key's 30. Times 0 and 5 lie outside
    // the keys and get the nearest end value.
    for (const Case& c : {Case{0, 10, 10}, Case{0.2f, 10, 10}, Case{0.4f, 20, 10}, Case{0.6f, 30, 30}, Case{5, 30, 30}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time, false), c.linear, 1e-4f);
        EXPECT_NEAR(curve.Evaluate(c.time, true), c.held, 1e-4f);
    }
}

TEST(AnimFile, EveryMistakeIsOneMessageNamingWhereItIs) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are matched as substrings, so a row may give only the telling part, or include the
    // path to the faulty element where that matters.
    const std::vector<Case> cases = {
        {R"({"states": []})", "t.json: \"states\" must list at least one state"},
        {R"({"states": [{"name": "A"}], "stats": 1})", "t.json: unknown key 'stats'"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "unknown default state 'B' (states: A)"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1] 'A': a second state of that name"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "states[0] 'A': unknown key 'lenght'"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "\"speed\" must be a number >= 0"},
        {R"({"parameters": [{"name": "P", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0] 'P': \"type\" must be bool, int, float or trigger"},
        {R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "bool"}], "states": [{"name": "A"}]})",
         "a second parameter of that name"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
         "\"default\" of an int must be an integer"},
        {R"({"states": [{"name": "A", "curves": [{"property": "position.w", "keys": [[0, 1]]}]}]})",
         "states[0] 'A': curves[0]: bad property 'position.w' (expected position.x, position.y, position.z)"},
        {R"({"states": [{"name": "A", "curves": [{"property": "rotation.x", "keys": [[0, 1]]}]}]})", "rotation is about z only"},
        {R"({"states": [{"name": "A", "curves": [{"property": "Image.color.q", "keys": [[0, 1]]}]}]})", "bad channel 'q'"},
        {R"({"states": [{"name": "A", "curves": [{"property": "Image..a", "keys": [[0, 1]]}]}]})", "bad property 'Image..a'"},
        {R"({"states": [{"name": "A", "curves": [{"property": "active", "keys": []}]}]})", "\"keys\" must be a non-empty list"},
        {R"({"states": [{"name": "A", "curves": [{"property": "active", "keys": [[-1, true]]}]}]})", "key times must be >= 0"},
        {R"({"states": [{"name": "A", "curves": [{"property": "active", "keys": [[0, "on"]]}]}]})", "each key must be [time, value]"},
        {R"({"states": [{"name": "A", "curves": [{"property": "scale.x", "interpolation": "cubic", "keys": [[0, 1]]}]}]})",
         "\"interpolation\" must be \"linear\" or \"constant\""},
        {R"({"states": [{"name": "A", "events": [{"op": "X"}]}]})", "events[0]: \"time\" (seconds into the state) is required"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "op": "X", "arg": [1]}]}]})", "\"arg\" must be a number, string or true/false"},
        {R"({"states": [{"name": "A", "length": 1, "loop": true, "events": [{"time": 2, "op": "X"}]}]})",
         "event 'X' at 2.000000 s is past the end of a looping state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z"}]})",
         "transitions[0]: unknown state 'Z' in \"to\" (states: A)"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Y", "to": "A"}]})", "unknown state 'Y' in \"from\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "Q"}]}]})",
         "transitions[0]: conditions[0]: unknown parameter 'Q'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})", "a transition from \"any\" needs conditions"},
    };
    // One parameter of each type and a single state. The fragment has no outer braces and ends in
    // a comma, because the loop below wraps it and appends the transitions.
    const std::string params = R"("parameters": [{"name": "T", "type": "trigger"}, {"name": "B", "type": "bool"},
        {"name": "I", "type": "int"}, {"name": "F", "type": "float"}], "states": [{"name": "A"}], )";
    // Here the text is just one condition object, not a whole file.
    const std::vector<Case> conditions = {
        {R"({"param": "T", "value": true})", "a trigger condition has only \"param\""},
        {R"({"param": "B"})", "a bool condition needs \"value\": true or false"},
        {R"({"param": "I", "value": 1.5})", "an int condition needs an integer \"value\""},
        {R"({"param": "I", "mode": "atLeast", "value": 1})", "an int condition's \"mode\" is equals, notEqual, greater or less"},
        {R"({"param": "F", "mode": "equals", "value": 1})", "a float condition's \"mode\" is greater or less"},
    };
    // Owns its strings: the texts joined below are temporaries, so storing pointers to them as
    // Case does would leave them dangling.
    std::vector<std::pair<std::string, std::string>> all;
    for (const Case& c : cases) all.emplace_back(c.text, c.message);
    // The transition goes from A to A, both valid, which leaves the condition as the only possible
    // mistake.
    for (const Case& c : conditions)
        all.emplace_back("{" + params + R"("transitions": [{"from": "A", "to": "A", "conditions": [)" + c.text + "]}]}",
                         c.message);
    for (const auto& [text, message] : all) {
        // Every row shares the same assertions, so a failure has to print the text that caused it.
        SCOPED_TRACE(text);
        // Fresh for each row, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_EQ(Parse(text, error), nullptr);
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace engine
