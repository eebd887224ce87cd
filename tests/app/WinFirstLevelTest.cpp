#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/MoneySystem.h"
#include "framework/signals/OnSwitchControl.h"
#include "framework/signals/SignalBus.h"
#include "game/GameClasses.h"
#include "game/enemies/Dragon.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Tower.h"
#include "game/player/PlayerController.h"
#include "tests/app/IslesProcess.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::RunIsles;

// Fires signals on the level's bus, as the game's own senders do.
class WinProbe : public InjectedMono {
public:
    static void Describe(ClassInfo<WinProbe>& c) { c.Base<InjectedMono>(); }
    template <typename T>
    void Fire(const T& record) {
        _signalBus->Fire(record);
    }
};

// The first level of the game's own content, played to its win.
class WinFirstLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        ClassRegistry::Of<WinProbe>();
        events = t.world.AddSystem(std::make_unique<EventSystem>(t.world));
        ASSERT_TRUE(UseContent(t.world, ISLES_CONTENT_DIR));
        SignalBus::SetObserver(
            [this](std::string_view type, const nlohmann::json&) { fired.push_back(std::string(type)); });
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
        t.Frames(1);
    }
    void TearDown() override { SignalBus::SetObserver({}); }

    GameObject* Find(const std::string& path) { return t.scene().FindObject(path); }
    int Count(const std::string& type) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), type));
    }
    void Tap(Vec2 at) {
        Input::Of(t.world).Feed(InputEvent::Down(at));
        Input::Of(t.world).Feed(InputEvent::Up(at));
        t.Frames(1);
    }
    // Runs frames until done holds or the seconds are over; false when they ran out.
    template <typename F>
    bool RunUntil(float seconds, F done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) {
                return true;
            }
            t.Frames(1);
        }
        return done();
    }

    ScopedPrefs prefs;
    testing::TestWorld t;
    EventSystem* events = nullptr;
    std::vector<std::string> fired;
};

TEST_F(WinFirstLevelTest, KillingTheDragonWinsTheLevelAndTheWinPanelLeadsToTheSecond) {
    Scene& level = t.scene();
    auto* player = level.FindObjectOfType<PlayerController>();
    auto* dragon = level.FindObjectOfType<Dragon>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(level.FindObjectsOfType<Enemy>().size(), 3u);
    ASSERT_NE(t.world.GetSystem<NavMeshSystem>()->Current(), nullptr) << "the level's mesh is made at load";
    auto* money = level.FindObjectOfType<MoneySystem>();
    const int moneyBefore = money->PlayerMoney();
    PlatformCalls::Clear();
    Tap({360, 640});
    ASSERT_FALSE(Find("Canvas/StartMenu")->ActiveSelf());

    // The character is put before the dragon on the last island, facing it (the scripted run
    // below plays the way there by cannon). Control is off for the move, as during a flight, so
    // leaving the first island is no leap off its edge.
    auto* probe = level.CreateObject("Probe")->AddComponent<WinProbe>();
    probe->Fire(OnSwitchControl(false));
    Transform* dragonAt = dragon->GetTransform();
    player->GetTransform()->SetPosition(dragonAt->Position() + dragonAt->Forward() * 2.0f);
    player->GetTransform()->SetEulerAngles({0, dragonAt->EulerAngles().y + 180.0f, 0});
    t.Frames(3);
    probe->Fire(OnSwitchControl(true));
    // A finger lifted: the character swings at what is alive in reach.
    Tap({360, 400});
    Ref<GameObject> dragonObject = dragon->GetGameObject();
    ASSERT_TRUE(RunUntil(40.0f, [&] { return !dragon->ReturnIfIsAlive(); }))
        << "dragon health " << dragon->Health();
    EXPECT_GT(player->Health(), 0);
    EXPECT_EQ(Count("FinishSignal"), 1);
    // The fight is heard: the dragon's fire, the axe on it, and the win once it falls.
    std::vector<std::string> heard;
    for (const PlatformCall& call : PlatformCalls::OfKind("sound")) {
        heard.push_back(call.name);
    }
    auto fire = std::find(heard.begin(), heard.end(), "DragonFire");
    EXPECT_NE(fire, heard.end()) << ::testing::PrintToString(heard);
    EXPECT_NE(std::find(fire, heard.end(), "Win"), heard.end()) << ::testing::PrintToString(heard);
    nlohmann::json summary = BuildRunSummary(t.world);
    EXPECT_EQ(summary["finished"], "won");
    EXPECT_EQ(summary["enemies"]["dead"], 1);

    // The princess dances at once; the view cuts to her and the tower's bursts start 3 s later.
    auto* princess = Find("Finale/PrincessDancer")->GetComponent<Animator>();
    t.Frames(30);
    EXPECT_TRUE(princess->CurrentStateInfo().IsName("Dance"));
    EXPECT_FALSE(player->CanControl());
    auto* brain = level.FindObjectOfType<CameraBrain>();
    auto bursting = [&] {
        for (ParticleSystem* burst : Find("Finale/Bursts")->GetComponentsInChildren<ParticleSystem>()) {
            if (burst->IsPlaying() || burst->ParticleCount() > 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(bursting());
    t.Seconds(2.4f);
    EXPECT_NE(brain->LiveCamera(), Find("PrincessCamera")->GetComponent<VirtualCamera>());
    t.Seconds(0.2f);
    EXPECT_EQ(brain->LiveCamera(), Find("PrincessCamera")->GetComponent<VirtualCamera>());
    EXPECT_TRUE(bursting());

    // The reward with the win panel, 5 s after the finish; its button loads level 2.
    EXPECT_EQ(money->PlayerMoney(), moneyBefore);
    ASSERT_TRUE(RunUntil(2.5f, [&] { return Find("Canvas/WinPanel/View")->ActiveInHierarchy(); }));
    EXPECT_EQ(money->PlayerMoney(), moneyBefore + 1000);
    EXPECT_FALSE(dragonObject) << "the dragon is gone 4 s after its death";
    EXPECT_EQ(BuildRunSummary(t.world)["enemies"], (nlohmann::json{{"alive", 3}, {"dead", 0}}));
    Rect button = *Find("Canvas/WinPanel/View/Button")->GetComponent<RectTransform>()->ScreenRect();
    events->ProcessPointer({button.x + button.width / 2, button.y + button.height / 2}, true, true);
    t.Frames(1);
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_EQ(t.scene().Name(), "Level2");
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(t.log.Texts(LogLevel::Error));
}

// The whole level played by a script, as a player would: the character fills its stack, walks
// into the first cannon, flies to the second island past its enemies, takes the second cannon to
// the last island, walks up to the dragon and swings until it dies; the win panel's button then
// loads level 2.
TEST(WinFirstLevelRunTest, AScriptedPlayThroughBothCannonsKillsTheDragonAndGoesOnToLevelTwo) {
    std::ifstream file(std::string(ISLES_TEST_DATA_DIR) + "/app/cannon.json");
    nlohmann::json input = nlohmann::json::parse(file);
    for (const char* event :
         {// The first cannon's slider, the walk to the second cannon and its slider.
          R"({"t": 9.45, "tap": [360, 900]})", R"({"t": 14.8, "pointer": "down", "x": 360, "y": 400})",
          R"({"t": 14.9, "pointer": "move", "x": 260, "y": 400})", R"({"t": 16.0, "pointer": "up"})",
          R"({"t": 17.9, "tap": [360, 900]})",
          // Up to the dragon, and a step after it once its first hits pushed it back.
          R"({"t": 22.0, "pointer": "down", "x": 360, "y": 400})",
          R"({"t": 22.1, "pointer": "move", "x": 395, "y": 494})", R"({"t": 23.1, "pointer": "up"})",
          R"({"t": 25.5, "pointer": "down", "x": 360, "y": 400})",
          R"({"t": 25.6, "pointer": "move", "x": 395, "y": 494})", R"({"t": 25.95, "pointer": "up"})",
          // The win panel's button.
          R"({"t": 33.5, "tap": [360, 380]})"}) {
        input["events"].push_back(nlohmann::json::parse(event));
    }
    std::string script = ::testing::TempDir() + "/win-level-1.json";
    std::ofstream(script) << input.dump();
    std::string events = ::testing::TempDir() + "/win-level-1.jsonl";
    std::string prefs = ::testing::TempDir() + "/win-level-1.sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --level 1 --seconds 34.5 --input " + script + " --events " + events +
                                    " --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"], 0);
    EXPECT_EQ(summary["scene"]["name"], "Level2");
    EXPECT_EQ(summary["prefs"]["PlayerMoney"], 1000);
    EXPECT_EQ(summary["prefs"]["TotalFinishedScenes"], 2);

    std::vector<std::string> story;
    std::ifstream lines(events);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        const std::string name = event.value("name", "");
        if (event["kind"] == "scene" || name == "ShootByCannon" || name == "FinishSignal") {
            story.push_back(name);
        }
        if (name == "FinishSignal") {
            EXPECT_EQ(event["fields"]["IsWin"], true);
            EXPECT_EQ(event["fields"]["AmountOfPoints"], 1000);
        }
    }
    EXPECT_EQ(story, (std::vector<std::string>{"Level1", "ShootByCannon", "ShootByCannon", "FinishSignal",
                                               "Level2"}));
}

}  // namespace
}  // namespace isles
