/*
 * Merges static single-material renderers into world-space meshes and rebuilds them when the set
 * changes. Update compares the batchable renderers with _members; on a difference Rebuild groups
 * them by KeyOf, copies their shapes in with Append and uploads one mesh per group, which Submit
 * queues. Position and colour are baked in at build time, so a change to them alone does not show
 * until the next rebuild.
 */
#include "platform/render/StaticBatches.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Merged meshes are cut into squares of the ground this wide (metres), so culling still drops what is
// behind the camera or far to the side.
constexpr float kCellSize = 24.0f;

// Renderers that look alike and stand in one square share a merged mesh.
using BatchKey = std::tuple<int, int, int, int, float, float, float, bool, int>;

// floor keeps negative squares apart: x = -1 falls in square -1 and x = 1 in square 0, where a
// plain cast would put both in 0. Colour is absent because it travels per vertex; other material
// fields left out of the key take the first renderer's value for the whole group.
BatchKey KeyOf(const Material& m, int layer, const glm::vec3& position) {
  return {static_cast<int>(std::floor(position.x / kCellSize)),
          static_cast<int>(std::floor(position.z / kCellSize)),
          static_cast<int>(m.shading),
          static_cast<int>(m.pattern),
          m.patternScale,
          m.specular,
          m.shininess,
          m.doubleSided,
          layer};
}

void Append(MeshData& into, const MeshData& shape, const glm::mat4& model, const glm::vec4& colour) {
  // Indices are shifted by the vertices already there: after 24 vertices, index 5 becomes 29.
  const auto first = static_cast<std::uint32_t>(into.vertices.size());
  // The inverse transpose keeps normals perpendicular to their faces under uneven scale, but
  // changes their length.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const Vertex& v : shape.vertices) {
    const glm::vec3 normal = normalMatrix * v.normal;
    const float length = glm::length(normal);
    into.vertices.push_back(
        {glm::vec3(model * glm::vec4(v.position, 1.0f)), length > 0.0f ? normal / length : v.normal, v.uv});
    into.colours.push_back(colour);
  }
  for (const std::uint32_t index : shape.indices) into.indices.push_back(first + index);
}

}  // namespace

bool StaticBatches::Batchable(const MeshRenderer& renderer) {
  if (!renderer.isStatic || renderer.Materials().size() != 1) return false;
  const RenderMaterial& material = renderer.Materials().front();
  return material.blend == BlendMode::Opaque && material.texture.empty() && !material.LoadedTexture();
}

// Order counts: the same renderers in another order cause a rebuild. The closing size check
// catches members missing from the end.
bool StaticBatches::SameMembers(const std::vector<MeshRenderer*>& shown) const {
  std::size_t next = 0;
  for (const MeshRenderer* renderer : shown) {
    if (!Batchable(*renderer)) continue;
    if (next >= _members.size() || _members[next].Get() != renderer) return false;
    ++next;
  }
  return next == _members.size();
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& shown) {
  if (!SameMembers(shown)) Rebuild(shown);
}

// Built on first use and kept across rebuilds.
const MeshData& StaticBatches::Shape(PrimitiveShape shape) {
  auto& slot = _shapes[static_cast<std::size_t>(shape)];
  if (!slot) slot = std::make_unique<MeshData>(BuildPrimitiveMesh(shape));
  return *slot;
}

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& shown) {
  _members.clear();
  _batches.clear();
  struct Pending {
    MeshData data;
    Material material;
    int layer;
  };
  std::map<BatchKey, Pending> pending;
  for (MeshRenderer* renderer : shown) {
    if (!Batchable(*renderer)) continue;
    _members.emplace_back(renderer);
    const Material material = renderer->Materials().front().ToMaterial();
    const glm::mat4 model = renderer->WorldMatrix();
    const int layer = renderer->GetGameObject().Layer();
    Pending& batch = pending[KeyOf(material, layer, glm::vec3(model[3]))];
    // The first renderer lends its material to the group. The colour becomes white because the
    // mesh shader multiplies it with the vertex colours.
    if (batch.data.vertices.empty()) {
      batch.material = material;
      batch.material.colour = glm::vec4(1.0f);
      batch.layer = layer;
    }
    Append(batch.data, Shape(renderer->Shape()), model, material.colour);
  }
  for (auto& [key, batch] : pending) {
    std::unique_ptr<Mesh> mesh = Mesh::Create(batch.data);
    if (!mesh) {
      // The renderers stay members, so they are not drawn one by one either: say so rather than flicker.
      LogError("StaticBatches: a merged mesh could not be made; its static renderers are not drawn");
      continue;
    }
    _batches.push_back({std::move(mesh), batch.material, batch.layer});
  }
}

void StaticBatches::Submit(Renderer& renderer, const Camera& camera) const {
  // The vertices are already in world space, hence the identity matrix.
  for (const Batch& batch : _batches)
    if (camera.Draws(batch.layer)) renderer.Submit(*batch.mesh, batch.material, glm::mat4(1.0f));
}

}  // namespace engine
