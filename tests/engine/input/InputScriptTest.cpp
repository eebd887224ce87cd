/*
 * Checks that InputScript turns JSON into a timeline of input events plus optional facts about how
 * a run started, and that it refuses faulty scripts with an exact message. Load takes a file and
 * puts its path in front of any error, while Parse takes JSON already in memory and a name to go
 * with it. Valid scripts are checked field by field, and the malformed ones come from a table that
 * feeds one parameterized test. Files are written to a TempFolder made by each case that needs
 * one.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

TEST(InputScriptTest, ReadsEveryKindOfEvent) {
    testing::TempFolder folder;
    auto file = folder.Write("input.json", R"({"screen": [720, 1280], "events": [
        {"t": 1.0, "pointer": "down", "x": 360, "y": 400}, {"t": 1.5, "pointer": "move", "x": 460, "y": 400},
        {"t": 2.0, "pointer": "up"}, {"t": 3.0, "tap": [360, 640]}, {"t": 4.0, "key": "K"}]})");
    Result<InputScript> script = InputScript::Load(file);
    ASSERT_TRUE(script) << script.Message();
    EXPECT_EQ(script->Screen, std::make_pair(720, 1280));
    // Only times and kinds are collected, so the order and expansion of events can be compared in
    // one go. The positions and key are checked by index afterwards.
    std::vector<std::pair<double, InputEventKind>> timeline;
    for (const TimedInputEvent& timed : script->Events) {
        timeline.emplace_back(timed.time, timed.event.kind);
    }
    using enum InputEventKind;
    // Five entries become seven events: a tap is a press and release at the same time, and a key
    // without an action is likewise down then up. Index 3 is therefore the tap's press and index 5
    // the key's.
    std::vector<std::pair<double, InputEventKind>> expected = {
        {1.0, PointerDown}, {1.5, PointerMove}, {2.0, PointerUp}, {3.0, PointerDown},
        {3.0, PointerUp},   {4.0, KeyDown},     {4.0, KeyUp}};
    EXPECT_EQ(timeline, expected);
    EXPECT_EQ(script->Events[3].event.position, Vec2(360, 640));
    // A release may leave out its position, and the event says so instead of reporting a made-up
    // point.
    EXPECT_FALSE(script->Events[2].event.hasPosition);
    EXPECT_EQ(script->Events[5].event.key, "K");
}

// A recorded session's script says how its run started and how long it lasted.
TEST(InputScriptTest, ReadsHowARecordedRunStartedAndHowLongItWent) {
    // The seed is the largest unsigned 64-bit value, so reading it through a signed integer or a
    // double would change it. The three preferences cover a whole number, a fraction and a string,
    // the kinds a script accepts.
    Result<InputScript> script = InputScript::Parse(nlohmann::json::parse(R"({"seed": 18446744073709551615,
        "level": 2, "prefs": {"PlayerMoney": -5, "Volume": 0.5, "Name": "Ann"}, "events": [], "frames": 90})"),
                                                    "recording");
    ASSERT_TRUE(script) << script.Message();
    EXPECT_EQ(script->Seed, 18446744073709551615u);
    EXPECT_EQ(script->Level, 2);
    EXPECT_FALSE(script->Scene);
    EXPECT_EQ(script->Frames, 90);
    EXPECT_EQ(*script->Prefs, nlohmann::json::parse(R"({"PlayerMoney": -5, "Volume": 0.5, "Name": "Ann"})"));

    Result<InputScript> plain = InputScript::Parse(nlohmann::json::parse(R"({"events": []})"), "plain");
    ASSERT_TRUE(plain) << plain.Message();
    // Only "events" is required. Every other key must stay unset when left out, so that a replay
    // can tell it from a given value.
    EXPECT_FALSE(plain->Seed || plain->Level || plain->Scene || plain->Prefs || plain->Frames);
}

// Pairs the full text of a script with the error expected after the file's path and a colon.
struct Malformed {
    const char* text;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Malformed. Failures then show the script's text instead of the raw bytes of two pointers.
void PrintTo(const Malformed& malformed, std::ostream* out) {
    *out << malformed.text;
}

class MalformedScriptTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScriptTest, IsRefusedNamingTheFileThePathAndTheFault) {
    testing::TempFolder folder;
    auto file = folder.Write("input.json", GetParam().text);
    Result<InputScript> script = InputScript::Load(file);
    ASSERT_FALSE(script);
    // The whole message is compared, so any change of wording in the parser has to be made in the
    // table as well.
    EXPECT_EQ(script.Message(), file.string() + ": " + GetParam().error);
}

// Many rows sit on a boundary. 2147483648 is one above the 32-bit maximum, and 4294967296 is 2^32,
// which would wrap to 0 if narrowed unchecked. 1e300 fits a double and so gets as far as the
// screen check, while 1e400 already fails in the JSON parser. Other rows depend on state carried
// between events: a tap needs the pointer up, an "up" needs a "down" before it, and "k" counts as
// the "K" already held. Messages name the place by path, such as events[1].t.
const Malformed kMalformed[] = {
    {"[]", R"(expected an object with "events")"},
    {R"({"screen": [720, 1280]})", R"(missing "events")"},
    {R"({"evnts": []})",
     R"(evnts: unknown field (expected "screen", "events", "seed", "level", "scene", "prefs" or "frames"))"},
    {R"({"screen": [720], "events": []})", "screen: expected [width, height] in whole pixels above 0"},
    {R"({"screen": [0, 1280], "events": []})", "screen: expected [width, height] in whole pixels above 0"},
    {R"({"events": {}})", "events: expected an array of events"},
    {R"({"events": [3]})", "events[0]: expected an object"},
    {R"({"events": [{"pointer": "up"}]})", R"(events[0]: missing "t")"},
    {R"({"events": [{"t": "soon", "tap": [1, 2]}]})", "events[0].t: expected a number"},
    {R"({"events": [{"t": -1, "tap": [1, 2]}]})", "events[0].t: a time cannot be negative"},
    {R"({"events": [{"t": 2, "tap": [1, 2]}, {"t": 1.5, "tap": [1, 2]}]})",
     "events[1].t: 1.5 comes before the previous event's time 2; events must be in time order"},
    {R"({"events": [{"t": 1}]})", R"(events[0]: expected exactly one of "pointer", "tap" or "key")"},
    {R"({"events": [{"t": 1, "tap": [1, 2], "key": "K"}]})",
     R"(events[0]: expected exactly one of "pointer", "tap" or "key")"},
    {R"({"events": [{"t": 1, "pointer": "press", "x": 1, "y": 1}]})",
     R"(events[0].pointer: expected "down", "move" or "up")"},
    {R"({"events": [{"t": 1, "pointer": "down", "x": 1}]})", R"(events[0]: missing "y")"},
    {R"({"events": [{"t": 1, "pointer": "move", "x": 1, "y": "top"}]})", "events[0].y: expected a number"},
    {R"({"events": [{"t": 1, "pointer": "up"}]})", "events[0]: the pointer is not down"},
    {R"({"events": [{"t": 1, "pointer": "down", "x": 1, "y": 1}, {"t": 2, "tap": [1, 1]}]})",
     "events[1]: the pointer is already down (since events[0])"},
    {R"({"events": [{"t": 1, "tap": [1]}]})", "events[0].tap: expected [x, y] in pixels"},
    {R"({"events": [{"t": 1, "tap": [1, 2], "x": 3}]})", "events[0].x: unknown field for this kind of event"},
    {R"({"screen": [720, 1280], "events": [{"t": 1, "tap": [800, 10]}]})",
     "events[0].tap: (800, 10) is outside the 720x1280 screen"},
    // Without "screen", positions are on the run's default screen.
    {R"({"events": [{"t": 1, "pointer": "down", "x": 1e300, "y": 1}]})",
     "events[0]: (1e+300, 1) is outside the 720x1280 screen"},
    {R"({"events": [{"t": 1, "tap": [-0.5, 10]}]})",
     "events[0].tap: (-0.5, 10) is outside the 720x1280 screen"},
    {R"({"screen": [100, 100], "events": [{"t": 1, "pointer": "down", "x": 5, "y": 5},
        {"t": 2, "pointer": "up", "x": 5, "y": 1e300}]})",
     "events[1]: (5, 1e+300) is outside the 100x100 screen"},
    {R"({"events": [{"t": 1, "key": 7}]})", R"(events[0].key: expected a key name such as "K" or "Space")"},
    {R"({"events": [{"t": 1, "key": "Kay"}]})", R"(events[0].key: unknown key name "Kay")"},
    {R"({"events": [{"t": 1, "key": "K", "action": "up"}]})", R"(events[0]: key "K" is not down)"},
    {R"({"events": [{"t": 1, "key": "K", "action": "down"}, {"t": 2, "key": "k"}]})",
     R"(events[1]: key "K" is already down)"},
    {R"({"events": [{"t": 1, "key": "K", "action": "hold"}]})",
     R"(events[0].action: expected "press", "down" or "up")"},
    {R"({"seed": -1, "events": []})", "seed: expected a whole number of 0 or more"},
    {R"({"seed": "7", "events": []})", "seed: expected a whole number of 0 or more"},
    {R"({"level": 1.5, "events": []})", "level: expected a whole number from 0 to 2147483647"},
    {R"({"level": 4294967296, "events": []})", "level: expected a whole number from 0 to 2147483647"},
    {R"({"level": 1, "scene": "Level1", "events": []})",
     R"(scene: a script starts in a "level" or a "scene", not both)"},
    {R"({"scene": "", "events": []})", R"(scene: expected the name of a scene file such as "Level1")"},
    {R"({"prefs": [], "events": []})", "prefs: expected an object of preference keys"},
    {R"({"prefs": {"Haptic": true}, "events": []})",
     "prefs.Haptic: expected a 32-bit whole number, a number or a string"},
    {R"({"prefs": {"PlayerMoney": 2147483648}, "events": []})",
     "prefs.PlayerMoney: expected a 32-bit whole number, a number or a string"},
    {R"({"events": [], "frames": -3})", "frames: expected a whole number from 0 to 9223372036854775807"},
    // Numbers no double holds.
    {R"({"events": [{"t": 1e400, "key": "K"}]})",
     "not valid JSON: number overflow parsing '1e400' at events[0].t"},
    {R"({"events": [{"t": 1, "key": "K"}, {"t": 2, "pointer": "down", "x": -1e400, "y": 1}]})",
     "not valid JSON: number overflow parsing '-1e400' at events[1].x"},
};

// Makes one test of each table row, so a new case needs only a new row. Without this line the
// parameterized test would have no values to run with.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedScriptTest, ::testing::ValuesIn(kMalformed));

TEST(InputScriptTest, AFileThatIsNotJsonOrIsMissingIsAClearError) {
    testing::TempFolder folder;
    // The comma before the closing brace is the fault, and the \n puts it on the second line,
    // which the message must name.
    auto file = folder.Write("input.json", "{\"events\": [\n  {\"t\": 1,}\n]}");
    Result<InputScript> broken = InputScript::Load(file);
    ASSERT_FALSE(broken);
    // Only the start is compared, since the text after the line number comes from the JSON
    // library.
    EXPECT_TRUE(broken.Message().starts_with(file.string() + ": not valid JSON: parse error at line 2"))
        << broken.Message();

    Result<InputScript> missing = InputScript::Load(folder / "missing.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Message(), (folder / "missing.json").string() + ": no such file");
    // The kind lets a caller tell a file that could not be reached from one that was read and
    // found faulty, without looking at the message.
    EXPECT_EQ(missing.Problems().front().kind, Problem::Kind::Unreachable);
}

}  // namespace
}  // namespace isles
