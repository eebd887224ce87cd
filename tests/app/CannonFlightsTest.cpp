#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/IslesProcess.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::ReadEvents;
using testing::RunIsles;

// A cannon of a level file as a player meets it: where it stands and the island it aims at.
struct LevelCannon {
    std::string name;
    double x = 0.0;
    double z = 0.0;
    std::string target;
    // The instance in the file, to be replaced by a built cannon.
    nlohmann::json* object = nullptr;
};

// Half the side of an island's ground (Island.json).
constexpr double kIslandHalf = 9.5;

// Every cannon (built or to be built) among the objects, at its world position; islands and
// areas here are neither rotated nor scaled.
void FindCannons(nlohmann::json& objects, double x, double z, std::vector<LevelCannon>& found) {
    for (nlohmann::json& object : objects) {
        const nlohmann::json position =
            object.value("/transform/position"_json_pointer, nlohmann::json{0, 0, 0});
        const double ox = x + position[0].get<double>();
        const double oz = z + position[2].get<double>();
        const std::string prefab = object.value("prefab", "");
        if (prefab == "Cannon.json" || prefab == "CannonArea.json") {
            const nlohmann::json& fields = prefab == "Cannon.json"
                                               ? object["overrides"][""]["components"]["Cannon"]
                                               : object["overrides"]["Cannon"]["components"]["Cannon"];
            found.push_back({object["name"], ox, oz, fields["_targetIsland"], &object});
        }
        if (object.contains("children")) {
            FindCannons(object["children"], ox, oz, found);
        }
    }
}

// The world position of a top-level object.
std::vector<double> PositionOf(const nlohmann::json& level, const std::string& name) {
    for (const nlohmann::json& object : level["objects"]) {
        if (object["name"] == name) {
            nlohmann::json p = object.value("/transform/position"_json_pointer, nlohmann::json{0, 0, 0});
            return {p[0].get<double>(), p[2].get<double>()};
        }
    }
    return {};
}

class CannonFlightsTest : public ::testing::TestWithParam<int> {};

// Each cannon of the level, built, with the character put behind it: a shot stopped at a middling
// slider value and one stopped near the top both land the character on the island the cannon aims
// at. A new player's tap need not be perfect; a moved island, a stronger cannon or something in
// the way of the landing shows here.
TEST_P(CannonFlightsTest, AMiddlingAndAFullShotOfEveryCannonLandOnItsTargetIsland) {
    const std::string scene = "Level" + std::to_string(GetParam());
    testing::TempFolder folder;
    std::filesystem::copy(ISLES_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    const nlohmann::json level =
        nlohmann::json::parse(std::ifstream(folder.Path() / "scenes" / (scene + ".json")));
    nlohmann::json probe = level;
    std::vector<LevelCannon> cannons;
    FindCannons(probe["objects"], 0.0, 0.0, cannons);
    ASSERT_FALSE(cannons.empty()) << scene;

    const std::string base = (folder.Path() / "run").string();
    for (std::size_t i = 0; i < cannons.size(); ++i) {
        const LevelCannon& cannon = cannons[i];
        SCOPED_TRACE(scene + " " + cannon.name);
        const std::vector<double> target = PositionOf(level, cannon.target);
        ASSERT_EQ(target.size(), 2u) << "no top-level island " << cannon.target;

        // The same level with this cannon already built and the character three steps behind it.
        nlohmann::json variant = level;
        std::vector<LevelCannon> own;
        FindCannons(variant["objects"], 0.0, 0.0, own);
        nlohmann::json& object = *own[i].object;
        if (object["prefab"] == "CannonArea.json") {
            nlohmann::json fields = object["overrides"]["Cannon"]["components"]["Cannon"];
            object["prefab"] = "Cannon.json";
            object["overrides"] = {{"", {{"components", {{"Cannon", fields}}}}}};
        }
        for (nlohmann::json& top : variant["objects"]) {
            if (top["name"] == "Player") {
                top["transform"] = {{"position", {cannon.x, 0, cannon.z - 5.5}}};
            }
        }
        std::ofstream(folder.Path() / "scenes" / "Flight.json") << variant.dump();

        auto run = [&](const nlohmann::json& events, double seconds) {
            std::ofstream(base + ".json")
                << nlohmann::json{{"screen", {720, 1280}}, {"events", events}}.dump();
            std::filesystem::remove(base + ".sqlite");
            CommandResult result =
                RunIsles("run --content " + folder.Path().string() + " --scene Flight --seed 3 --seconds " +
                         std::to_string(seconds) + " --input " + base + ".json --events " + base +
                         ".jsonl --prefs " + base + ".sqlite");
            EXPECT_EQ(result.status, 0) << result.errors;
            return nlohmann::json::parse(LastLine(result.output), nullptr, false);
        };
        // Start, then walk forward into the cannon's entry; it takes the character in and the
        // slider starts to swing from zero.
        const nlohmann::json walk = nlohmann::json::parse(R"([
            {"t": 0.3, "tap": [360, 640]},
            {"t": 1.0, "pointer": "down", "x": 360, "y": 400},
            {"t": 1.1, "pointer": "move", "x": 360, "y": 520},
            {"t": 2.0, "pointer": "up"}])");
        run(walk, 5.0);
        double sliderStart = -1.0;
        for (const nlohmann::json& event : ReadEvents(base + ".jsonl")) {
            if (event.value("name", "") == "EvaluateSlider") {
                sliderStart = event["time"];
                break;
            }
        }
        ASSERT_GE(sliderStart, 0.0) << "the character never boarded";

        for (double value : {0.6, 0.98}) {
            nlohmann::json events = walk;
            events.push_back({{"t", sliderStart + value}, {"tap", {360, 900}}});
            // Long enough for the strongest flight to end, short enough that nothing on the
            // island has moved the character far from where it landed.
            const nlohmann::json summary = run(events, sliderStart + value + 8.0);
            ASSERT_TRUE(summary.is_object());
            const nlohmann::json& player = summary["player"];
            const double x = player["position"][0].get<double>();
            const double y = player["position"][1].get<double>();
            const double z = player["position"][2].get<double>();
            EXPECT_NE(player["state"], "Fly") << value;
            EXPECT_NEAR(y, 0.0, 0.1) << value << ": not standing on ground";
            EXPECT_LE(std::abs(x - target[0]), kIslandHalf) << value;
            EXPECT_LE(std::abs(z - target[1]), kIslandHalf) << value << ": landed at z " << z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CannonFlightsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace isles
