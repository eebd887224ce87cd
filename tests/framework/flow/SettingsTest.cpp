#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Sounds.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/HapticHandler.h"
#include "framework/flow/SettingsHandler.h"
#include "framework/flow/SoundHandler.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::SetFields;
using testing::SignalProbe;
using testing::TestWorld;

// A button "Canvas/Settings/<path>" centred at position that calls a SettingsHandler method.
void AddButton(Scene& scene, const std::string& path, Vec2 position, const std::string& method) {
    std::string parentPath = path.substr(0, path.rfind('/'));
    GameObject* parent = scene.FindObject("Canvas/Settings/" + parentPath);
    GameObject* object = scene.CreateObject(path.substr(path.rfind('/') + 1), parent->GetTransform());
    object->AddComponent<RectTransform>()->SetShape({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    object->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    object->AddComponent<Image>();
    object->AddComponent<Button>()->OnClick().Add({"Canvas/Settings", "SettingsHandler", method});
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        events = t.world.AddSystem(std::make_unique<EventSystem>(t.world));
        testing::LoadLevel(t, [](Scene& scene, GameObject&) {
            scene.CreateObject("Probe")->AddComponent<SignalProbe>();
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* settings = scene.CreateObject("Settings", canvas->GetTransform());
            settings->AddComponent<RectTransform>()->SetShape({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
            for (const char* holder : {"Root", "Panel"}) {
                GameObject* object = scene.CreateObject(holder, settings->GetTransform());
                object->AddComponent<RectTransform>()->SetShape({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
            }
            AddButton(scene, "Root/Open", {280, 560}, "OpenView");
            // The panel's background is interface too: a tap on it keeps the panel open.
            GameObject* background =
                scene.CreateObject("Background", scene.FindObject("Canvas/Settings/Panel")->GetTransform());
            background->AddComponent<RectTransform>()->SetShape({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                {500, 600});
            background->AddComponent<Image>();
            AddButton(scene, "Panel/HapticOn", {0, 100}, "OnEnableHaptic");
            AddButton(scene, "Panel/HapticOff", {0, 100}, "OnDisableHaptic");
            AddButton(scene, "Panel/SoundOn", {0, -20}, "OnEnableSound");
            AddButton(scene, "Panel/SoundOff", {0, -20}, "OnDisableSound");
            AddButton(scene, "Panel/Privacy", {0, -150}, "OpenPrivacyPolicy");
            EXPECT_EQ(SetFields(*settings->AddComponent<SettingsHandler>(),
                                {{"_url", "file:///etc/passwd"},
                                 {"_view", "Canvas/Settings/Panel"},
                                 {"_root", "Canvas/Settings/Root"},
                                 {"_hapticOn", "Canvas/Settings/Panel/HapticOn"},
                                 {"_hapticOff", "Canvas/Settings/Panel/HapticOff"},
                                 {"_soundOn", "Canvas/Settings/Panel/SoundOn"},
                                 {"_soundOff", "Canvas/Settings/Panel/SoundOff"}}),
                      "");
        });
        t.Frames(1);
        settings = t.scene().FindObjectOfType<SettingsHandler>();
        probe = t.scene().FindObjectOfType<SignalProbe>();
    }

    GameObject* Find(const std::string& path) { return t.scene().FindObject("Canvas/Settings/" + path); }
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    Vec2 Centre(const std::string& path) {
        Rect rect = *Find(path)->GetComponent<RectTransform>()->ScreenRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // A finger's tap at a screen point, in one frame: the interface sees it as the host hands it on.
    void TapAt(Vec2 point) {
        events->ProcessPointer(point, true, true);
        Input::Of(t.world).Feed(InputEvent::Down(point));
        Input::Of(t.world).Feed(InputEvent::Up(point));
        t.Frames(1);
    }
    void Tap(const std::string& path) { TapAt(Centre(path)); }

    ScopedPrefs prefs;
    TestWorld t;
    EventSystem* events = nullptr;
    SettingsHandler* settings = nullptr;
    SignalProbe* probe = nullptr;
};

TEST_F(SettingsTest, TheButtonShowsOnlyDuringPlayAndThePanelOpensWithIt) {
    EXPECT_FALSE(Shown("Root"));
    EXPECT_FALSE(Shown("Panel"));
    probe->Fire(OnStartLevel{});
    EXPECT_TRUE(Shown("Root/Open"));
    Tap("Root/Open");
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(Shown("Panel"));
    Tap("Root/Open");
    EXPECT_FALSE(settings->IsOpen()) << "the button toggles";
    EXPECT_FALSE(Shown("Panel"));

    Tap("Root/Open");
    probe->Fire(FinishSignal(true, 1000, false));
    EXPECT_FALSE(Shown("Root"));
    EXPECT_TRUE(settings->IsOpen()) << "the finish hides the button, not the panel";
}

TEST_F(SettingsTest, ATapOutsideTheInterfaceClosesThePanelInThatFrameAndATapInsideKeepsItOpen) {
    probe->Fire(OnStartLevel{});
    settings->OpenView();
    Tap("Panel/Background");
    EXPECT_TRUE(settings->IsOpen());
    Tap("Panel/HapticOff");
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(prefs.Store().GetInt("Haptic"), 0);
    EXPECT_TRUE(Shown("Panel/HapticOn"));
    EXPECT_FALSE(Shown("Panel/HapticOff"));

    TapAt({40, 40});
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(Shown("Panel"));
}

// One switch of the panel: its objects, its preference and what it lets through.
struct SwitchCase {
    const char* name;
    const char* key;
    // Makes one pulse or sound and answers how many there have been so far.
    std::function<void()> emit;
    std::function<std::size_t()> emitted;
};

std::vector<SwitchCase> Switches() {
    Sounds::Register("TestBeep", std::vector<float>(10, 0.5f));
    return {{"Haptic", "Haptic", [] { HapticHandler::SmallHaptic(); },
             [] { return static_cast<std::size_t>(Haptics::PulseCount()); }},
            {"Sound", "Sound", [] { SoundHandler::Play("TestBeep"); },
             [] { return PlatformCalls::OfKind("sound").size(); }}};
}

TEST_F(SettingsTest, EachSwitchShowsTheStoredStateAndWhatItGuardsFollowsIt) {
    probe->Fire(OnStartLevel{});
    EXPECT_FALSE(Shown("Panel/HapticOn") || Shown("Panel/HapticOff")) << "the panel starts closed";
    settings->OpenView();
    for (const SwitchCase& c : Switches()) {
        SCOPED_TRACE(c.name);
        std::string on = std::string("Panel/") + c.name + "On";
        std::string off = std::string("Panel/") + c.name + "Off";
        EXPECT_TRUE(Shown(off)) << "nothing stored means on";
        EXPECT_FALSE(Shown(on));

        std::size_t before = c.emitted();
        Tap(off);
        c.emit();
        EXPECT_EQ(c.emitted(), before);
        EXPECT_EQ(prefs.Store().GetInt(c.key), 0);
        EXPECT_TRUE(Shown(on));

        Tap(on);
        EXPECT_EQ(prefs.Store().GetInt(c.key), 1);
        EXPECT_TRUE(Shown(off));
        EXPECT_FALSE(Shown(on));
        c.emit();
        c.emit();
        EXPECT_EQ(c.emitted(), before + 2) << "no throttling";
    }
    EXPECT_TRUE(Shown("Panel/HapticOff")) << "one switch leaves the other alone";
}

TEST_F(SettingsTest, ThePrivacyPolicyOpensOnlyAWebAddress) {
    probe->Fire(OnStartLevel{});
    settings->OpenView();
    Tap("Panel/Privacy");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Refused to open 'file:///etc/passwd'"));
    EXPECT_TRUE(settings->IsOpen());
}

TEST(SwitchSettingTest, EveryStoredValueReadsAsTheStateThatWroteIt) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool on;
    };
    const Case cases[] = {
        {"nothing stored", {}, true},
        {"switched on", 1, true},
        {"switched off", 0, false},
        {"another number", 7, true},
    };
    for (const SwitchCase& setting : Switches()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setting.name) + ": " + c.name);
            ScopedPrefs prefs;
            if (c.stored) {
                prefs.Store().SetInt(setting.key, *c.stored);
            }
            std::size_t before = setting.emitted();
            setting.emit();
            EXPECT_EQ(setting.emitted(), before + (c.on ? 1 : 0));
        }
    }
    ScopedPrefs prefs;
    for (bool on : {false, true, false}) {
        SettingsHandler::SetIsHaptic(on);
        SettingsHandler::SetIsSound(!on);
        EXPECT_EQ(SettingsHandler::IsHaptic(), on);
        EXPECT_EQ(SettingsHandler::IsSound(), !on);
    }
}

}  // namespace
}  // namespace isles
