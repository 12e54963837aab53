#pragma once

#include <array>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMeshes.h"

// Names content files use for the renderer's enums ("shape": "Sphere", "blend": "Fade"). Include this
// header wherever one of these enums is a designer field, so every reader of content sees the same names.
namespace engine {

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, kPrimitiveShapeCount> kNames = {
      "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
};

template <>
struct EnumNames<Shading> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Lit", "Unlit"};
};

template <>
struct EnumNames<BlendMode> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Opaque", "Fade"};
};

template <>
struct EnumNames<SurfacePattern> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, kSurfacePatternCount> kNames = {"None",  "Tiles",  "Planks",
                                                                                "Grass", "Panels", "Speckle"};
};

}  // namespace engine
