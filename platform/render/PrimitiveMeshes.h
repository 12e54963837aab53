#pragma once

#include "platform/render/MeshData.h"

namespace engine {

// The built-in shapes, centred on the origin with Y up.
enum class PrimitiveShape {
  Cube,      // 1 × 1 × 1
  Sphere,    // diameter 1
  Capsule,   // radius 0.5, total height 2 along Y
  Cylinder,  // radius 0.5, height 2 along Y
  Cone,      // base radius 0.5 at y = −0.5, apex at y = +0.5
  Plane,     // 10 × 10 on XZ, facing +Y
  Quad,      // 1 × 1 on XY, facing −Z (towards a camera that looks along +Z)
};
inline constexpr int kPrimitiveShapeCount = 7;

// Full detail for what is seen close up; coarse (a quarter of the corners) for far, small shapes and the
// light's depth map. Cubes, planes and quads are the same in both.
enum class PrimitiveDetail { Full, Coarse };

MeshData BuildPrimitiveMesh(PrimitiveShape shape, PrimitiveDetail detail = PrimitiveDetail::Full);

}  // namespace engine
