#include <gtest/gtest.h>

#include "engine/fx/Material.h"
#include "framework/utils/MaterialExtensionMethods.h"
#include "framework/utils/ShaderExtensionMethods.h"

namespace isles {
namespace {

using BlendMode = ShaderExtensionMethods::BlendMode;

struct ModeRow {
    BlendMode mode;
    float modeValue;
    int srcBlend;
    int dstBlend;
    int zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    int renderQueue;
};

const ModeRow kTable[] = {
    {BlendMode::Opaque, 0, 1, 0, 1, false, false, false, -1},
    {BlendMode::Cutout, 1, 1, 0, 1, true, false, false, 2450},
    {BlendMode::Fade, 2, 5, 10, 0, false, true, false, 3000},
    {BlendMode::Transparent, 3, 1, 10, 0, false, false, true, 3000},
};

void ExpectRow(const Material& m, const ModeRow& row, const char* from) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(static_cast<int>(row.mode)) + " after " + from);
    EXPECT_EQ(m.GetFloat("_Mode"), row.modeValue);
    EXPECT_EQ(m.GetInt("_SrcBlend"), row.srcBlend);
    EXPECT_EQ(m.GetInt("_DstBlend"), row.dstBlend);
    EXPECT_EQ(m.GetInt("_ZWrite"), row.zWrite);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), row.alphaTest);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), row.alphaBlend);
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), row.alphaPremultiply);
    EXPECT_EQ(m.RenderQueue(), row.renderQueue);
}

TEST(ShaderExtensionMethodsTest, ChangeRenderModeSetsEveryValueOfItsRowFromAnyMode) {
    for (const ModeRow& before : kTable) {
        for (const ModeRow& row : kTable) {
            Material material;
            ShaderExtensionMethods::ChangeRenderMode(material, before.mode);
            ShaderExtensionMethods::ChangeRenderMode(material, row.mode);
            ExpectRow(material, row, std::to_string(static_cast<int>(before.mode)).c_str());
        }
    }
}

TEST(ShaderExtensionMethodsTest, UnknownModeChangesNothing) {
    Material material;
    ShaderExtensionMethods::ChangeRenderMode(material, BlendMode::Fade);
    ShaderExtensionMethods::ChangeRenderMode(material, static_cast<BlendMode>(7));
    ExpectRow(material, kTable[2], "an unknown mode");
}

TEST(MaterialExtensionMethodsTest, SetAlphaKeepsTheColourAndHasOnlyALowerLimit) {
    Material material;
    material.SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    MaterialExtensionMethods::SetAlpha(material, 2.5f);
    EXPECT_EQ(material.GetColor(), Color(0.1f, 0.2f, 0.3f, 2.5f));
    MaterialExtensionMethods::SetAlpha(material, -0.5f);
    EXPECT_EQ(material.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.0f));
}

}  // namespace
}  // namespace isles
