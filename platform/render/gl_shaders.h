#pragma once
// GLSL sources of the renderer (internal to platform/render).

namespace sj::shaders {

extern const char* const kCommon;       // fog, shadow lookup, linear depth
extern const char* const kSceneVert;    // meshes: instanced, or one rig with bone matrices
extern const char* const kSceneFrag;    // lit / unlit
extern const char* const kDepthFrag;    // shadow map
extern const char* const kFullscreenVert;
extern const char* const kSkyFrag;
extern const char* const kWaterVert;
extern const char* const kWaterFrag;
extern const char* const kParticleVert;
extern const char* const kParticleFrag;
extern const char* const kUiVert;
extern const char* const kUiFrag;
extern const char* const kBlurFrag;
extern const char* const kCompositeFrag;

}  // namespace sj::shaders
