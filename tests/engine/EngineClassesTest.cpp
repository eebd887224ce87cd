#include <gtest/gtest.h>

#include "engine/EngineClasses.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// Sets a field the way a scene file does: by class name, field name and JSON value.
std::string SetField(Component& component, const std::string& field, const nlohmann::json& value) {
    const FieldInfo* info = component.Class().FindField(field);
    if (!info) {
        return "no field " + field;
    }
    FieldReadContext context;
    return info->read(component, value, context);
}

TEST(EngineClassesTest, SceneFilesCanNameTheClassesAndSetTheirFields) {
    RegisterEngineClasses();
    for (const char* name : {"Animator", "ParticleSystem", "MeshFilter", "MeshRenderer", "SpriteRenderer",
                             "HighlightEffect", "Light", "Camera", "VirtualCamera", "CameraBrain"}) {
        const ClassInfoBase* info = ClassRegistry::FindByName(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsBuiltin()) << name;
        EXPECT_NE(info->Create(), nullptr) << name;
    }
    EXPECT_EQ(ClassRegistry::FindByName("Renderer")->Create(), nullptr) << "the base is abstract";

    TestWorld t;
    GameObject* object = t.Create("Thing");
    auto* vcam = object->AddComponent<VirtualCamera>();
    EXPECT_EQ(SetField(*vcam, "_bodySpace", "World"), "");
    EXPECT_EQ(vcam->BodySpace(), VirtualCameraBodySpace::World);
    EXPECT_EQ(SetField(*vcam, "_bodySpace", "Screen"),
              "unknown value \"Screen\"; expected one of Target, World");
    EXPECT_EQ(SetField(*vcam, "_damping", {4, 4, 4}), "");
    EXPECT_EQ(vcam->Damping(), Vec3(4, 4, 4));

    auto* brain = object->AddComponent<CameraBrain>();
    EXPECT_EQ(SetField(*brain, "_blendStyle", "EaseOut"), "");
    EXPECT_EQ(brain->BlendStyle(), CameraBlendStyle::EaseOut);

    auto* filter = object->AddComponent<MeshFilter>();
    EXPECT_EQ(SetField(*filter, "_mesh", "capsule"), "");
    EXPECT_EQ(filter->GetMesh()->Name(), "capsule");

    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(SetField(*renderer, "_materials", nlohmann::json::parse(R"([{"color": [0, 1, 0]}])")), "");
    EXPECT_EQ(renderer->SharedMaterial()->GetColor(), Color(0, 1, 0, 1));

    auto* particles = object->AddComponent<ParticleSystem>();
    EXPECT_EQ(SetField(*particles, "_settings", nlohmann::json::parse(R"({"rateOverTime": 0, "bursts": [
        {"time": 0, "count": 3}]})")),
              "");
    EXPECT_EQ(particles->Settings().bursts.size(), 1u);
}

}  // namespace
}  // namespace isles
