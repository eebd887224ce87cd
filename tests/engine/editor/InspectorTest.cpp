#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/editor/FieldEditor.h"
#include "engine/editor/Gizmos.h"
#include "engine/editor/Inspector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/render/UiRender.h"

namespace isles {
namespace {

using testing::Picture;
using testing::Rgba;
using testing::UiRender;

// A component with an editor field of every kind the inspector knows, commands, and a gizmo.
class InspectedMover final : public Component, public GizmoDrawer {
public:
    static void Describe(ClassInfo<InspectedMover>& c) {
        c.Base<Component>();
        c.Field("_speed", &InspectedMover::_speed);
        c.Field("_count", &InspectedMover::_count);
        c.Field("_flying", &InspectedMover::_flying);
        c.Field("_label", &InspectedMover::_label);
        c.Field("_offset", &InspectedMover::_offset);
        c.Field("_tint", &InspectedMover::_tint);
        c.Field("_anchor", &InspectedMover::_anchor);
        c.Field("_path", &InspectedMover::_path);
        c.Command("ForceRespawn", &InspectedMover::ForceRespawn);
        c.Command("Explode", &InspectedMover::Explode);
        c.Method("OnAnimationEvent", &InspectedMover::OnAnimationEvent);
    }

    void ForceRespawn() { ++respawns; }
    void Explode() { throw std::runtime_error("boom"); }
    void OnAnimationEvent() {}
    void DrawGizmos(GizmoList& gizmos, bool) const override {
        gizmos.Line({-1, 0, 5}, {1, 0, 5}, {1, 1, 0, 1});
    }

    float _speed = 1.5f;
    unsigned _count = 3;
    bool _flying = false;
    std::string _label = "Player";
    Vec3 _offset{0, 1, 0};
    Color _tint = Color::White();
    TextAnchor _anchor = TextAnchor::UpperLeft;
    std::vector<int> _path{1, 2};
    int respawns = 0;
};

// The inspector over a small scene, driven by scripted mouse and keys.
struct InspectorRender : UiRender {
    InspectorRender() : UiRender({800, 700}) {
        player = Create("Player");
        mover = player->AddComponent<InspectedMover>();
        body = Create("Body", player->GetTransform());
        hand = Create("Hand", body->GetTransform());
        body->SetActive(false);
        Create("Camera");
        inspector.SetVisible(true);
    }

    Picture Frame(const SceneView* view = nullptr) {
        inspector.Feed(input, static_cast<float>(Height()));
        Picture picture = Draw(view, [&] { inspector.Draw(world, view); });
        input.text.clear();
        return picture;
    }

    // Presses and releases the left button over an item of the last frame.
    void Click(std::string_view id, bool ctrl = false) {
        const InspectorItem* item = inspector.FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        input.pointer = item->rect.Center();
        input.ctrl = ctrl;
        input.buttons[0] = true;
        Frame();
        input.buttons[0] = false;
        Frame();
        input.ctrl = false;
    }

    std::vector<std::string> Listed(const std::string& prefix) const {
        std::vector<std::string> ids;
        for (const InspectorItem& item : inspector.Items()) {
            if (item.id.starts_with(prefix)) {
                ids.push_back(item.id);
            }
        }
        return ids;
    }

    Inspector inspector{overlay};
    InspectorInput input;
    GameObject* player;
    InspectedMover* mover;
    GameObject* body;
    GameObject* hand;
};

TEST(InspectorTest, ListsTheSceneTreeAndOpensItDownToTheSelection) {
    InspectorRender t;
    t.Frame();
    // Roots are open; the inactive Body is listed too, closed.
    EXPECT_EQ(t.Listed("object:"), (std::vector<std::string>{"object:Canvas", "object:Player",
                                                             "object:Player/Body", "object:Camera"}));
    t.inspector.Select(t.hand);
    t.Frame();
    EXPECT_NE(t.inspector.FindItem("object:Player/Body/Hand"), nullptr);
}

TEST(InspectorTest, ClickingARowSelectsItsObjectAndShowsItsFieldsAndCommands) {
    InspectorRender t;
    t.Frame();
    t.Click("object:Player");
    EXPECT_EQ(t.inspector.Selected(), t.player);
    t.Frame();
    EXPECT_EQ(t.Listed("field:"),
              (std::vector<std::string>{"field:InspectedMover._speed", "field:InspectedMover._count",
                                        "field:InspectedMover._flying", "field:InspectedMover._label",
                                        "field:InspectedMover._offset", "field:InspectedMover._tint",
                                        "field:InspectedMover._anchor", "field:InspectedMover._path"}));
    // Methods for event lists and animation events are no buttons.
    EXPECT_EQ(t.Listed("command:"), (std::vector<std::string>{"command:InspectedMover.ForceRespawn",
                                                              "command:InspectedMover.Explode"}));
}

TEST(InspectorTest, TypingIntoAFloatFieldEditsTheComponent) {
    InspectorRender t;
    t.inspector.Select(t.player);
    t.Frame();
    t.Frame();
    // Ctrl+click turns the field into a text box with its text selected.
    t.Click("field:InspectedMover._speed", true);
    t.input.text = "2.5";
    t.Frame();
    t.input.SetKey(InspectorKey::Enter, true);
    t.Frame();
    t.input.SetKey(InspectorKey::Enter, false);
    t.Frame();
    EXPECT_FLOAT_EQ(t.mover->_speed, 2.5f);
}

TEST(InspectorTest, SwitchAndCommandsActAfterTheWindowsAreDrawn) {
    InspectorRender t;
    t.inspector.Select(t.player);
    t.Frame();
    t.Frame();
    t.Click("command:InspectedMover.ForceRespawn");
    EXPECT_EQ(t.mover->respawns, 1);
    t.Click("command:InspectedMover.Explode");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "boom"));
    t.Click("active:Player");
    EXPECT_FALSE(t.player->ActiveSelf());
}

TEST(InspectorTest, FieldEditorReadsEditsBackThroughTheRegistry) {
    using Widget = FieldEditor::Widget;
    struct Case {
        const char* field;
        Widget widget;
        nlohmann::json edit;
        // Empty when the edit is taken.
        const char* error;
    };
    const Case cases[] = {
        {"_speed", Widget::Number, 2.5, ""},
        {"_speed", Widget::Number, "fast", "expected a number"},
        {"_count", Widget::Integer, 7, ""},
        {"_count", Widget::Integer, -1, "out of range"},
        {"_flying", Widget::Switch, true, ""},
        {"_label", Widget::Text, "Tree", ""},
        {"_offset", Widget::Vector, {1, 2, 3}, ""},
        {"_tint", Widget::Colour, {1, 0, 0, 0.5}, ""},
        {"_anchor", Widget::Choice, "LowerRight", ""},
        {"_anchor", Widget::Choice, "Sideways", "unknown value"},
        {"_path", Widget::Json, {4, 5}, ""},
    };
    const ClassInfoBase& info = ClassRegistry::Of<InspectedMover>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.edit.dump());
        InspectedMover mover;
        const FieldInfo* field = info.FindField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(FieldEditor::WidgetFor(*field), c.widget);
        nlohmann::json before = field->write(mover);
        std::string error = FieldEditor::Apply(mover, *field, c.edit);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(field->write(mover), c.edit);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(field->write(mover), before) << "a refused edit leaves the field as it was";
        }
    }
    const FieldInfo* anchor = info.FindField("_anchor");
    ASSERT_EQ(anchor->choices.size(), 9u);
    EXPECT_EQ(anchor->choices.front(), "UpperLeft");
}

TEST(InspectorTest, GizmosAreDrawnWhereTheyProject) {
    InspectorRender t;
    SceneView view = SceneView::Of(Mat4::View({0, 0, 0}, Quat::Identity()),
                                   Mat4::Perspective(60.0f, 800.0f / 700.0f, 0.1f, 100.0f), {0, 0, 800, 700});
    auto yellow = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b < 80; };
    // The windows start at the left and right edges; the middle of the picture is clear.
    const Rect middle{380, 340, 20, 20};
    EXPECT_GT(t.Frame(&view).Count(middle, yellow), 10);
    t.inspector.SetShowGizmos(false);
    EXPECT_EQ(t.Frame(&view).Count(middle, yellow), 0);
}

TEST(InspectorTest, TriggerVolumesShowAsWireShapesAndSolidCollidersDoNot) {
    InspectorRender t;
    t.mover->SetEnabled(false);
    SceneView view = SceneView::Of(Mat4::View({0, 0, 0}, Quat::Identity()),
                                   Mat4::Perspective(60.0f, 800.0f / 700.0f, 0.1f, 100.0f), {0, 0, 800, 700});
    GameObject* zone = t.Create("Zone");
    zone->GetTransform()->SetPosition({0, 0, 6});
    auto* box = zone->AddComponent<BoxCollider>();
    auto green = [](Rgba p) { return p.g > 200 && p.r < 120 && p.b < 160; };
    // The box's edges, 2 units wide at 6 units, pass through the middle band of the picture.
    const Rect band{250, 340, 300, 20};
    EXPECT_EQ(t.Frame(&view).Count(band, green), 0) << "a solid collider shows nothing";
    box->SetIsTrigger(true);
    EXPECT_GT(t.Frame(&view).Count(band, green), 10);
}

TEST(InspectorTest, TheNavigationMeshAndAnAgentsPathShowOnRequest) {
    InspectorRender t;
    t.mover->SetEnabled(false);
    SceneView view = SceneView::Of(Mat4::View({0, 0, 0}, Quat::Identity()),
                                   Mat4::Perspective(60.0f, 800.0f / 700.0f, 0.1f, 100.0f), {0, 0, 800, 700});
    // A strip of ground below the camera, and an agent walking along it away from the camera.
    GameObject* ground = t.Create("Ground");
    ground->GetTransform()->SetPosition({0, -2.5f, 8});
    ground->AddComponent<BoxCollider>()->SetSize({6, 1, 10});
    GameObject* walker = t.Create("Walker");
    walker->GetTransform()->SetPosition({0, -2, 4});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetSpeed(0.0f);
    agent->SetDestination({0, -2, 11});
    t.world.StepFrames(2);
    ASSERT_GE(agent->Path().corners.size(), 2u);
    auto yellow = [](Rgba p) { return p.r > 200 && p.g > 170 && p.b < 80; };
    auto blue = [](Rgba p) { return p.b > 150 && p.r < 140 && p.b > p.r + 40; };
    // The path runs up the middle of the lower half; the mesh's edges cover the strip.
    const Rect path{390, 80, 20, 150};
    const Rect strip{250, 60, 300, 200};
    EXPECT_EQ(t.Frame(&view).Count(path, yellow), 0) << "off until asked for";
    t.inspector.SetShowNavigation(true);
    Picture shown = t.Frame(&view);
    EXPECT_GT(shown.Count(path, yellow), 20);
    EXPECT_GT(shown.Count(strip, blue), 50);
}

TEST(InspectorTest, GizmoLinesAreCutAtTheCamera) {
    UiRender ui({200, 200});
    SceneView view = SceneView::Of(Mat4::View({0, 0, 0}, Quat::Identity()),
                                   Mat4::Perspective(90.0f, 1.0f, 0.1f, 100.0f), {0, 0, 200, 200});
    GizmoList gizmos;
    // From behind the camera to a point in front of it and below the middle.
    gizmos.Line({0, -1, -5}, {0, -1, 5}, {1, 1, 0, 1});
    gizmos.Line({-1, 1, -5}, {1, 1, -3}, {1, 1, 0, 1});
    Picture picture = ui.Draw(nullptr, [&] { gizmos.Draw(ui.overlay.DrawList(), view, 200.0f); });
    auto drawn = [](Rgba p) { return p.r > 150 && p.g > 150; };
    Vec2 end = view.Project({0, -1, 5})->pixel;
    EXPECT_TRUE(drawn(picture.At(end - Vec2{0, 20})));
    // Projected without the cut, the part behind the camera would come back above the middle.
    EXPECT_EQ(picture.Count({0, end.y + 4, 200, 200 - end.y - 4}, drawn), 0);
}

TEST(InspectorTest, HiddenInspectorDrawsNothingAndTakesNoInput) {
    InspectorRender t;
    t.input.pointer = {100, 600};
    t.Frame();
    t.Frame();
    EXPECT_TRUE(t.inspector.WantsPointer()) << "the pointer is over the scene window";
    t.inspector.SetVisible(false);
    t.input.buttons[0] = true;
    Picture picture = t.Frame();
    EXPECT_TRUE(t.inspector.Items().empty());
    EXPECT_FALSE(t.inspector.WantsPointer());
    EXPECT_EQ(
        picture.Count({0, 0, 800, 700}, [](Rgba p) { return !testing::Near(p, UiRender::kBackground, 2); }),
        0);
}

}  // namespace
}  // namespace isles
