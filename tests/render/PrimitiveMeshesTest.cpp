#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

struct ShapeCase {
  PrimitiveShape shape;
  const char* name;
  glm::vec3 min;
  glm::vec3 max;
};

// Bounds give the documented sizes; every triangle winds so that its cross product points out of the
// surface (along its vertex normals), which is what culling and lighting rely on.
TEST(PrimitiveMeshesTest, ShapesHaveTheirSizesAndOutwardWinding) {
  const std::vector<ShapeCase> cases = {
      {PrimitiveShape::Cube, "cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveShape::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveShape::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveShape::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveShape::Cone, "cone", glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveShape::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {PrimitiveShape::Quad, "quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = BuildPrimitiveMesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_LT(glm::distance(lo, c.min), 1e-4f);
    EXPECT_LT(glm::distance(hi, c.max), 1e-4f);
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vertex& a = mesh.vertices[mesh.indices[i]];
      const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const Vertex& d = mesh.vertices[mesh.indices[i + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
      // Outward from the centre for closed shapes; flat shapes have no inside, so use the normal.
      const bool flat = c.shape == PrimitiveShape::Plane || c.shape == PrimitiveShape::Quad;
      const glm::vec3 out = flat ? a.normal : centroid;
      if (glm::dot(face, out) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

TEST(PrimitiveMeshesTest, FlatShapesFaceTheirDocumentedSides) {
  EXPECT_EQ(BuildPrimitiveMesh(PrimitiveShape::Plane).vertices.front().normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(BuildPrimitiveMesh(PrimitiveShape::Quad).vertices.front().normal, glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine
