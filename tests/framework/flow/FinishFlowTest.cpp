#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/flow/FinishLevelHandler.h"
#include "framework/flow/FinishView.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::AnalyticsCalls;
using ::testing::ElementsAre;
using testing::FlowBuild;
using ::testing::IsEmpty;
using testing::SetFields;
using testing::SignalProbe;
using testing::TestWorld;

GameObject* Element(Scene& scene, const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                    bool stretch = false) {
    GameObject* object = scene.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    if (stretch) {
        rect->SetShape({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    } else {
        rect->SetShape({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    }
    rect->SetAnchoredPosition(position);
    return object;
}

// A panel "Canvas/<name>" whose button, "Canvas/<name>/View/Button", runs action on the handler.
void AddPanel(Scene& scene, Transform* canvas, const std::string& name, const std::string& action) {
    GameObject* panel = Element(scene, name, canvas, {}, {}, true);
    GameObject* view = Element(scene, "View", panel->GetTransform(), {}, {}, true);
    view->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    Element(scene, "Level", view->GetTransform(), {0, 300}, {400, 80})->AddComponent<Text>();
    GameObject* earn = Element(scene, "Earn", view->GetTransform(), {0, 100}, {300, 80});
    Element(scene, "Amount", earn->GetTransform(), {}, {300, 80})->AddComponent<Text>();
    GameObject* button = Element(scene, "Button", view->GetTransform(), {0, -300}, {300, 120});
    button->AddComponent<Image>();
    std::string path = "Canvas/" + name;
    button->AddComponent<Button>()->OnClick().Add({path, "FinishView", "OnCollect"});
    auto* finishView = panel->AddComponent<FinishView>();
    EXPECT_EQ(
        SetFields(*finishView,
                  {{"_view", path + "/View"},
                   {"_earn", path + "/View/Earn"},
                   {"_earnText", path + "/View/Earn/Amount"},
                   {"_levelText", path + "/View/Level"},
                   {"_onPress",
                    {{{"object", "Canvas"}, {"component", "FinishLevelHandler"}, {"method", action}}}}}),
        "");
}

// The level's screen: the finish handler on the canvas, with its win and loss panels.
void AddFinishScreen(Scene& scene, GameObject&) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddPanel(scene, canvas->GetTransform(), "WinPanel", "OnPressNext");
    AddPanel(scene, canvas->GetTransform(), "LosePanel", "OnPressReplay");
    auto* handler = canvas->AddComponent<FinishLevelHandler>();
    EXPECT_EQ(SetFields(*handler, {{"_success", "Canvas/WinPanel"}, {"_fail", "Canvas/LosePanel"}}), "");
}

class FinishFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformCalls::Clear();
        events = t.world.AddSystem(std::make_unique<EventSystem>(t.world));
        t.world.Scenes().SetBuildList(FlowBuild(3, AddFinishScreen));
    }

    void Open(int buildIndex) {
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(buildIndex));
        t.Frames(1);
    }
    void Finish(bool isWin, int points, bool showPoints) {
        t.scene().FindObjectOfType<SignalProbe>()->Fire(FinishSignal(isWin, points, showPoints));
    }
    GameObject* Find(const std::string& path) { return t.scene().FindObject(path); }
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->GetText(); }
    int Money() { return t.scene().FindObjectOfType<MoneySystem>()->PlayerMoney(); }
    // Taps the middle of an element, as a finger would.
    void Tap(const std::string& path) {
        std::optional<Rect> rect = Find(path)->GetComponent<RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect.has_value()) << path;
        events->ProcessPointer({rect->x + rect->width / 2, rect->y + rect->height / 2}, true, true);
    }
    // Runs frames until the element shows (at most limit seconds); the game seconds that took.
    double SecondsUntilShown(const std::string& path, double limit = 10.0) {
        double start = t.world.GetTime().time;
        while (!Shown(path) && t.world.GetTime().time - start < limit) {
            t.Frames(1);
        }
        return t.world.GetTime().time - start;
    }

    ScopedPrefs prefs;
    TestWorld t;
    EventSystem* events = nullptr;
};

TEST_F(FinishFlowTest, APanelShowsAfterItsDelayWithTheRewardPaidOnlyOnAWin) {
    struct Case {
        const char* name;
        bool isWin;
        int points;
        bool showPoints;
        const char* panel;
        const char* otherPanel;
        double delay;
        int moneyAfter;
        bool earnShown;
        std::vector<std::string> failReports;
    };
    const Case cases[] = {
        {"win, points hidden",
         true,
         1000,
         false,
         "Canvas/WinPanel/View",
         "Canvas/LosePanel/View",
         5.0,
         1250,
         false,
         {}},
        {"win, points shown",
         true,
         1000,
         true,
         "Canvas/WinPanel/View",
         "Canvas/LosePanel/View",
         5.0,
         1250,
         true,
         {}},
        {"loss",
         false,
         1000,
         true,
         "Canvas/LosePanel/View",
         "Canvas/WinPanel/View",
         2.0,
         250,
         false,
         {R"({"attempt":1,"level":3,"score":null})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.Store().DeleteAll();
        prefs.Store().SetInt("PlayerMoney", 250);
        prefs.Store().SetInt("TotalFinishedScenes", 3);
        Open(2);
        PlatformCalls::Clear();
        EXPECT_FALSE(Shown(c.panel));
        Finish(c.isWin, c.points, c.showPoints);

        double start = t.world.GetTime().time;
        while (!Shown(c.panel) && t.world.GetTime().time - start < 10.0) {
            EXPECT_EQ(Money(), 250) << "paid before the panel shows";
            t.Frames(1);
        }
        double waited = t.world.GetTime().time - start;
        EXPECT_GE(waited, c.delay - 1e-4);
        EXPECT_LT(waited, c.delay + TestWorld::kFrame + 1e-4);
        EXPECT_EQ(Money(), c.moneyAfter);
        EXPECT_EQ(prefs.Store().GetInt("PlayerMoney"), c.moneyAfter);
        EXPECT_FALSE(Shown(c.otherPanel));
        std::string panelRoot = std::string(c.panel).substr(0, std::string(c.panel).rfind('/'));
        EXPECT_EQ(Shown(panelRoot + "/View/Earn"), c.earnShown);
        EXPECT_EQ(TextOf(panelRoot + "/View/Earn/Amount"), "$1,0K") << "the amount is set even when hidden";
        EXPECT_EQ(TextOf(panelRoot + "/View/Level"), "Level 3");
        EXPECT_EQ(AnalyticsCalls("Tarsel.LevelFail"), c.failReports);
        EXPECT_THAT(AnalyticsCalls("Tarsel.LevelComplete"), IsEmpty()) << "the finish goes out on next";
    }
}

TEST_F(FinishFlowTest, OnlyTheFirstFinishSignalCountsAndALaterOneCannotChangeItsReward) {
    Open(1);
    Finish(true, 1000, false);
    Finish(false, 50, true);
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "Ignore second time call"));
    t.Seconds(6.0f);
    EXPECT_TRUE(Shown("Canvas/WinPanel/View"));
    EXPECT_FALSE(Shown("Canvas/WinPanel/View/Earn"));
    EXPECT_EQ(TextOf("Canvas/WinPanel/View/Earn/Amount"), "$1,0K");
    EXPECT_FALSE(Shown("Canvas/LosePanel/View"));
    EXPECT_EQ(Money(), 1000);
    EXPECT_THAT(AnalyticsCalls("Tarsel.LevelFail"), IsEmpty());
}

TEST_F(FinishFlowTest, TheWinPanelLeadsToTheNextLevelAndTheLossPanelBackIntoTheSame) {
    Open(1);
    Finish(true, 1000, false);
    SecondsUntilShown("Canvas/WinPanel/View");
    Tap("Canvas/WinPanel/View/Button");
    EXPECT_EQ(prefs.Store().GetInt("Attempt"), 0) << "a completed level resets the attempts";
    t.Frames(1);
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_EQ(prefs.Store().GetInt("CurrentScene"), 2);
    EXPECT_EQ(prefs.Store().GetInt("TotalFinishedScenes"), 2);

    t.Frames(1);
    Finish(false, 0, false);
    SecondsUntilShown("Canvas/LosePanel/View");
    Tap("Canvas/LosePanel/View/Button");
    t.Frames(2);
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_EQ(prefs.Store().GetInt("CurrentScene"), 2);
    EXPECT_EQ(prefs.Store().GetInt("TotalFinishedScenes"), 2);
    EXPECT_EQ(prefs.Store().GetInt("PlayerMoney"), 1000);

    std::vector<std::string> sent;
    for (const std::string& call : AnalyticsCalls()) {
        if (call.find("Initialize") == std::string::npos) {
            sent.push_back(call);
        }
    }
    // The replay's restart is dropped: the loss was that scene's one transition.
    EXPECT_THAT(
        sent, ElementsAre(R"(Tarsel.LevelStart {"attempt":1,"level":1,"score":null})",
                          R"(GameAnalytics.NewProgressionEvent {"progression01":"0001","status":"Start"})",
                          R"(Tarsel.LevelComplete {"attempt":1,"level":1,"score":null})",
                          R"(GameAnalytics.NewProgressionEvent {"progression01":"0001","status":"Complete"})",
                          R"(Tarsel.LevelStart {"attempt":1,"level":2,"score":null})",
                          R"(GameAnalytics.NewProgressionEvent {"progression01":"0002","status":"Start"})",
                          R"(Tarsel.LevelFail {"attempt":1,"level":2,"score":null})",
                          R"(GameAnalytics.NewProgressionEvent {"progression01":"0002","status":"Fail"})",
                          R"(Tarsel.LevelStart {"attempt":2,"level":2,"score":null})",
                          R"(GameAnalytics.NewProgressionEvent {"progression01":"0002","status":"Start"})"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace isles
