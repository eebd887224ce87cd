/*
 * Plays the game's real content in a test world and checks what its scenes hold, that wired
 * actions resolve by name, that the interface fits the screen, and that a finished level leads on
 * or replays. The fixture registers the classes, adds the event system and then takes the content;
 * a test calls Open next, because the finders look in the current scene. Taps reach the interface
 * through the input queue or straight through the event system. A level is ended by a probe
 * component that fires the finish signal, after which frames are run until the panel shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ContentLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/di/MonoDI.h"
#include "framework/flow/FinishLevelHandler.h"
#include "framework/flow/FinishView.h"
#include "framework/flow/FirstScene.h"
#include "framework/flow/LevelText.h"
#include "framework/flow/MoneySystem.h"
#include "framework/flow/MoneyText.h"
#include "framework/flow/SceneProgression.h"
#include "framework/flow/SettingsHandler.h"
#include "framework/flow/StartMenu.h"
#include "framework/runtime/TimeServiceMono.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/services/AdsSystem.h"
#include "framework/services/AnalyticsHandler.h"
#include "game/GameClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

// Fires signals on the level's bus from inside the level, as the game's own senders do.
class FlowProbe : public InjectedMono {
public:
    static void Describe(ClassInfo<FlowProbe>& c) { c.Base<InjectedMono>(); }
    // The 1000 is the amount the win test later reads back as the player's money.
    void Finish(bool isWin) { _signalBus->Fire(FinishSignal(isWin, 1000, false)); }
};

// The game's own content, played in a test world with the interface's event system.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        // The world takes ownership; events is a borrowed pointer, good only as long as the world
        // lives.
        events = t.world.AddSystem(std::make_unique<EventSystem>(t.world));
        ASSERT_TRUE(UseContent(t.world, ISLES_CONTENT_DIR));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with whatever scene is current.
    void Open(int buildIndex) {
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(buildIndex));
        t.Frames(1);
    }
    GameObject* Find(const std::string& path) { return t.scene().FindObject(path); }
    // The path must name an object with a RectTransform that has a screen rectangle; all three are
    // used unchecked.
    Vec2 Centre(const std::string& path) {
        Rect rect = *Find(path)->GetComponent<RectTransform>()->ScreenRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // The button a finger at the element's centre would press: the front-most hit's own or nearest above.
    Button* ButtonAt(const std::string& path) {
        // Something else lying over the element gives its own button or null, so comparing the
        // result with the expected button also proves that nothing covers it.
        std::vector<UiRaycastHit> hits = events->RaycastAll(Centre(path));
        return hits.empty() ? nullptr : hits.front().gameObject->GetComponentInParent<Button>();
    }
    // Bypasses Input, so a handler has run by the time this returns: the settings panel can be
    // tested straight after the tap. A change of scene still needs a frame.
    void Tap(const std::string& path) {
        Vec2 at = Centre(path);
        events->ProcessPointer(at, true, true);
    }
    // Call it once the level is open: the probe is made in the current scene, so each level gets
    // its own. The panel's path must exist even while the panel is hidden.
    void FinishAndWait(bool isWin, const char* panel) {
        GameObject* probe = t.scene().CreateObject("Probe");
        // The signal is fired in the same statement that adds the component, so this relies on
        // _signalBus being set when AddComponent returns.
        probe->AddComponent<FlowProbe>()->Finish(isWin);
        // The panel may come up some time after the signal, so this polls frame by frame and stops
        // at the first one that shows it. The limit of 600 keeps a panel that never shows from
        // hanging the test.
        for (int frame = 0; frame < 600 && !Find(panel)->ActiveInHierarchy(); ++frame) {
            t.Frames(1);
        }
        ASSERT_TRUE(Find(panel)->ActiveInHierarchy()) << panel;
    }

    // Declared before the world and so destroyed after it, which keeps the preferences in place
    // while the world shuts down.
    ScopedPrefs prefs;
    testing::TestWorld t;
    EventSystem* events = nullptr;
};

TEST_F(LevelFlowTest, TheBootSceneAndEveryLevelHoldTheirServicesAndScreen) {
    ASSERT_GE(t.world.Scenes().SceneCount(), 4) << "the boot scene and at least three levels";
    Open(0);
    EXPECT_NE(t.scene().FindObjectOfType<SceneProgression>(), nullptr);
    EXPECT_NE(t.scene().FindObjectOfType<FirstScene>(), nullptr);
    for (int level = 1; level < t.world.Scenes().SceneCount(); ++level) {
        SCOPED_TRACE("build index " + std::to_string(level));
        Open(level);
        Scene& scene = t.scene();
        GameObject* system = scene.FindObject("System");
        ASSERT_NE(system, nullptr);
        EXPECT_NE(system->GetComponent<MonoDI>(), nullptr);
        EXPECT_NE(system->GetComponent<SceneProgression>(), nullptr);
        EXPECT_NE(system->GetComponent<WaitSystem>(), nullptr);
        EXPECT_NE(system->GetComponent<TimeServiceMono>(), nullptr);
        EXPECT_NE(system->GetComponent<AnalyticsHandler>(), nullptr);
        EXPECT_NE(system->GetComponent<MoneySystem>(), nullptr);
        EXPECT_NE(system->GetComponent<AdsSystem>(), nullptr);
        // The finish views are counted instead of merely found, because a level needs both a win
        // and a loss panel.
        for (bool found : {scene.FindObjectOfType<FinishLevelHandler>(true) != nullptr,
                           scene.FindObjectOfType<StartMenu>(true) != nullptr,
                           scene.FindObjectOfType<SettingsHandler>(true) != nullptr,
                           scene.FindObjectOfType<LevelText>(true) != nullptr,
                           scene.FindObjectOfType<MoneyText>(true) != nullptr,
                           scene.FindObjectsOfType<FinishView>(true).size() == 2}) {
            EXPECT_TRUE(found);
        }
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetGameObject()->Name(), "Main Camera");
        EXPECT_NE(scene.FindObjectOfType<Light>(), nullptr);
        // Checked inside the loop, so the trace names the level during whose turn the first error
        // appeared.
        EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
    }
}

// Actions are stored as three texts, so renaming an object in the content or a class or method in
// the code breaks them without a compile error. This test resolves each one the same way, by name.
TEST_F(LevelFlowTest, EveryWiredActionNamesAnObjectComponentAndMethodOfItsScene) {
    for (int index = 0; index < t.world.Scenes().SceneCount(); ++index) {
        Open(index);
        std::vector<EventEntry> entries;
        for (Button* button : t.scene().FindObjectsOfType<Button>(true)) {
            entries.insert(entries.end(), button->OnClick().Entries().begin(),
                           button->OnClick().Entries().end());
        }
        for (FinishView* view : t.scene().FindObjectsOfType<FinishView>(true)) {
            // The view's action is read through its class description as JSON, then brought into
            // the same form as the buttons' entries. "_onPress" must therefore stay the field's
            // described name.
            nlohmann::json onPress = view->Class().FindField("_onPress")->write(*view);
            for (const auto& entry : onPress) {
                entries.push_back({entry["object"], entry["component"], entry["method"]});
            }
        }
        for (const EventEntry& entry : entries) {
            SCOPED_TRACE(t.scene().Name() + ": " + entry.object + " " + entry.component + "." + entry.method);
            GameObject* object = t.scene().FindObject(entry.object);
            ASSERT_NE(object, nullptr);
            const ClassInfoBase* info = ClassRegistry::FindByName(entry.component);
            ASSERT_NE(info, nullptr);
            Component* target = nullptr;
            for (Component* component : object->GetComponents<Component>()) {
                // IsA lets an entry name a base class: one that names InjectedMono would match a
                // FlowProbe. The method is then looked up on the component's actual class, and
                // with several matches the last one is taken.
                if (component->Class().IsA(*info)) {
                    target = component;
                }
            }
            ASSERT_NE(target, nullptr);
            EXPECT_NE(target->Class().FindMethod(entry.method), nullptr);
        }
    }
}

TEST_F(LevelFlowTest, TheScreenSitsInsideThePhoneScreenAndItsButtonsAreInFront) {
    Open(1);
    for (const char* path :
         {"Canvas/LevelLabel", "Canvas/Money/Panel", "Canvas/Settings/Root/Button",
          "Canvas/StartMenu/View/Hint", "Canvas/WinPanel/View/Button", "Canvas/LosePanel/View/Button",
          "Canvas/Settings/Panel", "Canvas/Settings/Panel/HapticOff", "Canvas/Settings/Panel/Privacy"}) {
        SCOPED_TRACE(path);
        std::optional<Rect> rect = Find(path)->GetComponent<RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect.has_value());
        EXPECT_GE(rect->x, 0.0f);
        EXPECT_GE(rect->y, 0.0f);
        EXPECT_LE(rect->x + rect->width, 720.0f);
        EXPECT_LE(rect->y + rect->height, 1280.0f);
    }
    // Left to right, the top bar reads settings, level label, money; the two checks below compare
    // each right edge with the next left edge.
    Rect label = *Find("Canvas/LevelLabel")->GetComponent<RectTransform>()->ScreenRect();
    Rect money = *Find("Canvas/Money/Panel")->GetComponent<RectTransform>()->ScreenRect();
    Rect settings = *Find("Canvas/Settings/Root/Button")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LE(label.x + label.width, money.x) << "the level label and the money panel do not overlap";
    EXPECT_LE(settings.x + settings.width, label.x);

    t.Frames(1);
    // Press and release are fed before the same frame, at the middle of the 720 by 1280 screen, so
    // one frame sees a complete tap.
    Input::Of(t.world).Feed(InputEvent::Down({360, 640}));
    Input::Of(t.world).Feed(InputEvent::Up({360, 640}));
    t.Frames(1);
    EXPECT_FALSE(Find("Canvas/StartMenu")->ActiveSelf()) << "a tap started the level";
    EXPECT_EQ(ButtonAt("Canvas/Settings/Root/Button"),
              Find("Canvas/Settings/Root/Button")->GetComponent<Button>());
    Tap("Canvas/Settings/Root/Button");
    // The open panel must now be in front, so its own button answers at that point.
    EXPECT_EQ(ButtonAt("Canvas/Settings/Panel/HapticOff"),
              Find("Canvas/Settings/Panel/HapticOff")->GetComponent<Button>());
}

// The level's screen on a phone's shape, a tall phone, a tablet and a landscape screen: every
// element stays inside the screen at the shape it was authored with, and the top bar keeps clear
// of the top edge where a notch or rounded corners may be.
TEST_F(LevelFlowTest, OnScreensOfEveryShapeTheScreenStaysInsideUnstretchedAndClearOfTheTopEdge) {
    Open(1);
    // Started, so that the settings button is the one in front.
    t.Frames(1);
    Input::Of(t.world).Feed(InputEvent::Down({360, 640}));
    Input::Of(t.world).Feed(InputEvent::Up({360, 640}));
    t.Frames(1);
    const Vec2 screens[] = {{720, 1280}, {1080, 2340}, {1536, 2048}, {1280, 720}};
    for (Vec2 screen : screens) {
        SCOPED_TRACE(::testing::PrintToString(screen.x) + "x" + ::testing::PrintToString(screen.y));
        events->SetScreenSize(screen);
        t.Frames(1);
        // The smaller ratio makes the authored 720 by 1280 layout fit both ways. A 1080 by 2340
        // phone gives min(1.5, 1.83) = 1.5, and a 1280 by 720 landscape screen gives min(1.78,
        // 0.5625) = 0.5625.
        float scale = std::min(screen.x / 720.0f, screen.y / 1280.0f);
        for (const char* path :
             {"Canvas/LevelLabel", "Canvas/Money/Panel", "Canvas/Settings/Root/Button",
              "Canvas/StartMenu/View/Title", "Canvas/StartMenu/View/Hint", "Canvas/StartMenu/View/Hand",
              "Canvas/TutorialHand/Hand", "Canvas/WinPanel/View/Button", "Canvas/LosePanel/View/Button",
              "Canvas/Settings/Panel", "Canvas/Settings/Panel/HapticOff", "Canvas/Settings/Panel/SoundOff",
              "Canvas/Settings/Panel/Privacy"}) {
            SCOPED_TRACE(path);
            auto* element = Find(path)->GetComponent<RectTransform>();
            std::optional<Rect> rect = element->ScreenRect();
            ASSERT_TRUE(rect.has_value());
            EXPECT_GE(rect->x, 0.0f);
            EXPECT_GE(rect->y, 0.0f);
            // The far edges are products of a scale, so they get a small allowance for float
            // rounding.
            EXPECT_LE(rect->x + rect->width, screen.x + 0.01f);
            EXPECT_LE(rect->y + rect->height, screen.y + 0.01f);
            // Fixed-size elements: the authored size, scaled the same both ways.
            EXPECT_NEAR(rect->width, element->SizeDelta().x * scale, 0.01f);
            // This holds only for elements whose size comes from SizeDelta alone; one that
            // stretches with its parent does not belong in the list above.
            EXPECT_NEAR(rect->height, element->SizeDelta().y * scale, 0.01f);
        }
        for (const char* path : {"Canvas/LevelLabel", "Canvas/Money/Panel", "Canvas/Settings/Root/Button"}) {
            Rect rect = *Find(path)->GetComponent<RectTransform>()->ScreenRect();
            // Screen y grows upwards, so y plus height is the top edge and the difference is the
            // gap above it. At a scale of 1.5 the gap must be at least 90 pixels.
            EXPECT_GE(screen.y - (rect.y + rect.height), 60.0f * scale) << path;
        }
        Rect label = *Find("Canvas/LevelLabel")->GetComponent<RectTransform>()->ScreenRect();
        Rect money = *Find("Canvas/Money/Panel")->GetComponent<RectTransform>()->ScreenRect();
        Rect settings = *Find("Canvas/Settings/Root/Button")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_LE(label.x + label.width, money.x);
        EXPECT_LE(settings.x + settings.width, label.x);
        Rect wood = *Find("Canvas/Counters/Wood")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(wood.x, 0.0f);
        EXPECT_LE(wood.y + wood.height, settings.y) << "the carried counters sit below the settings button";
        // Asked again for each shape, since the button's centre moves with the layout and another
        // element could come to lie over it.
        EXPECT_EQ(ButtonAt("Canvas/Settings/Root/Button"),
                  Find("Canvas/Settings/Root/Button")->GetComponent<Button>());
    }
}

TEST_F(LevelFlowTest, TheWinPanelGoesOnToTheNextLevelAndTheLossPanelReplaysIt) {
    Open(1);
    FinishAndWait(true, "Canvas/WinPanel/View");
    EXPECT_EQ(ButtonAt("Canvas/WinPanel/View/Button"),
              Find("Canvas/WinPanel/View/Button")->GetComponent<Button>());
    EXPECT_EQ(t.scene().FindObjectOfType<MoneySystem>()->PlayerMoney(), 1000);
    // The money panel and the settings button give way while the finish panel is up.
    EXPECT_FALSE(Find("Canvas/Money/Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Settings/Root")->ActiveSelf());
    Tap("Canvas/WinPanel/View/Button");
    t.Frames(1);
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    // After this single win the stored number is 2, matching the build index of the level now open
    // and not the count of wins.
    EXPECT_EQ(prefs.Store().GetInt("TotalFinishedScenes"), 2);
    EXPECT_EQ(Find("Canvas/LevelLabel")->GetComponent<Text>()->GetText(), "LEVEL 2");
    // The label belongs to the newly loaded scene, so the 1000 has survived the change of level.
    EXPECT_EQ(Find("Canvas/Money/Panel/Amount")->GetComponent<Text>()->GetText(), "1000");

    FinishAndWait(false, "Canvas/LosePanel/View");
    EXPECT_EQ(Find("Canvas/LosePanel/View/Level")->GetComponent<Text>()->GetText(), "Level 2");
    Tap("Canvas/LosePanel/View/Button");
    t.Frames(1);
    // The index alone cannot tell a reload from a tap that did nothing; the hidden panel and the
    // stored attempt below make the difference.
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_FALSE(Find("Canvas/LosePanel/View")->ActiveSelf()) << "a fresh scene";
    EXPECT_EQ(prefs.Store().GetInt("Attempt"), 2);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace isles
