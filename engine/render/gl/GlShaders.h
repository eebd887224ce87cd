#pragma once

namespace isles::shaders {

// GLSL 3.30 core sources of the renderer's programs.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace isles::shaders
