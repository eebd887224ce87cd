#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/anim/AnimatorControllerParser.h"

namespace isles {
namespace {

using ::testing::HasSubstr;

Result<std::shared_ptr<const AnimatorController>> Parse(const char* text) {
    return ParseAnimatorController(nlohmann::json::parse(text), "anim/Test.json");
}

TEST(AnimatorControllerParserTest, ReadsParametersStatesAndTransitions) {
    auto result = Parse(R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 2.5},
                       {"name": "Grounded", "type": "bool", "default": true},
                       {"name": "Jump", "type": "trigger"}],
        "defaultState": "Run",
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Run", "length": 0.5, "speed": 2, "blendParameter": "Speed",
                    "events": [{"time": 0.8, "method": "Late"}, {"time": 0.2, "method": "Early"}]}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}]},
                        {"anyState": true, "to": "Idle", "exitTime": 0.5, "duration": 0.25,
                         "conditions": [{"parameter": "Grounded", "equals": false}, {"parameter": "Jump"}]}]
    })");
    ASSERT_TRUE(result.Ok()) << result.Message();
    const AnimatorController& c = *result.Value();
    EXPECT_EQ(c.name, "Test");
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[0].defaultFloat, 2.5f);
    EXPECT_TRUE(c.parameters[1].defaultBool);
    EXPECT_EQ(c.parameters[2].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c.defaultState, 1);
    EXPECT_EQ(c.states[1].blendParameter, 0);
    // Events come out in time order whatever the file's order.
    ASSERT_EQ(c.states[1].events.size(), 2u);
    EXPECT_EQ(c.states[1].events[0].method, "Early");
    ASSERT_EQ(c.states[0].transitions.size(), 1u);
    const AnimatorTransition& fromIdle = c.transitions[static_cast<std::size_t>(c.states[0].transitions[0])];
    EXPECT_EQ(fromIdle.conditions[0].mode, AnimatorConditionMode::Greater);
    ASSERT_EQ(c.anyStateTransitions.size(), 1u);
    const AnimatorTransition& any = c.transitions[static_cast<std::size_t>(c.anyStateTransitions[0])];
    EXPECT_EQ(any.from, -1);
    EXPECT_EQ(any.conditions[0].mode, AnimatorConditionMode::IfNot);
    EXPECT_EQ(*any.exitTime, 0.5f);
    EXPECT_EQ(any.duration, 0.25f);
    EXPECT_EQ(c.FindParameter(AnimatorNameHash("Jump")), 2);
    EXPECT_EQ(c.FindState(AnimatorNameHash("Run")), 1);
}

TEST(AnimatorControllerParserTest, NameHashIsFnv1a) {
    // Fixed values: code keeps hashes computed once, so they must never change.
    EXPECT_EQ(static_cast<std::uint32_t>(AnimatorNameHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<std::uint32_t>(AnimatorNameHash("a")), 0xe40c292cu);
    EXPECT_NE(AnimatorNameHash("Float"), AnimatorNameHash("Land"));
}

struct FaultCase {
    const char* what;
    const char* json;
    const char* error;
};

class AnimatorControllerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AnimatorControllerFaultTest, NamesFilePathAndFault) {
    auto result = Parse(GetParam().json);
    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.Message(), HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFaultTest,
    ::testing::Values(
        FaultCase{"unknown target state",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "Atack", "exitTime": 1}]})",
                  "anim/Test.json: transitions[0].to: unknown state 'Atack'"},
        FaultCase{"unknown source state",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "X", "to": "A", "exitTime": 1}]})",
                  "anim/Test.json: transitions[0].from: unknown state 'X'"},
        FaultCase{"unknown parameter in a condition",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Atack"}]}]})",
                  "transitions[0].conditions[0].parameter: unknown parameter 'Atack'"},
        FaultCase{
            "float comparison on a trigger",
            R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "A",
                                       "conditions": [{"parameter": "T", "greater": 1}]}]})",
            "transitions[0].conditions[0]: wrong type: 'T' is a trigger"},
        FaultCase{"float without comparison",
                  R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "F"}]}]})",
                  "transitions[0].conditions[0]: 'F' is a float; compare it with \"greater\" or \"less\""},
        FaultCase{"blend parameter of the wrong kind",
                  R"({"parameters": [{"name": "T", "type": "trigger"}],
                      "states": [{"name": "A", "length": 1, "blendParameter": "T"}]})",
                  "states[0].blendParameter: wrong type: 'T' is a trigger parameter"},
        FaultCase{"length of the wrong type", R"({"states": [{"name": "A", "length": "long"}]})",
                  "states[0].length: wrong type: expected a number"},
        FaultCase{"missing length", R"({"states": [{"name": "A"}]})", "states[0].length: missing"},
        FaultCase{"zero length", R"({"states": [{"name": "A", "length": 0}]})",
                  "states[0].length: a clip length must be above 0"},
        FaultCase{"event past the end",
                  R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "method": "M"}]}]})",
                  "states[0].events[0].time: 1.5 is past the clip's end"},
        FaultCase{"state declared twice",
                  R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
                  "states[1].name: state 'A' is declared twice"},
        FaultCase{"transition taken every frame",
                  R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
                  "transitions[0]: a transition needs \"conditions\" or an \"exitTime\""},
        FaultCase{"both from and anyState",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "anyState": true, "to": "A", "exitTime": 1}]})",
                  "transitions[0]: give either \"from\" (a state) or \"anyState\": true"},
        FaultCase{"toSelf from a state",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "A", "exitTime": 1, "toSelf": true}]})",
                  "transitions[0].toSelf: only a transition from any state"},
        FaultCase{"misspelt key",
                  R"({"states": [{"name": "A", "length": 1}],
                      "transitions": [{"from": "A", "to": "A", "exittime": 1}]})",
                  "transitions[0].exittime: unknown key 'exittime'"},
        FaultCase{"unknown parameter type", R"({"parameters": [{"name": "I", "type": "int"}], "states": []})",
                  "parameters[0].type: unknown type 'int'"},
        FaultCase{"no states", R"({"parameters": []})", "anim/Test.json: states: missing"},
        FaultCase{"unknown default state", R"({"defaultState": "Z", "states": [{"name": "A", "length": 1}]})",
                  "defaultState: unknown state 'Z'"},
        FaultCase{"not an object", R"([1, 2])", "anim/Test.json: expected an object"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(AnimatorControllerParserTest, ReportsEveryFaultNotOnlyTheFirst) {
    auto result = Parse(R"({
        "states": [{"name": "A", "length": 1}, {"name": "B", "length": -1}],
        "transitions": [{"from": "A", "to": "C", "exitTime": 1}, {"from": "D", "to": "B", "exitTime": 1}]
    })");
    ASSERT_EQ(result.Problems().size(), 3u);
    EXPECT_THAT(result.Lines()[0], HasSubstr("states[1].length"));
    EXPECT_THAT(result.Lines()[1], HasSubstr("transitions[0].to: unknown state 'C'"));
    EXPECT_THAT(result.Lines()[2], HasSubstr("transitions[1].from: unknown state 'D'"));
}

TEST(AnimatorControllerParserTest, FileErrorsNameTheFile) {
    std::string path = ::testing::TempDir() + "/Broken.json";
    const std::pair<const char*, const char*> unreadable[] = {
        {R"({"states": [{"name": "A", "length": 1},)", "anim/Broken.json: not valid JSON"},
        // A number no double holds.
        {R"({"states": [{"name": "A", "length": 1e400}]})",
         "anim/Broken.json: not valid JSON: number overflow parsing '1e400' at states[0].length"},
    };
    for (const auto& [text, error] : unreadable) {
        {
            std::ofstream out(path);
            out << text;
        }
        auto broken = LoadAnimatorControllerFile(path, "anim/Broken.json");
        ASSERT_EQ(broken.Problems().size(), 1u) << text;
        EXPECT_THAT(broken.Lines()[0], HasSubstr(error));
    }
    std::remove(path.c_str());

    auto missing = LoadAnimatorControllerFile(path, "anim/Broken.json");
    ASSERT_EQ(missing.Problems().size(), 1u);
    EXPECT_THAT(missing.Lines()[0], HasSubstr("anim/Broken.json: no such file"));
}

}  // namespace
}  // namespace isles
