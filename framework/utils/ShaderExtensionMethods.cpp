#include "framework/utils/ShaderExtensionMethods.h"

#include "engine/fx/Material.h"

namespace isles {

namespace {

// The engine's blend factor codes.
constexpr int kBlendZero = 0;
constexpr int kBlendOne = 1;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;

struct ModeSettings {
    float mode;
    int srcBlend;
    int dstBlend;
    int zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    int renderQueue;
};

void Apply(Material& material, const ModeSettings& s) {
    material.SetFloat("_Mode", s.mode);
    material.SetInt("_SrcBlend", s.srcBlend);
    material.SetInt("_DstBlend", s.dstBlend);
    material.SetInt("_ZWrite", s.zWrite);
    auto keyword = [&](const char* name, bool on) {
        if (on) {
            material.EnableKeyword(name);
        } else {
            material.DisableKeyword(name);
        }
    };
    keyword("_ALPHATEST_ON", s.alphaTest);
    keyword("_ALPHABLEND_ON", s.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", s.alphaPremultiply);
    material.SetRenderQueue(s.renderQueue);
}

}  // namespace

void ShaderExtensionMethods::ChangeRenderMode(Material& material, BlendMode blendMode) {
    switch (blendMode) {
        case BlendMode::Opaque:
            Apply(material, {0.0f, kBlendOne, kBlendZero, 1, false, false, false, -1});
            break;
        case BlendMode::Cutout:
            Apply(material, {1.0f, kBlendOne, kBlendZero, 1, true, false, false, 2450});
            break;
        case BlendMode::Fade:
            Apply(material, {2.0f, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0, false, true, false, 3000});
            break;
        case BlendMode::Transparent:
            Apply(material, {3.0f, kBlendOne, kBlendOneMinusSrcAlpha, 0, false, false, true, 3000});
            break;
    }
}

}  // namespace isles
