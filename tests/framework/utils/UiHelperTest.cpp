#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/utils/UiHelper.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using testing::TestWorld;
using testing::UiWorld;

TEST(UiHelperTest, IsOnUiAnswersAtThePointerTheEventSystemWasGiven) {
    UiWorld t;
    t.Element("Switch")->GetGameObject()->AddComponent<Image>();
    t.events->ProcessPointer({20, 20}, false, true);
    EXPECT_FALSE(UiHelper::IsOnUi());
    t.events->ProcessPointer({360, 640}, false, true);
    EXPECT_TRUE(UiHelper::IsOnUi());
    EXPECT_FALSE(UiHelper::IsOnUi({20, 20}));
}

TEST(UiHelperTest, RaycastMouseRefillsOneSharedList) {
    UiWorld t;
    t.Element("Switch")->GetGameObject()->AddComponent<Image>();
    std::vector<UiRaycastHit>& over = UiHelper::RaycastMouse({360, 640});
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over.front().gameObject->Name(), "Switch");
    std::vector<UiRaycastHit>& beside = UiHelper::RaycastMouse({20, 20});
    EXPECT_EQ(&beside, &over);
    EXPECT_TRUE(beside.empty());
}

TEST(UiHelperTest, WorldWithoutAnEventSystemHasNoInterfaceUnderThePointer) {
    UiWorld withInterface;
    withInterface.Element("Switch")->GetGameObject()->AddComponent<Image>();
    UiHelper::RaycastMouse({360, 640});
    TestWorld plain;
    EXPECT_FALSE(UiHelper::IsOnUi());
    EXPECT_TRUE(UiHelper::RaycastMouse().empty()) << "the list of the earlier call is not left behind";
}

}  // namespace
}  // namespace isles
