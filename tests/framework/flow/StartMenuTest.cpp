#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Text.h"
#include "framework/flow/LevelText.h"
#include "framework/flow/StartMenu.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::SetFields;
using testing::TestWorld;

// Counts the level starts it hears.
class StartCounter : public InjectedMono {
public:
    static void Describe(ClassInfo<StartCounter>& c) {
        c.Base<InjectedMono>();
        c.Sub<&StartCounter::OnStart>("OnStart");
    }
    void OnStart(StartMenu::OnStartLevel) { ++starts; }
    int starts = 0;
};

class StartMenuTest : public ::testing::Test {
protected:
    // A level whose start menu shows "StartMenu/View" (authored hidden); squash names the
    // optional squash object.
    void Open(bool isTap, const char* squash = nullptr) {
        testing::LoadLevel(t, [isTap, squash](Scene& scene, GameObject&) {
            scene.CreateObject("Counter")->AddComponent<StartCounter>();
            GameObject* menu = scene.CreateObject("StartMenu");
            scene.CreateObject("View", menu->GetTransform())->SetActive(false);
            scene.CreateObject("Squash", menu->GetTransform());
            auto* start = menu->AddComponent<StartMenu>();
            nlohmann::json fields = {{"_view", "StartMenu/View"}, {"IsTap", isTap}};
            if (squash) {
                fields["_squashObject"] = squash;
            }
            EXPECT_EQ(SetFields(*start, fields), "");
        });
    }
    void Tap() {
        Input::Of(t.world).Feed(InputEvent::Down({360, 640}));
        Input::Of(t.world).Feed(InputEvent::Up({360, 640}));
    }
    int Starts() { return t.scene().FindObjectOfType<StartCounter>()->starts; }
    GameObject* Menu() { return t.scene().FindObject("StartMenu"); }
    GameObject* View() { return t.scene().FindObject("StartMenu/View"); }

    TestWorld t;
};

TEST_F(StartMenuTest, TheMenuShowsFromTheSecondFrameAndOneTapStartsTheLevelOnce) {
    for (const char* squash : {static_cast<const char*>(nullptr), "StartMenu/Squash"}) {
        SCOPED_TRACE(squash ? "with a squash object" : "without a squash object");
        Open(true, squash);
        t.Frames(1);
        EXPECT_FALSE(View()->ActiveSelf());
        t.Frames(1);
        EXPECT_TRUE(View()->ActiveSelf());

        Tap();
        t.Frames(1);
        EXPECT_EQ(Starts(), 1);
        EXPECT_FALSE(View()->ActiveSelf());
        EXPECT_FALSE(Menu()->ActiveSelf());
        Tap();
        t.Frames(2);
        EXPECT_EQ(Starts(), 1) << "the menu's object is inactive for the rest of the scene";
        EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(StartMenuTest, ATapInTheFirstFrameStartsTheLevelBeforeTheMenuIsShown) {
    Open(true);
    Tap();
    t.Frames(1);
    EXPECT_EQ(Starts(), 1);
    t.Frames(3);
    EXPECT_FALSE(View()->ActiveSelf()) << "the show routine ended with the menu's object";
}

TEST_F(StartMenuTest, WithoutIsTapOnlyOnClickStartsTheLevel) {
    Open(false);
    t.Frames(2);
    Tap();
    t.Frames(1);
    EXPECT_EQ(Starts(), 0);
    EXPECT_TRUE(Menu()->ActiveSelf());
    EventList({{"StartMenu", "StartMenu", "OnClick"}}).Invoke(t.scene());
    EXPECT_EQ(Starts(), 1);
    EXPECT_FALSE(Menu()->ActiveSelf());
}

TEST(LevelTextTest, TheLabelShowsTheLevelNumberWithOrWithoutItsPrefix) {
    struct Case {
        bool usePrefix;
        const char* shown;
    };
    for (const Case& c : {Case{true, "LEVEL 12"}, Case{false, "12"}}) {
        ScopedPrefs prefs;
        prefs.Store().SetInt("TotalFinishedScenes", 12);
        TestWorld t;
        testing::LoadLevel(t, [&c](Scene& scene, GameObject&) {
            GameObject* label = scene.CreateObject("Level");
            label->AddComponent<Text>();
            EXPECT_EQ(SetFields(*label->AddComponent<LevelText>(), {{"_usePrefix", c.usePrefix}}), "");
        });
        t.Frames(1);
        EXPECT_EQ(t.scene().FindObject("Level")->GetComponent<Text>()->GetText(), c.shown);
    }
}

}  // namespace
}  // namespace isles
