#include "platform/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>

namespace engine {
namespace {

struct Tessellation {
  int segments;  // around the Y axis
  int rings;     // pole to pole on a sphere
};
constexpr Tessellation kFull{32, 16};
// Far and small shapes, and the light's depth map: a quarter of the corners, the same silhouette.
constexpr Tessellation kCoarse{12, 6};

// Adds triangles with the winding derived from the vertex normals, so each generator only has to list
// corners, not get their order right. Degenerate triangles (at poles and apexes) are dropped.
class MeshBuilder {
 public:
  explicit MeshBuilder(int segments = kFull.segments) : _segments(segments) {}

  std::uint32_t Add(const Vertex& v) {
    _data.vertices.push_back(v);
    return static_cast<std::uint32_t>(_data.vertices.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = _data.vertices[a];
    const auto& vb = _data.vertices[b];
    const auto& vc = _data.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-12f) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    _data.indices.insert(_data.indices.end(), {a, b, c});
  }

  void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A (rows + 1) × (cols + 1) vertex grid from `at(row, col)`, two triangles per cell.
  void Grid(int rows, int cols, const std::function<Vertex(int, int)>& at) {
    const auto first = static_cast<std::uint32_t>(_data.vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= cols; ++c) Add(at(r, c));
    const auto index = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        QuadFace(index(r, c), index(r, c + 1), index(r + 1, c + 1), index(r + 1, c));
  }

  // A flat disc at height y facing `normalY` (+1 or −1).
  void Disc(float y, float radius, float normalY) {
    const glm::vec3 normal(0.0f, normalY, 0.0f);
    const auto centre = Add({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    const auto first = static_cast<std::uint32_t>(_data.vertices.size());
    for (int c = 0; c <= _segments; ++c) {
      const float phi = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(_segments);
      const glm::vec2 ring(std::cos(phi), std::sin(phi));
      Add({{radius * ring.x, y, radius * ring.y}, normal, 0.5f + 0.5f * ring});
    }
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(_segments); ++c)
      Triangle(centre, first + c, first + c + 1);
  }

  MeshData Take() { return std::move(_data); }

 private:
  int _segments;
  MeshData _data;
};

// Point on the unit circle around Y for grid column `col`.
glm::vec2 Around(int col, int segments) {
  const float phi = glm::two_pi<float>() * static_cast<float>(col) / static_cast<float>(segments);
  return {std::cos(phi), std::sin(phi)};
}

float ColumnU(int col, int segments) {
  return 1.0f - static_cast<float>(col) / static_cast<float>(segments);
}

// One flat face given its outward normal and the direction that is "up" on it for its texture.
void CubeFace(MeshBuilder& builder, glm::vec3 normal, glm::vec3 up) {
  // The viewer looks along −normal; in the left-handed frame right = cross(up, forward).
  const glm::vec3 right = glm::cross(up, -normal);
  const glm::vec3 centre = 0.5f * normal;
  const auto corner = [&](float u, float v) {
    return builder.Add({centre + (u - 0.5f) * right + (v - 0.5f) * up, normal, {u, v}});
  };
  builder.QuadFace(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

MeshData Cube() {
  MeshBuilder builder;
  CubeFace(builder, {0, 0, -1}, {0, 1, 0});
  CubeFace(builder, {0, 0, 1}, {0, 1, 0});
  CubeFace(builder, {1, 0, 0}, {0, 1, 0});
  CubeFace(builder, {-1, 0, 0}, {0, 1, 0});
  CubeFace(builder, {0, 1, 0}, {0, 0, 1});
  CubeFace(builder, {0, -1, 0}, {0, 0, -1});
  return builder.Take();
}

// Sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it (a capsule).
MeshData StretchedSphere(float stretch, Tessellation t) {
  MeshBuilder builder(t.segments);
  const int rows = t.rings + 1;  // the extra row is the cylinder between the two halves
  builder.Grid(rows, t.segments, [&](int row, int col) {
    const bool upper = row <= t.rings / 2;
    const int ring = upper ? row : row - 1;
    const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(t.rings);
    const glm::vec2 around = Around(col, t.segments);
    const glm::vec3 normal(std::sin(theta) * around.x, std::cos(theta), std::sin(theta) * around.y);
    const glm::vec3 position = 0.5f * normal + glm::vec3(0.0f, upper ? stretch : -stretch, 0.0f);
    return Vertex{position,
                  normal,
                  {ColumnU(col, t.segments), 1.0f - static_cast<float>(row) / static_cast<float>(rows)}};
  });
  return builder.Take();
}

MeshData Cylinder(Tessellation t) {
  MeshBuilder builder(t.segments);
  builder.Grid(1, t.segments, [t](int row, int col) {
    const glm::vec2 around = Around(col, t.segments);
    const glm::vec3 normal(around.x, 0.0f, around.y);
    return Vertex{0.5f * normal + glm::vec3(0.0f, row == 0 ? 1.0f : -1.0f, 0.0f),
                  normal,
                  {ColumnU(col, t.segments), row == 0 ? 1.0f : 0.0f}};
  });
  builder.Disc(1.0f, 0.5f, 1.0f);
  builder.Disc(-1.0f, 0.5f, -1.0f);
  return builder.Take();
}

MeshData Cone(Tessellation t) {
  MeshBuilder builder(t.segments);
  builder.Grid(1, t.segments, [t](int row, int col) {
    const glm::vec2 around = Around(col, t.segments);
    // Slant normal of a cone with radius 0.5 over height 1.
    const glm::vec3 normal = glm::normalize(glm::vec3(around.x, 0.5f, around.y));
    const float radius = row == 0 ? 0.0f : 0.5f;
    return Vertex{{radius * around.x, row == 0 ? 0.5f : -0.5f, radius * around.y},
                  normal,
                  {ColumnU(col, t.segments), row == 0 ? 1.0f : 0.0f}};
  });
  builder.Disc(-0.5f, 0.5f, -1.0f);
  return builder.Take();
}

MeshData FlatSquare(glm::vec3 normal, glm::vec3 up, float size) {
  MeshBuilder builder;
  const glm::vec3 right = glm::cross(up, -normal);
  const auto corner = [&](float u, float v) {
    return builder.Add({size * ((u - 0.5f) * right + (v - 0.5f) * up), normal, {u, v}});
  };
  builder.QuadFace(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
  return builder.Take();
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape, PrimitiveDetail detail) {
  const Tessellation t = detail == PrimitiveDetail::Full ? kFull : kCoarse;
  switch (shape) {
    case PrimitiveShape::Cube:
      return Cube();
    case PrimitiveShape::Sphere:
      return StretchedSphere(0.0f, t);
    case PrimitiveShape::Capsule:
      return StretchedSphere(0.5f, t);
    case PrimitiveShape::Cylinder:
      return Cylinder(t);
    case PrimitiveShape::Cone:
      return Cone(t);
    case PrimitiveShape::Plane:
      return FlatSquare({0, 1, 0}, {0, 0, 1}, 10.0f);
    case PrimitiveShape::Quad:
      return FlatSquare({0, 0, -1}, {0, 1, 0}, 1.0f);
  }
  return {};
}

}  // namespace engine
