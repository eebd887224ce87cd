#include "engine/render/gl/GlShaders.h"

namespace isles::shaders {

// The same programs compile as desktop GLSL 3.30 and as GLSL ES 3.00 (WebGL 2), which wants the
// precision of floats, integers and samplers stated.
#ifdef __EMSCRIPTEN__
#define ISLES_GLSL_VERSION \
    "#version 300 es\n"    \
    "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
#else
#define ISLES_GLSL_VERSION "#version 330 core\n"
#endif

// Per-vertex position, normal, colour; per-instance model matrix (4 columns) and colour.
#define ISLES_INSTANCED_INPUTS                  \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec4 aColor;\n"    \
    "layout(location = 3) in vec4 aModel0;\n"   \
    "layout(location = 4) in vec4 aModel1;\n"   \
    "layout(location = 5) in vec4 aModel2;\n"   \
    "layout(location = 6) in vec4 aModel3;\n"   \
    "layout(location = 7) in vec4 aTint;\n"

const char* const kLitVertex = ISLES_GLSL_VERSION ISLES_INSTANCED_INPUTS R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(model) * aNormal);
    vColor = aColor * aTint;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = ISLES_GLSL_VERSION R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightSpace;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uHorizon;
uniform vec3 uCamera;
uniform vec2 uFog;
uniform int uLit;
uniform int uShadows;
uniform sampler2D uShadowMap;
out vec4 outColor;

float ShadowFactor(vec3 normal) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(normal, -uSunDirection)), 0.0008);
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            float depth = texture(uShadowMap, p.xy + vec2(x, y) * texel).r;
            lit += p.z - bias > depth ? 0.0 : 1.0;
        }
    }
    return lit / 9.0;
}

void main() {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 color = vColor.rgb;
    if (uLit != 0) {
        float diffuse = max(dot(normal, -uSunDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        color = vColor.rgb * (ambient + uSunColor * diffuse * ShadowFactor(normal));
    }
    float distance = length(vWorld - uCamera);
    float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(color, uHorizon, fog), vColor.a);
}
)";

const char* const kShadowVertex = ISLES_GLSL_VERSION ISLES_INSTANCED_INPUTS R"(
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = ISLES_GLSL_VERSION R"(
void main() {}
)";

const char* const kOutlineVertex = ISLES_GLSL_VERSION ISLES_INSTANCED_INPUTS R"(
uniform mat4 uViewProjection;
uniform float uWidth;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(model) * aNormal);
    vColor = aTint;
    gl_Position = uViewProjection * vec4(world.xyz + normal * uWidth, 1.0);
}
)";

const char* const kOutlineFragment = ISLES_GLSL_VERSION R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

const char* const kSkyVertex = ISLES_GLSL_VERSION R"(
out vec2 vClip;
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vClip = corners[gl_VertexID];
    gl_Position = vec4(vClip, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = ISLES_GLSL_VERSION R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float t = clamp(direction.y * 1.6, 0.0, 1.0);
    outColor = vec4(mix(uHorizon, uSkyTop, sqrt(t)), 1.0);
}
)";

const char* const kBillboardVertex = ISLES_GLSL_VERSION R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(aCenterSize.xyz, 1.0);
    eye.xy += aCorner * aCenterSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProjection * eye;
}
)";

const char* const kBillboardFragment = ISLES_GLSL_VERSION R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float r = length(vCorner) * 2.0;
    if (r > 1.0) discard;
    outColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

const char* const kOverlayVertex = ISLES_GLSL_VERSION R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uDisplaySize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 clip = aPosition / uDisplaySize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = ISLES_GLSL_VERSION R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

#undef ISLES_INSTANCED_INPUTS

}  // namespace isles::shaders
