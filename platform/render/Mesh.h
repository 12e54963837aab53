#pragma once

#include "platform/render/GlHandle.h"
#include "platform/render/MeshData.h"

#include <memory>

namespace engine {

// Geometry uploaded to GL (vertex array, vertex and index buffers). Needs a current GL context.
class Mesh {
 public:
  // Null with a log line when the data is empty or has an index past the vertices.
  static std::unique_ptr<Mesh> Create(const MeshData& data);

  // Issues the draw call with whatever program is bound; used by the renderer.
  void Draw() const;

  int IndexCount() const { return _indexCount; }
  glm::vec3 BoundsMin() const { return _boundsMin; }
  glm::vec3 BoundsMax() const { return _boundsMax; }

 private:
  Mesh() = default;

  GlHandle _vertexArray;
  GlHandle _vertexBuffer;
  GlHandle _indexBuffer;
  GlHandle _colourBuffer;
  int _indexCount = 0;
  glm::vec3 _boundsMin{0.0f};
  glm::vec3 _boundsMax{0.0f};
};

}  // namespace engine
