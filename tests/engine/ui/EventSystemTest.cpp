#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::Shape;
using testing::UiWorld;

constexpr Vec2 kCentre{360, 640};

// Names of the hit objects, front first.
std::vector<std::string> HitNames(const EventSystem& events, Vec2 point) {
    std::vector<std::string> names;
    for (const UiRaycastHit& hit : events.RaycastAll(point)) {
        names.push_back(hit.gameObject->Name());
    }
    return names;
}

Image* AddImage(UiWorld& t, const std::string& name, Component* parent = nullptr, Shape shape = {}) {
    return t.Element(name, shape, parent)->GetGameObject()->AddComponent<Image>();
}

TEST(EventSystemTest, RaycastListsElementsFrontToBack) {
    UiWorld t;
    Shape fullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    AddImage(t, "Backdrop", nullptr, fullScreen);
    Image* panel = AddImage(t, "Panel");
    AddImage(t, "Icon", panel);
    AddImage(t, "LaterSibling");
    // Sorting order decides before scene order; equal orders go by scene order.
    Canvas* under = t.AddCanvas("Under", -1);
    AddImage(t, "UnderImage", under, fullScreen);
    Canvas* popup = t.AddCanvas("Popup", 2);
    AddImage(t, "PopupImage", popup);
    Canvas* sameOrder = t.AddCanvas("SameOrder", 0);
    AddImage(t, "SameOrderImage", sameOrder);

    EXPECT_THAT(HitNames(*t.events, kCentre), ElementsAre("PopupImage", "SameOrderImage", "LaterSibling",
                                                          "Icon", "Panel", "Backdrop", "UnderImage"));
    EXPECT_THAT(HitNames(*t.events, {5, 5}), ElementsAre("Backdrop", "UnderImage"));
}

TEST(EventSystemTest, RaycastHitsOnlyWhatCanBeHit) {
    using Setup = std::function<void(UiWorld&, GameObject&)>;
    struct Case {
        const char* name;
        Setup setup;
        bool hit;
    };
    const Case cases[] = {
        {"image", [](UiWorld&, GameObject& o) { o.AddComponent<Image>(); }, true},
        {"image not a target",
         [](UiWorld&, GameObject& o) { o.AddComponent<Image>()->SetRaycastTarget(false); }, false},
        {"disabled image", [](UiWorld&, GameObject& o) { o.AddComponent<Image>()->SetEnabled(false); },
         false},
        {"inactive object",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.SetActive(false);
         },
         false},
        {"inactive parent",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.GetTransform()->Parent()->GetGameObject()->SetActive(false);
         },
         false},
        {"text", [](UiWorld&, GameObject& o) { o.AddComponent<Text>(); }, false},
        {"text marked as a target",
         [](UiWorld&, GameObject& o) { o.AddComponent<Text>()->SetRaycastTarget(true); }, true},
        {"button alone", [](UiWorld&, GameObject& o) { o.AddComponent<Button>(); }, true},
        {"disabled canvas",
         [](UiWorld& t, GameObject& o) {
             o.AddComponent<Image>();
             t.canvas->SetEnabled(false);
         },
         false},
        {"world-space canvas",
         [](UiWorld& t, GameObject& o) {
             o.AddComponent<Image>();
             t.canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
         },
         false},
        {"group above not blocking",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.GetTransform()->Parent()->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(
                 false);
         },
         false},
        {"disabled group not blocking",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             auto* group = o.AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
             group->SetEnabled(false);
         },
         true},
        {"group at alpha 0",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.AddComponent<CanvasGroup>()->SetAlpha(0.0f);
         },
         true},
        {"moved off the point",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
         },
         false},
        {"turned a quarter",
         [](UiWorld&, GameObject& o) {
             o.AddComponent<Image>();
             o.GetComponent<RectTransform>()->SetSizeDelta({300, 20});
             o.GetTransform()->SetLocalEulerAngles({0, 0, 90});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld t;
        RectTransform* holder = t.Element("Holder", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // 100 x 100 at the centre, moved so that the centre of the screen is 40 above its middle.
        RectTransform* target =
            t.Element("Target", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {100, 100}}, holder);
        c.setup(t, *target->GetGameObject());
        EXPECT_EQ(HitNames(*t.events, kCentre) == std::vector<std::string>{"Target"}, c.hit);
    }
}

TEST(EventSystemTest, AWorldSpaceCanvasIsHitAlongItsCamerasRaysBehindTheScreen) {
    UiWorld t;
    // A camera ten units in front of a 2 x 1 unit panel that faces it.
    GameObject* eye = t.Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetPixelSize(720, 1280);
    Canvas* board = t.AddCanvas("Board");
    board->SetRenderMode(CanvasRenderMode::WorldSpace);
    board->GetTransform()->SetPosition({0, 0, 0});
    board->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    board->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    AddImage(t, "Panel", board, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Vec3 edge = camera->WorldToScreenPoint({1.2f, 0, 0});

    EXPECT_TRUE(HitNames(*t.events, kCentre).empty()) << "no camera, no hits";
    board->SetWorldCamera(camera);
    EXPECT_THAT(HitNames(*t.events, kCentre), ElementsAre("Panel"));
    EXPECT_TRUE(HitNames(*t.events, {edge.x, edge.y}).empty()) << "beside the panel";
    // Turned away edge-on, the panel has no face to hit.
    board->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(HitNames(*t.events, kCentre).empty());
    board->GetTransform()->SetEulerAngles({0, 0, 0});
    // An element of a screen-space canvas lies in front.
    AddImage(t, "Overlay", t.canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_THAT(HitNames(*t.events, kCentre), ElementsAre("Overlay", "Panel"));
}

int clicks = 0;

class ClickCounter : public Component {
public:
    static void Describe(ClassInfo<ClickCounter>& c) {
        c.Base<Component>();
        c.Method("Count", &ClickCounter::Count);
    }
    void Count() { ++clicks; }
};

// A pointer frame: where the pointer is, and whether it went down and up during the frame.
struct PointerFrame {
    Vec2 position;
    bool down;
    bool up;
};

TEST(EventSystemTest, ReleaseOverThePressedButtonClicksIt) {
    const Vec2 off{40, 40};
    using Setup = std::function<void(Button&)>;
    struct Case {
        const char* name;
        std::vector<PointerFrame> frames;
        int clicks;
        Setup setup = [](Button&) {};
    };
    const Case cases[] = {
        {"press and release over it",
         {{kCentre, true, false}, {kCentre, false, false}, {kCentre, false, true}},
         1},
        {"tap within one frame", {{kCentre, true, true}}, 1},
        {"released elsewhere", {{kCentre, true, false}, {off, false, true}}, 0},
        {"pressed elsewhere", {{off, true, false}, {kCentre, false, true}}, 0},
        {"on its label", {{{360, 690}, true, false}, {{360, 690}, false, true}}, 1},
        {"not interactable", {{kCentre, true, true}}, 0, [](Button& b) { b.SetInteractable(false); }},
        {"in an inert group",
         {{kCentre, true, true}},
         0,
         [](Button& b) { b.GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }},
        {"disabled", {{kCentre, true, true}}, 0, [](Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        UiWorld t;
        t.Create("Counter")->AddComponent<ClickCounter>();
        RectTransform* rect =
            t.Element("Next", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 120}});
        rect->GetGameObject()->AddComponent<Image>();
        auto* button = rect->GetGameObject()->AddComponent<Button>();
        button->OnClick().Add({"Counter", "ClickCounter", "Count"});
        // The label covers the top of the button and is a target of its own.
        Text* label = t.Element("Label", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}}, rect)
                          ->GetGameObject()
                          ->AddComponent<Text>();
        label->SetRaycastTarget(true);
        c.setup(*button);
        for (const PointerFrame& frame : c.frames) {
            t.events->ProcessPointer(frame.position, frame.down, frame.up);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(t.events->PointerPosition(), c.frames.back().position);
    }
}

TEST(EventSystemTest, ClickOnAButtonWithABrokenEntryIsLoggedAndPlayGoesOn) {
    clicks = 0;
    UiWorld t;
    t.Create("Counter")->AddComponent<ClickCounter>();
    RectTransform* rect = t.Element("Next");
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->OnClick().Add({"Canvas/WinPanel", "FinishView", "OnPressNext"});
    button->OnClick().Add({"Counter", "ClickCounter", "Count"});
    t.events->ProcessPointer(kCentre, true, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "'Canvas/WinPanel' FinishView.OnPressNext"));
    t.Frames(1);
}

}  // namespace
}  // namespace isles
