#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using testing::UiWorld;

TEST(CanvasGroupTest, AlphaMultipliesDownTheHierarchy) {
    UiWorld t;
    RectTransform* panel = t.Element("Panel");
    RectTransform* row = t.Element("Row", {}, panel);
    RectTransform* icon = t.Element("Icon", {}, row);
    auto* panelGroup = panel->GetGameObject()->AddComponent<CanvasGroup>();
    auto* rowGroup = row->GetGameObject()->AddComponent<CanvasGroup>();
    auto* image = icon->GetGameObject()->AddComponent<Image>();
    panelGroup->SetAlpha(0.5f);
    rowGroup->SetAlpha(0.5f);
    image->SetColor({1, 1, 1, 0.8f});
    EXPECT_FLOAT_EQ(image->ShownColor().a, 0.2f);

    rowGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->ShownColor().a, 0.4f);

    rowGroup->SetIgnoreParentGroups(false);
    rowGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->ShownColor().a, 0.4f) << "a disabled group has no effect";

    panelGroup->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(image->ShownColor().a, 0.0f) << "alpha is limited to 0..1";
    // Fully transparent is not hidden: the element stays active.
    EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace isles
