/*
 * Checks that a Material starts from its shader's values, that its properties, keywords and tags
 * can be set, overridden and copied, and that FieldCodec reads and writes it as JSON. The first
 * cases call Material directly. The codec cases go through Codec::Read, which fills a shared
 * pointer and returns an empty string on success or the text of the fault. Its context argument
 * decides whether a material may be given by name, and no state passes from one case to the next.
 */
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
    // -1 means the material sets no queue of its own, so the resolved queue falls back to the
    // shader's 2000 until 3000 is set below.
    EXPECT_EQ(standard.RenderQueue(), -1);
    EXPECT_EQ(standard.ResolvedRenderQueue(), 2000);
    EXPECT_EQ(standard.GetTag("RenderType"), "Opaque");
    // The override is looked up before the shader's own tag, which stays "Opaque" underneath.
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
    // Reading a property that was never set gives zero rather than an error.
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
    // The target uses Standard and the source Unlit, so a copy that also took the shader would
    // show up in the name check.
    Material faded;
    faded.CopyPropertiesFrom(source);
    EXPECT_EQ(faded.GetShader().Name(), "Standard");
    EXPECT_EQ(faded.GetColor(), source.GetColor());
    EXPECT_TRUE(faded.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(faded.GetTag("Queue"), "Overlay");
    faded.SetColor(Color::Clear());
    EXPECT_EQ(source.GetColor(), Color(0.2f, 0.4f, 0.6f, 1)) << "the copy is a material of its own";
}

// Acts as both read context and material source, which is what lets the codec turn a bare name
// into a material. The plain FieldReadContext used later fails on the same "Grass".
class NamedMaterials : public FieldReadContext, public MaterialSource {
public:
    Result<std::shared_ptr<Material>> FindMaterial(const std::string& name) override {
        if (name == "Grass") {
            return grass;
        }
        // With the first two fields empty, Codec::Read returns this message with nothing in front
        // of it.
        return Problem{"", "", "no material file for '" + name + "'"};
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
    // The JSON gives three colour components, and alpha is filled in as 1.
    EXPECT_EQ(value->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(value->RenderQueue(), 2450);
    EXPECT_EQ(value->GetFloat("_Power"), 2.0f);
    EXPECT_EQ(value->GetVector("_Center"), Vec4(1, 2, 3, 0));
    EXPECT_TRUE(value->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(value->GetTag("RenderType"), "TransparentCutout");

    std::shared_ptr<Material> back;
    // Write's output must be readable by Read, so a new field needs support on both sides to
    // survive the round trip.
    ASSERT_EQ(Codec::Read(Codec::Write(value), back, loader), "");
    EXPECT_EQ(back->GetVector("_Center"), value->GetVector("_Center"));
    EXPECT_EQ(back->GetTag("RenderType"), "TransparentCutout");

    ASSERT_EQ(Codec::Read("Grass", value, loader), "");
    EXPECT_EQ(value, loader.grass) << "a named material is shared, not copied";
    EXPECT_EQ(Codec::Read("Sand", value, loader), "no material file for 'Sand'");

    FieldReadContext plain;
    EXPECT_THAT(Codec::Read("Grass", value, plain), HasSubstr("describe the material inline"));
}

// A broken description names the key of its first fault, in the path notation that continues
// the field's own path.
TEST(MaterialTest, ABrokenDescriptionNamesWhereItIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"([1])", "expected an object describing the material"},
        {R"({"shader": "Toon"})", R"(.shader: expected "Standard" or "Unlit")"},
        {R"({"colour": [1, 1, 1]})", ".colour: unknown key"},
        {R"({"renderQueue": -2})", ".renderQueue: expected -1 (the shader's own) or a queue number"},
        {R"({"floats": {"_Power": "high"}})", ".floats._Power: expected a number"},
        {R"({"tags": {"Render Type": 1}})", R"(.tags["Render Type"]: expected a string)"},
        {R"({"keywords": "_EMISSION"})", ".keywords: expected a list of keywords"},
        {R"({"keywords": ["_EMISSION", 3]})", ".keywords[1]: expected the name of a keyword"},
    };
    FieldReadContext plain;
    for (const Case& c : cases) {
        std::shared_ptr<Material> value;
        // No case is a bare name, so a context without materials is enough.
        EXPECT_EQ(FieldCodec<std::shared_ptr<Material>>::Read(nlohmann::json::parse(c.json), value, plain),
                  c.error)
            << c.json;
        // A failed read must not hand back a half-filled material, even when the fault lies deep
        // inside, as in the second keyword of a list.
        EXPECT_EQ(value, nullptr) << c.json;
    }
}

}  // namespace
}  // namespace isles
