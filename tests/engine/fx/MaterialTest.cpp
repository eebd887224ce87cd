#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fx/Material.h"

namespace isles {
namespace {

using ::testing::HasSubstr;

TEST(MaterialTest, StartsFromItsShader) {
    Material standard;
    EXPECT_EQ(standard.GetShader().Name(), "Standard");
    EXPECT_EQ(standard.GetColor(), Color::White());
    EXPECT_EQ(standard.GetInt("_SrcBlend"), 1);
    EXPECT_EQ(standard.GetInt("_DstBlend"), 0);
    EXPECT_EQ(standard.GetInt("_ZWrite"), 1);
    EXPECT_EQ(standard.GetFloat("_Mode"), 0.0f);
    EXPECT_EQ(standard.RenderQueue(), -1);
    EXPECT_EQ(standard.ResolvedRenderQueue(), 2000);
    EXPECT_EQ(standard.GetTag("RenderType"), "Opaque");
    standard.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(standard.GetTag("RenderType"), "Transparent");
    standard.SetRenderQueue(3000);
    EXPECT_EQ(standard.ResolvedRenderQueue(), 3000);

    Material unlit(*Shader::Find("Unlit"));
    EXPECT_FALSE(unlit.GetShader().IsLit());
    EXPECT_FALSE(unlit.HasProperty("_SrcBlend"));
    EXPECT_EQ(Shader::Find("Toon"), nullptr);
}

TEST(MaterialTest, IntegersAndNumbersShareTheirProperty) {
    Material m;
    m.SetInt("_SrcBlend", 5);
    EXPECT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
    m.SetFloat("_Mode", 2.0f);
    EXPECT_EQ(m.GetInt("_Mode"), 2);
    EXPECT_EQ(m.GetFloat("_Unset"), 0.0f);
    m.SetVector("_Center", Vec4(Vec3(1, 2, 3), 0));
    EXPECT_EQ(m.GetVector("_Center"), Vec4(1, 2, 3, 0));
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    m.DisableKeyword("_ALPHABLEND_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
}

TEST(MaterialTest, CopyingValuesKeepsTheShader) {
    Material source(*Shader::Find("Unlit"));
    source.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    source.EnableKeyword("_EMISSION");
    source.SetOverrideTag("Queue", "Overlay");
    Material faded;
    faded.CopyPropertiesFrom(source);
    EXPECT_EQ(faded.GetShader().Name(), "Standard");
    EXPECT_EQ(faded.GetColor(), source.GetColor());
    EXPECT_TRUE(faded.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(faded.GetTag("Queue"), "Overlay");
    faded.SetColor(Color::Clear());
    EXPECT_EQ(source.GetColor(), Color(0.2f, 0.4f, 0.6f, 1)) << "the copy is a material of its own";
}

class NamedMaterials : public FieldReadContext, public MaterialSource {
public:
    std::shared_ptr<Material> FindMaterial(const std::string& name, std::string& error) override {
        if (name == "Grass") {
            return grass;
        }
        error = "no material file for '" + name + "'";
        return nullptr;
    }
    std::shared_ptr<Material> grass = std::make_shared<Material>();
};

TEST(MaterialTest, FieldHoldsADescriptionOrASharedName) {
    using Codec = FieldCodec<std::shared_ptr<Material>>;
    NamedMaterials loader;
    std::shared_ptr<Material> value;
    ASSERT_EQ(
        Codec::Read(nlohmann::json::parse(R"({"shader": "Unlit", "color": [1, 0, 0], "renderQueue": 2450,
        "floats": {"_Power": 2}, "vectors": {"_Center": [1, 2, 3, 0]}, "keywords": ["_EMISSION"],
        "tags": {"RenderType": "TransparentCutout"}})"),
                    value, loader),
        "");
    EXPECT_EQ(value->GetShader().Name(), "Unlit");
    EXPECT_EQ(value->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(value->RenderQueue(), 2450);
    EXPECT_EQ(value->GetFloat("_Power"), 2.0f);
    EXPECT_EQ(value->GetVector("_Center"), Vec4(1, 2, 3, 0));
    EXPECT_TRUE(value->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(value->GetTag("RenderType"), "TransparentCutout");

    std::shared_ptr<Material> back;
    ASSERT_EQ(Codec::Read(Codec::Write(value), back, loader), "");
    EXPECT_EQ(back->GetVector("_Center"), value->GetVector("_Center"));
    EXPECT_EQ(back->GetTag("RenderType"), "TransparentCutout");

    ASSERT_EQ(Codec::Read("Grass", value, loader), "");
    EXPECT_EQ(value, loader.grass) << "a named material is shared, not copied";
    EXPECT_EQ(Codec::Read("Sand", value, loader), "no material file for 'Sand'");

    FieldReadContext plain;
    EXPECT_THAT(Codec::Read("Grass", value, plain), HasSubstr("describe the material inline"));
    for (const char* bad : {R"({"shader": "Toon"})", R"({"colour": [1, 1, 1]})", R"({"renderQueue": -2})",
                            R"({"floats": {"_Power": "high"}})", R"({"keywords": "_EMISSION"})"}) {
        EXPECT_NE(Codec::Read(nlohmann::json::parse(bad), value, plain), "") << bad;
    }
}

}  // namespace
}  // namespace isles
