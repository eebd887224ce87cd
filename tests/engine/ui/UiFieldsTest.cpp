#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace isles {
namespace {

// Reads every field of a JSON object into a new component of the named class, as a scene file
// would, and returns what the fields write back.
nlohmann::json RoundTrip(const std::string& className, const nlohmann::json& fields) {
    const ClassInfoBase* info = ClassRegistry::FindByName(className);
    EXPECT_NE(info, nullptr) << className << " is not registered";
    if (!info) {
        return {};
    }
    std::unique_ptr<Component> component = info->Create();
    FieldReadContext context;
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = info->FindField(name);
        if (!field) {
            ADD_FAILURE() << className << " has no editor field " << name;
            continue;
        }
        EXPECT_EQ(field->read(*component, value, context), "") << className << "." << name;
        written[name] = field->write(*component);
    }
    return written;
}

TEST(UiFieldsTest, SceneFilesCanSetEveryInterfaceClass) {
    RegisterEngineClasses();
    const std::pair<const char*, const char*> cases[] = {
        {"RectTransform",
         R"({"_anchorMin": [0, 1], "_anchorMax": [1, 1], "_pivot": [0.5, 1], "_anchoredPosition": [0, -20],
             "_sizeDelta": [-40, 120]})"},
        {"Canvas",
         R"({"_renderMode": "WorldSpace", "_sortingOrder": 3, "_scaleMode": "ConstantPixelSize",
             "_referenceResolution": [1080, 1920], "_matchWidthOrHeight": 0.5, "_scaleFactor": 2})"},
        {"CanvasGroup",
         R"({"_alpha": 0.25, "_interactable": false, "_blocksRaycasts": false, "_ignoreParentGroups": true})"},
        {"Image",
         R"({"_color": [1, 0, 0, 0.5], "_raycastTarget": false, "_sprite": "coin", "_type": "Filled",
             "_fillMethod": "Radial", "_fillAmount": 0.75})"},
        {"Text",
         R"({"_color": [0, 0, 0.5, 1], "_raycastTarget": true, "_text": "LEVEL 12", "_fontSize": 32,
             "_alignment": "MiddleCenter", "_bold": true})"},
        {"Button",
         R"({"_interactable": false,
             "_onClick": [{"object": "Canvas/WinPanel", "component": "FinishView", "method": "OnPressNext"}]})"},
        {"HorizontalLayoutGroup",
         R"({"_spacing": 6, "_padding": [1, 2, 3, 4], "_childAlignment": "LowerRight"})"},
    };
    for (const auto& [className, json] : cases) {
        SCOPED_TRACE(className);
        nlohmann::json fields = nlohmann::json::parse(json);
        EXPECT_EQ(RoundTrip(className, fields), fields);
    }
}

TEST(UiFieldsTest, UnknownEnumNameIsRejectedWithTheNamesThatExist) {
    RegisterEngineClasses();
    const ClassInfoBase* image = ClassRegistry::FindByName("Image");
    ASSERT_NE(image, nullptr);
    std::unique_ptr<Component> component = image->Create();
    FieldReadContext context;
    const FieldInfo* type = image->FindField("_type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->read(*component, "Sliced", context),
              "unknown value \"Sliced\"; expected one of Simple, Filled");
    EXPECT_THAT(type->read(*component, 1, context), ::testing::HasSubstr("expected one of Simple, Filled"));
    EXPECT_EQ(type->write(*component), "Simple") << "a rejected value leaves the field as it was";
}

}  // namespace
}  // namespace isles
