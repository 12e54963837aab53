#pragma once

// GLSL ES 300 sources of the renderer's programs. Texture lookups use v' = 1 − v because textures are
// uploaded top row first while UVs count from the bottom.
namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace engine::shaders
