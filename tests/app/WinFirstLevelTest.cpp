#include <gtest/gtest.h>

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
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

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
    Tap({360, 640});
    ASSERT_FALSE(Find("Canvas/StartMenu")->ActiveSelf());

    // The character is put before the dragon on the last island, facing it (the way there by
    // cannon is played elsewhere). Control is off for the move, as during a flight, so leaving the
    // first island is no leap off its edge.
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

}  // namespace
}  // namespace isles
