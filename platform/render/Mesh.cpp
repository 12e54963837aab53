/*
 * Checks geometry, uploads it into GL buffers and draws it as indexed triangles. Create records
 * the attribute layout in a vertex array and works out the bounds, so Draw needs just that array
 * and the index count. Position, normal and UV are interleaved in one buffer, while the optional
 * colours have their own.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

std::unique_ptr<Mesh> Mesh::Create(const MeshData& data) {
  const auto vertexCount = data.vertices.size();
  // An index past the end would make the GPU read outside the vertex buffer.
  const bool indicesValid =
      std::all_of(data.indices.begin(), data.indices.end(), [&](std::uint32_t i) { return i < vertexCount; });
  if (data.vertices.empty() || data.indices.empty() || !indicesValid) {
    LogError("Mesh: refusing empty geometry or an index past the vertex list");
    return nullptr;
  }
  if (!data.colours.empty() && data.colours.size() != vertexCount) {
    LogError("Mesh: refusing vertex colours that do not match the vertices");
    return nullptr;
  }
  if (!GlHandle::HasCurrentContext()) {
    LogError("Mesh: no current GL context");
    return nullptr;
  }
  std::unique_ptr<Mesh> mesh(new Mesh());
  mesh->_vertexArray = GlHandle::Generate(GlHandle::Kind::VertexArray);
  mesh->_vertexBuffer = GlHandle::Generate(GlHandle::Kind::Buffer);
  mesh->_indexBuffer = GlHandle::Generate(GlHandle::Kind::Buffer);
  mesh->_indexCount = static_cast<int>(data.indices.size());

  glBindVertexArray(mesh->_vertexArray.Get());
  glBindBuffer(GL_ARRAY_BUFFER, mesh->_vertexBuffer.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound at this point; Draw does not bind
  // the index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->_indexBuffer.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // Without colours the attribute stays off and the shader reads the renderer's constant white.
  if (!data.colours.empty()) {
    mesh->_colourBuffer = GlHandle::Generate(GlHandle::Kind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->_colourBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(glm::vec4)),
                 data.colours.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    // An attribute takes the array buffer bound at the time of this call. The first three
    // therefore stay with the vertex buffer although the colour buffer is bound now.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  }
  // Unbound so that a later index buffer binding does not change this mesh.
  glBindVertexArray(0);

  // Starts from a real vertex, which the check above guarantees; starting from zero would pull the
  // origin into the bounds.
  mesh->_boundsMin = mesh->_boundsMax = data.vertices.front().position;
  for (const Vertex& v : data.vertices) {
    mesh->_boundsMin = glm::min(mesh->_boundsMin, v.position);
    mesh->_boundsMax = glm::max(mesh->_boundsMax, v.position);
  }
  return mesh;
}

// Leaves the vertex array bound, and expects the caller to have a program in use.
void Mesh::Draw() const {
  glBindVertexArray(_vertexArray.Get());
  glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
