#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "framework/signals/FinishSignal.h"
#include "game/presentation/CameraHandler.h"
#include "game/presentation/TriggerCamera.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;

// Priorities of the main, initial, princess and fly cameras.
using Priorities = std::array<int, 4>;

// The character's island with a render camera, the four virtual cameras and the director.
class CameraHandlerTest : public PlayerScene {
protected:
    void SetUp() override {
        ClassRegistry::Of<CameraHandler>();
        Load("Cameras.json");
        director = t.scene().FindObjectOfType<CameraHandler>();
        ASSERT_NE(director, nullptr);
        brain = t.scene().FindObjectOfType<CameraBrain>();
        mainCamera = Camera("Main");
        initial = Camera("Initial");
        princess = Camera("Princess");
        fly = Camera("Fly");
    }
    VirtualCamera* Camera(const std::string& name) {
        return t.scene().FindObject(name)->GetComponent<VirtualCamera>();
    }
    Priorities Now() const {
        return {mainCamera->Priority(), initial->Priority(), princess->Priority(), fly->Priority()};
    }
    void Request(CamerasType type) { probe->Fire(TriggerCamera(type)); }
    double Time() const { return t.world.GetTime().time; }

    // What a run of frames shows: when each OnTeleport came, and the main camera's damping.
    struct Timeline {
        std::vector<std::pair<double, bool>> teleports;
        std::vector<std::pair<double, float>> damping;
    };
    Timeline Run(float seconds, double from) {
        Timeline timeline;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            std::size_t seen = fired.size();
            t.Frames(1);
            for (std::size_t i = seen; i < fired.size(); ++i) {
                if (fired[i].type == "OnTeleport") {
                    timeline.teleports.emplace_back(Time() - from, fired[i].fields["value"].get<bool>());
                }
            }
            timeline.damping.emplace_back(Time() - from, mainCamera->Damping().x);
        }
        return timeline;
    }

    CameraHandler* director = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* mainCamera = nullptr;
    VirtualCamera* initial = nullptr;
    VirtualCamera* princess = nullptr;
    VirtualCamera* fly = nullptr;
};

TEST_F(CameraHandlerTest, EachRequestLeavesExactlyTheCameraAskedForAtTheTop) {
    struct Step {
        CamerasType request;
        Priorities after;
        const char* live;
    };
    // The princess is never shown on request: that one changes nothing.
    const Step steps[] = {
        {CamerasType::Fly, {0, 0, 0, 111}, "Fly"},
        {CamerasType::Main, {111, 0, 0, 0}, "Main"},
        {CamerasType::Princess, {111, 0, 0, 0}, "Main"},
        {CamerasType::Fly, {0, 0, 0, 111}, "Fly"},
    };
    for (const Step& step : steps) {
        Request(step.request);
        EXPECT_EQ(Now(), step.after) << static_cast<int>(step.request);
        t.Frames(1);
        EXPECT_EQ(brain->LiveCamera(), Camera(step.live));
    }
}

TEST_F(CameraHandlerTest, TheFinishCutsToThePrincessThreeSecondsLaterWhateverItsOutcome) {
    probe->Fire(FinishSignal(false, 0, false));
    t.Seconds(2.95f);
    EXPECT_EQ(princess->Priority(), 0);
    t.Seconds(0.1f);
    EXPECT_EQ(Now(), (Priorities{0, 0, 111, 0}));
    t.Frames(1);
    EXPECT_EQ(brain->LiveCamera(), princess);
    // A later request would take over again.
    Request(CamerasType::Main);
    EXPECT_EQ(Now(), (Priorities{111, 0, 0, 0}));
}

TEST_F(CameraHandlerTest, TheReturnToStartHoldsTheViewFreezesTheCharacterAndHandsItBack) {
    // Where the character went down; the controller moves it to its start right after asking.
    tr()->SetPosition({5, 0, 5});
    double asked = Time();
    Request(CamerasType::InitialCamera);
    tr()->SetPosition(player->InitialPosition());
    EXPECT_EQ(Now(), (Priorities{0, 0, 0, 0}));
    // The follow cameras hold on a marker where the character was.
    Transform* anchor = mainCamera->Follow();
    ASSERT_NE(anchor, nullptr);
    EXPECT_NE(anchor, tr());
    EXPECT_EQ(anchor->Position(), Vec3(5, 0, 5));
    EXPECT_EQ(mainCamera->LookAt(), anchor);
    EXPECT_EQ(fly->Follow(), anchor);
    EXPECT_EQ(fly->LookAt(), anchor);

    Timeline timeline = Run(0.4f, asked);
    EXPECT_EQ(Now(), (Priorities{0, 1, 0, 0}));
    EXPECT_EQ(brain->LiveCamera(), initial);
    EXPECT_FALSE(player->CanControl());
    Timeline rest = Run(1.6f, asked);
    timeline.teleports.insert(timeline.teleports.end(), rest.teleports.begin(), rest.teleports.end());
    timeline.damping.insert(timeline.damping.end(), rest.damping.begin(), rest.damping.end());

    ASSERT_EQ(timeline.teleports.size(), 2u);
    EXPECT_FALSE(timeline.teleports[0].second);
    EXPECT_NEAR(timeline.teleports[0].first, 0.3, 1.0 / 60.0);
    EXPECT_TRUE(timeline.teleports[1].second);
    EXPECT_NEAR(timeline.teleports[1].first, 1.3, 1.0 / 60.0);
    // The play camera snaps while the character is away and for half a second after, then settles.
    for (const auto& [time, damping] : timeline.damping) {
        if (time < 0.3 - 1e-6) {
            EXPECT_EQ(damping, 0.5f) << time;
        } else if (time > 0.3 + 1.0 / 60.0 && time < 1.8 - 1e-6) {
            EXPECT_EQ(damping, 0.0f) << time;
        } else if (time > 1.8 + 1.0 / 60.0) {
            EXPECT_EQ(damping, 4.0f) << time;
        }
    }
    // The play camera is live and follows the character again, which may move.
    EXPECT_EQ(Now(), (Priorities{1, 0, 0, 0}));
    EXPECT_EQ(brain->LiveCamera(), mainCamera);
    EXPECT_EQ(mainCamera->Follow(), tr());
    EXPECT_EQ(mainCamera->LookAt(), tr());
    EXPECT_EQ(fly->Follow(), tr());
    EXPECT_TRUE(player->CanControl());
    EXPECT_EQ(t.scene().FindObject("CameraAnchor"), nullptr);
}

TEST_F(CameraHandlerTest, ASecondReturnWhileOneRunsRunsAlongsideOnItsOwnClock) {
    double asked = Time();
    Request(CamerasType::InitialCamera);
    Timeline first = Run(0.5f, asked);
    Request(CamerasType::InitialCamera);
    Timeline rest = Run(2.0f, asked);
    first.teleports.insert(first.teleports.end(), rest.teleports.begin(), rest.teleports.end());
    const std::pair<double, bool> expected[] = {{0.3, false}, {0.8, false}, {1.3, true}, {1.8, true}};
    ASSERT_EQ(first.teleports.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(first.teleports[i].first, expected[i].first, 1.0 / 60.0) << i;
        EXPECT_EQ(first.teleports[i].second, expected[i].second) << i;
    }
    EXPECT_TRUE(player->CanControl());
    EXPECT_EQ(Now(), (Priorities{1, 0, 0, 0}));
}

}  // namespace
}  // namespace isles
