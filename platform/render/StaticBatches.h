#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"
#include "platform/render/PrimitiveMeshes.h"

namespace engine {

class Camera;
class MeshRenderer;
class Renderer;

// The static renderers of a world merged into a few meshes: one per look (shading, surface pattern,
// highlight, layer) and square of the ground, their colours carried per vertex, so that hundreds of walls,
// posts and boards cost a handful of draw calls and are still culled by neighbourhood. Part of the render
// system; needs a current GL context to build.
class StaticBatches {
 public:
  // Whether the render system draws `renderer` through the batches: static, one opaque material, no
  // texture.
  static bool Batchable(const MeshRenderer& renderer);

  // Rebuilds the merged meshes when the batchable renderers among `shown` are not the ones of the last
  // build (some were shown, hidden, destroyed or changed their material's kind).
  void Update(const std::vector<MeshRenderer*>& shown);
  // Queues the merged meshes that `camera` draws with the renderer.
  void Submit(Renderer& renderer, const Camera& camera) const;

  int BatchCount() const { return static_cast<int>(_batches.size()); }
  int MemberCount() const { return static_cast<int>(_members.size()); }

 private:
  struct Batch {
    std::unique_ptr<Mesh> mesh;
    Material material;
    int layer = 0;
  };

  bool SameMembers(const std::vector<MeshRenderer*>& shown) const;
  void Rebuild(const std::vector<MeshRenderer*>& shown);
  const MeshData& Shape(PrimitiveShape shape);

  std::vector<Ref<MeshRenderer>> _members;
  std::vector<Batch> _batches;
  std::array<std::unique_ptr<MeshData>, kPrimitiveShapeCount> _shapes{};
};

}  // namespace engine
