/*
 * Queues meshes, billboards and screen quads during a frame and turns them into OpenGL calls in a
 * fixed order. The queues live in one State object: Submit culls each mesh against the current
 * frustum, picks its level of detail and files it as opaque or faded, while DrawBillboards and
 * DrawQuad append to their own lists. EndScene renders the shadow map, opaque meshes, faded meshes
 * and billboards and empties those lists, and DrawQuads does the same for the quads. Culling and
 * sort depth are fixed at submission, so camera and shadow settings must be set first.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Locations are looked up by name once, when State is built, so that setting a uniform per draw
// costs no string lookup. They belong to the program passed in and mean nothing for another one.
struct MeshUniforms {
  int model, normalMatrix, viewProjection, uvRect, colour, lit, textured, texture;
  int lightDirection, lightColour, ambient, cameraPosition, specular, shininess, pattern, patternScale;
  int lightViewProjection, shadows, shadowMap, shadowStrength;

  explicit MeshUniforms(const ShaderProgram& p)
      : model(p.Uniform("u_model")),
        normalMatrix(p.Uniform("u_normalMatrix")),
        viewProjection(p.Uniform("u_viewProjection")),
        uvRect(p.Uniform("u_uvRect")),
        colour(p.Uniform("u_colour")),
        lit(p.Uniform("u_lit")),
        textured(p.Uniform("u_textured")),
        texture(p.Uniform("u_texture")),
        lightDirection(p.Uniform("u_lightDirection")),
        lightColour(p.Uniform("u_lightColour")),
        ambient(p.Uniform("u_ambient")),
        cameraPosition(p.Uniform("u_cameraPosition")),
        specular(p.Uniform("u_specular")),
        shininess(p.Uniform("u_shininess")),
        pattern(p.Uniform("u_pattern")),
        patternScale(p.Uniform("u_patternScale")),
        lightViewProjection(p.Uniform("u_lightViewProjection")),
        shadows(p.Uniform("u_shadows")),
        shadowMap(p.Uniform("u_shadowMap")),
        shadowStrength(p.Uniform("u_shadowStrength")) {}
};

struct QuadUniforms {
  int transform, uvRect, colour, textured, texture, fillMode, fillAmount;

  explicit QuadUniforms(const ShaderProgram& p)
      : transform(p.Uniform("u_transform")),
        uvRect(p.Uniform("u_uvRect")),
        colour(p.Uniform("u_colour")),
        textured(p.Uniform("u_textured")),
        texture(p.Uniform("u_texture")),
        fillMode(p.Uniform("u_fillMode")),
        fillAmount(p.Uniform("u_fillAmount")) {}
};

struct BillboardUniforms {
  int viewProjection, cameraRight, cameraUp, textured, texture;

  explicit BillboardUniforms(const ShaderProgram& p)
      : viewProjection(p.Uniform("u_viewProjection")),
        cameraRight(p.Uniform("u_cameraRight")),
        cameraUp(p.Uniform("u_cameraUp")),
        textured(p.Uniform("u_textured")),
        texture(p.Uniform("u_texture")) {}
};

struct MeshDraw {
  const Mesh* mesh;
  const Mesh* shadowMesh;  // the same shape, coarser when it is a built-in one
  // Held by value, so the caller may change or drop its material after Submit.
  Material material;
  glm::mat4 model;
  // Camera depth of the model's origin, used only as the sort key in EndScene.
  float depth;
  glm::vec3 centre;  // bounding sphere in the world
  float radius;
  bool visible;  // inside the camera's view; the others are only drawn into the shadow map
};

// The vertex layout CreateBuffers describes to OpenGL through offsetof. Centre, size and colour
// repeat in all six vertices of a billboard, and only the corner differs.
struct BillboardVertex {
  glm::vec3 centre;
  glm::vec2 corner;
  float size;
  glm::vec4 colour;
};

// A range of billboardVertices drawn with one texture. The range is kept as indices because the
// vector may reallocate while later batches are added.
struct BillboardBatch {
  std::size_t first;
  std::size_t count;
  std::shared_ptr<const Texture> texture;
};

// The raw camera inputs are kept so that BeginFrame can rebuild the view when the window's size
// has changed, without a new SetCamera call.
struct CameraSettings {
  glm::mat4 world{1.0f};
  float fov = 60.0f;
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
};

struct LightSettings {
  glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));
  glm::vec3 colour{1.0f};
  glm::vec3 ambient{0.25f};
  bool shadows = false;
  float shadowDistance = 30.0f;
  float shadowStrength = 0.7f;
};

constexpr int kShadowMapSize = 1024;
// Built-in shapes whose bounding sphere's radius covers fewer pixels than this use the coarse mesh.
constexpr float kCoarseBelowPixels = 40.0f;

// The six planes of a view-projection matrix's frustum, each (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm stores columns, so transposing makes t[0] to t[3] the rows of the matrix. A point is
  // inside when -w <= x <= w, and likewise for y and z, which gives the planes w + x >= 0, w - x
  // >= 0 and so on.
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // With unit normals, a plane's dot product is a distance in world units that can be compared
  // with a sphere's radius.
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

// Each plane can only prove the sphere outside, so one near a corner of the frustum may pass
// without being in view and is then drawn for nothing. A centre 2 units behind a plane is rejected
// at radius 1.5 (-2 < -1.5) but kept at radius 2.5.
bool SphereInside(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
  for (const glm::vec4& plane : planes)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

// Ordered for a triangle strip: the first three corners make one triangle and the last three the
// other.
constexpr std::array<glm::vec2, 4> kUnitCorners = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
// Two triangles of a billboard, as corners of the unit square.
constexpr std::array<glm::vec2, 6> kBillboardCorners = {{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}};

// The matching program must be in use, since glUniform1i writes to the current one. Without a
// texture the old binding stays, and the flag of 0 tells the shader to go without it.
void BindTexture(const Texture* texture, int texturedUniform) {
  glUniform1i(texturedUniform, texture ? 1 : 0);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->Id());
  }
}

int FillModeCode(ImageFill fill) {
  switch (fill) {
    case ImageFill::None:
      return 0;
    case ImageFill::Horizontal:
      return 1;
    case ImageFill::Vertical:
      return 2;
    case ImageFill::Radial360:
      return 3;
  }
  // Reached only by a value outside the enumerators, which then counts as no fill.
  return 0;
}

}  // namespace

struct Renderer::State {
  // The uniform structs read their locations from the programs already moved into this object.
  // That depends on the programs being declared before them, because members are initialised in
  // declaration order.
  State(Window& w, ShaderProgram mesh, ShaderProgram quad, ShaderProgram billboard)
      : window(&w),
        meshProgram(std::move(mesh)),
        quadProgram(std::move(quad)),
        billboardProgram(std::move(billboard)),
        meshUniforms(meshProgram),
        quadUniforms(quadProgram),
        billboardUniforms(billboardProgram) {}

  // Not owned; the destructor still uses it.
  Window* window;
  ShaderProgram meshProgram;
  ShaderProgram quadProgram;
  ShaderProgram billboardProgram;
  MeshUniforms meshUniforms;
  QuadUniforms quadUniforms;
  BillboardUniforms billboardUniforms;
  std::array<std::unique_ptr<Mesh>, kPrimitiveShapeCount> primitives;
  std::array<std::unique_ptr<Mesh>, kPrimitiveShapeCount> coarsePrimitives;
  GlHandle quadArray, quadBuffer;
  GlHandle billboardArray, billboardBuffer;

  CameraSettings cameraSettings;
  CameraView camera;
  glm::ivec2 viewport{1};
  LightSettings light;
  std::array<glm::vec4, 6> frustum{};
  std::optional<ShadowMap> shadowMap;
  // Set at the first attempt, so a failed shadow map is not created again, and logged again, every
  // frame.
  bool shadowMapTried = false;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> faded;
  std::vector<BillboardVertex> billboardVertices;
  std::vector<BillboardBatch> billboardBatches;
  std::vector<QuadDraw> quads;
  FrameStats stats;

  bool CreateBuffers();
  void UpdateCamera();
  void DrawShadowMap();
  // The coarse form of a built-in shape, or `mesh` itself.
  const Mesh* Coarse(const Mesh& mesh) const {
    // Matches by address, so a caller's own mesh keeps its detail even if it has the same geometry
    // as a built-in shape.
    for (std::size_t i = 0; i < primitives.size(); ++i)
      if (primitives[i].get() == &mesh) return coarsePrimitives[i].get();
    return &mesh;
  }
  void BeginMeshPass();
  void DrawMesh(const MeshDraw& draw);
  void DrawBillboardBatches();
  void DrawQuads();
  void DrawQuadNow(const QuadDraw& quad, const glm::mat4& pixelsToClip);
};

// Needs a current context. On false the state may be half filled, and Create throws it away.
bool Renderer::State::CreateBuffers() {
  for (int i = 0; i < kPrimitiveShapeCount; ++i) {
    const auto shape = static_cast<PrimitiveShape>(i);
    primitives[static_cast<std::size_t>(i)] = Mesh::Create(BuildPrimitiveMesh(shape));
    coarsePrimitives[static_cast<std::size_t>(i)] =
        Mesh::Create(BuildPrimitiveMesh(shape, PrimitiveDetail::Coarse));
    if (!primitives[static_cast<std::size_t>(i)] || !coarsePrimitives[static_cast<std::size_t>(i)])
      return false;
  }
  quadArray = GlHandle::Generate(GlHandle::Kind::VertexArray);
  quadBuffer = GlHandle::Generate(GlHandle::Kind::Buffer);
  // The vertex array must be bound before the attribute calls, as it records both the layout and
  // the buffer each attribute reads from.
  glBindVertexArray(quadArray.Get());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer.Get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(kUnitCorners), kUnitCorners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);

  billboardArray = GlHandle::Generate(GlHandle::Kind::VertexArray);
  billboardBuffer = GlHandle::Generate(GlHandle::Kind::Buffer);
  // Only the layout is set here; DrawBillboardBatches fills the buffer for each scene.
  glBindVertexArray(billboardArray.Get());
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer.Get());
  const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
  const auto attribute = [&](GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(BillboardVertex, centre));
  attribute(1, 2, offsetof(BillboardVertex, corner));
  attribute(2, 1, offsetof(BillboardVertex, size));
  attribute(3, 4, offsetof(BillboardVertex, colour));
  glBindVertexArray(0);
  return glGetError() == GL_NO_ERROR;
}

// Keeps the camera and its frustum in step. Run it after any change to the settings or the
// viewport, or Submit would cull against an old view.
void Renderer::State::UpdateCamera() {
  camera = CameraView(cameraSettings.world, cameraSettings.fov, cameraSettings.nearPlane,
                      cameraSettings.farPlane, glm::vec2(viewport));
  frustum = FrustumPlanes(camera.ViewProjection());
}

void Renderer::State::DrawShadowMap() {
  if (!light.shadows) return;
  if (!shadowMap && !shadowMapTried) {
    shadowMapTried = true;
    shadowMap = ShadowMap::Create(kShadowMapSize);
  }
  if (!shadowMap) return;
  shadowMap->Fit(camera, light.direction, light.shadowDistance);
  shadowMap->Begin();
  // Goes through the whole opaque list, including meshes outside the camera's view, which Submit
  // kept for this pass. Faded meshes are not in it and cast no shadow.
  for (const MeshDraw& draw : opaque) {
    if (!shadowMap->Covers(draw.centre, draw.radius)) continue;
    // Casters use the coarse shape at any distance, even where the camera sees the fine one.
    shadowMap->DrawCaster(*draw.shadowMesh, draw.model);
    ++stats.shadowDraws;
  }
  shadowMap->End();
  // The meshes that follow go to the window at full size, so its framebuffer and viewport are set
  // again after the shadow pass.
  window->BindFramebuffer();
  glViewport(0, 0, viewport.x, viewport.y);
}

void Renderer::State::BeginMeshPass() {
  meshProgram.Use();
  const MeshUniforms& u = meshUniforms;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
  glUniform3fv(u.lightDirection, 1, glm::value_ptr(light.direction));
  glUniform3fv(u.lightColour, 1, glm::value_ptr(light.colour));
  glUniform3fv(u.ambient, 1, glm::value_ptr(light.ambient));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.Position()));
  glUniform1i(u.texture, 0);
  // Meshes without vertex colours read this constant instead.
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  // Shadows can be switched on while the map could not be created; the scene is then drawn without
  // them.
  const bool shadows = light.shadows && shadowMap;
  glUniform1i(u.shadows, shadows ? 1 : 0);
  // The shadow map sits on texture unit 1, so BindTexture can change unit 0 for each mesh without
  // disturbing it.
  glUniform1i(u.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap->Texture() : 0);
  glActiveTexture(GL_TEXTURE0);
  if (shadows) {
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(shadowMap->LightViewProjection()));
    glUniform1f(u.shadowStrength, light.shadowStrength);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The primitives wind clockwise seen from the front in the left-handed frame (see MeshData.h).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

void Renderer::State::DrawMesh(const MeshDraw& draw) {
  const MeshUniforms& u = meshUniforms;
  const Material& m = draw.material;
  // The inverse transpose keeps normals perpendicular under uneven scaling. With scale (2, 1, 1) a
  // normal (1, 1, 0) becomes (0.5, 1, 0), while the model matrix itself would tilt it to (2, 1,
  // 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(u.uvRect, 1, glm::value_ptr(m.uvRect));
  glUniform4fv(u.colour, 1, glm::value_ptr(m.colour));
  glUniform1i(u.lit, m.shading == Shading::Lit ? 1 : 0);
  glUniform1f(u.specular, m.specular);
  glUniform1f(u.shininess, std::max(m.shininess, 1.0f));
  glUniform1i(u.pattern, static_cast<int>(m.pattern));
  glUniform1f(u.patternScale, m.patternScale);
  BindTexture(m.texture.get(), u.textured);
  // Set for every mesh, because the previous one may have left culling in the other state.
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  draw.mesh->Draw();
  ++stats.meshDraws;
}

// Relies on EndScene for its state: depth test and blending on, depth writes off.
void Renderer::State::DrawBillboardBatches() {
  if (billboardBatches.empty()) return;
  billboardProgram.Use();
  const BillboardUniforms& u = billboardUniforms;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
  glUniform3fv(u.cameraRight, 1, glm::value_ptr(camera.Right()));
  glUniform3fv(u.cameraUp, 1, glm::value_ptr(camera.Up()));
  glUniform1i(u.texture, 0);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(billboardArray.Get());
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer.Get());
  // All batches go up in one upload, and each then draws its own range. glBufferData replaces the
  // whole store, so the vertex count may differ from scene to scene.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardVertices.size() * sizeof(BillboardVertex)),
               billboardVertices.data(), GL_STREAM_DRAW);
  for (const BillboardBatch& batch : billboardBatches) {
    BindTexture(batch.texture.get(), u.textured);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
}

void Renderer::State::DrawQuads() {
  if (quads.empty()) return;
  // Maps pixels with the origin at the bottom left to clip space. In an 800 by 600 viewport, (0,
  // 0) becomes (-1, -1) and (400, 300) becomes (0, 0).
  const glm::mat4 pixelsToClip =
      glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y));
  quadProgram.Use();
  glUniform1i(quadUniforms.texture, 0);
  // Without the depth test, quads cover the scene and each other purely in the order they were
  // queued.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(quadArray.Get());
  for (const QuadDraw& quad : quads) DrawQuadNow(quad, pixelsToClip);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Emptied here so that quads drawn by ClearDepth do not appear a second time at EndFrame.
  quads.clear();
}

void Renderer::State::DrawQuadNow(const QuadDraw& quad, const glm::mat4& pixelsToClip) {
  // The steps apply to a corner in reverse: shift by the pivot, scale, rotate, then move. With
  // position (100, 50), size (40, 20), pivot (0.5, 0.5) and no rotation, corner (0, 0) goes to
  // (-0.5, -0.5), then (-20, -10), then pixel (80, 40), and corner (1, 1) lands on (120, 60).
  // Rotation thus turns around the pivot.
  glm::mat4 transform = glm::translate(pixelsToClip, glm::vec3(quad.position, 0.0f));
  transform = glm::rotate(transform, glm::radians(quad.rotation), glm::vec3(0.0f, 0.0f, 1.0f));
  transform = glm::scale(transform, glm::vec3(quad.size, 1.0f));
  transform = glm::translate(transform, glm::vec3(-quad.pivot, 0.0f));
  const QuadUniforms& u = quadUniforms;
  glUniformMatrix4fv(u.transform, 1, GL_FALSE, glm::value_ptr(transform));
  glUniform4fv(u.uvRect, 1, glm::value_ptr(quad.uvRect));
  glUniform4fv(u.colour, 1, glm::value_ptr(quad.colour));
  glUniform1i(u.fillMode, FillModeCode(quad.fill));
  glUniform1f(u.fillAmount, glm::clamp(quad.fillAmount, 0.0f, 1.0f));
  BindTexture(quad.texture.get(), u.textured);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.quads;
}

Renderer::Renderer(std::unique_ptr<State> state) : _state(std::move(state)) {}
// State is destroyed after this body runs, and its GL objects can only be deleted with their
// context current.
Renderer::~Renderer() {
  if (_state) _state->window->MakeCurrent();
}

std::unique_ptr<Renderer> Renderer::Create(Window& window) {
  window.MakeCurrent();
  if (!GlHandle::HasCurrentContext()) {
    LogError("Renderer: the window has no current GL context");
    return nullptr;
  }
  auto mesh = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  auto quad = ShaderProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment);
  auto billboard = ShaderProgram::Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment);
  if (!mesh || !quad || !billboard) {
    LogError("Renderer: shaders failed, no renderer");
    return nullptr;
  }
  auto state = std::make_unique<State>(window, std::move(*mesh), std::move(*quad), std::move(*billboard));
  if (!state->CreateBuffers()) {
    LogError("Renderer: cannot create the built-in meshes and buffers");
    return nullptr;
  }
  // At least 1 by 1, so that a window with no drawable area does not give a zero height in the
  // aspect ratio.
  state->viewport = glm::max(window.DrawableSize(), glm::ivec2(1));
  state->UpdateCamera();
  return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

const Mesh& Renderer::Primitive(PrimitiveShape shape) const {
  // Indexed straight by the enum value without a range check. The reference stays valid as long as
  // the renderer does.
  return *_state->primitives[static_cast<std::size_t>(shape)];
}

void Renderer::BeginFrame(const glm::vec4& clearColour) {
  State& s = *_state;
  s.window->MakeCurrent();
  s.window->BindFramebuffer();
  // The size is read once per frame, before the camera is rebuilt from it. Quads and ReadPixels
  // use this same size until the next BeginFrame.
  s.viewport = glm::max(s.window->DrawableSize(), glm::ivec2(1));
  s.UpdateCamera();
  s.opaque.clear();
  s.faded.clear();
  s.billboardVertices.clear();
  s.billboardBatches.clear();
  s.quads.clear();
  s.stats = {};
  glViewport(0, 0, s.viewport.x, s.viewport.y);
  // The scissor test and the write masks also limit glClear, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Acts at once on later Submit and DrawBillboards calls, but EndScene draws with the camera set
// last. Flush the queue with EndScene or ClearDepth before switching cameras within a frame.
void Renderer::SetCamera(const glm::mat4& cameraWorld, float verticalFovDegrees, float nearPlane,
                         float farPlane) {
  _state->cameraSettings = {cameraWorld, verticalFovDegrees, nearPlane, farPlane};
  _state->UpdateCamera();
}

void Renderer::SetLight(const glm::vec3& direction, const glm::vec3& colour, float intensity,
                        const glm::vec3& ambient) {
  const float length = glm::length(direction);
  // A direction too short to normalise becomes straight down, which avoids a division by zero.
  _state->light.direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
  _state->light.colour = colour * intensity;
  _state->light.ambient = ambient;
}

// Call before Submit, which drops off-camera meshes for good while shadows are off.
void Renderer::SetShadows(bool enabled, float distance, float strength) {
  _state->light.shadows = enabled;
  _state->light.shadowDistance = std::max(distance, 1.0f);
  _state->light.shadowStrength = std::clamp(strength, 0.0f, 1.0f);
}

void Renderer::Submit(const Mesh& mesh, const Material& material, const glm::mat4& model) {
  State& s = *_state;
  // The bounding sphere is centred on the mesh's box, and its radius is half the box diagonal
  // times the largest axis scale, so uneven scaling cannot push the mesh outside it. A unit cube
  // scaled by (2, 1, 1) gets 0.866 * 2 = 1.73.
  const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
  const float scale = std::max(
      {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
  const bool visible = SphereInside(s.frustum, centre, radius);
  const bool faded = material.blend == BlendMode::Fade;
  // What the camera cannot see is dropped, unless it may still throw a shadow into view.
  if (!visible && (faded || !s.light.shadows)) {
    ++s.stats.culled;
    return;
  }
  const float depth = s.camera.Depth(glm::vec3(model[3]));
  const Mesh* coarse = s.Coarse(mesh);
  // Built-in shapes that cover only a few pixels are drawn with the coarse tessellation.
  const float distance = s.camera.Depth(centre);
  // Projected radius in pixels. Radius 0.5 at distance 10 with a 60 degree field of view and 720
  // rows gives 0.5 * 720 / (2 * 10 * 0.577) = 31, below 40, so the coarse mesh is drawn; at
  // distance 5 it is 62 and the fine one stays. A centre level with or behind the camera counts as
  // huge, which also avoids dividing by zero.
  const float pixels = distance > 0.0f
                           ? radius * static_cast<float>(s.viewport.y) /
                                 (2.0f * distance * std::tan(glm::radians(s.camera.VerticalFov()) * 0.5f))
                           : 1e9f;
  const Mesh* drawn = pixels < kCoarseBelowPixels ? coarse : &mesh;
  (faded ? s.faded : s.opaque).push_back({drawn, coarse, material, model, depth, centre, radius, visible});
}

void Renderer::DrawBillboards(std::span<const Billboard> billboards, std::shared_ptr<const Texture> texture) {
  State& s = *_state;
  if (billboards.empty()) return;
  // Back to front within the batch, so overlapping particles blend correctly.
  std::vector<std::size_t> order(billboards.size());
  // Sorts indices rather than the billboards, which belong to the caller. Depths are computed once
  // up front instead of in every comparison, and equal depths keep the caller's order.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<float> depth(billboards.size());
  for (std::size_t i = 0; i < billboards.size(); ++i) depth[i] = s.camera.Depth(billboards[i].position);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
  const std::size_t first = s.billboardVertices.size();
  for (const std::size_t i : order) {
    const Billboard& b = billboards[i];
    for (const glm::vec2& corner : kBillboardCorners)
      s.billboardVertices.push_back({b.position, corner, b.size, b.colour});
  }
  // Six vertices per billboard: three billboards queued after an earlier two give first 12 and
  // count 18. Batches are not sorted against each other but drawn in the order of the calls.
  s.billboardBatches.push_back({first, s.billboardVertices.size() - first, std::move(texture)});
  s.stats.billboards += static_cast<int>(billboards.size());
}

void Renderer::EndScene() {
  State& s = *_state;
  // Makes a repeated call harmless, as when EndFrame follows an explicit EndScene.
  if (s.opaque.empty() && s.faded.empty() && s.billboardBatches.empty()) return;
  // Comes before the mesh pass, which binds the finished map and reads its light matrix.
  s.DrawShadowMap();
  s.BeginMeshPass();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Nearest first, so the depth test can reject hidden pixels of farther meshes before they are
  // shaded.
  std::sort(s.opaque.begin(), s.opaque.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
  for (const MeshDraw& draw : s.opaque) {
    if (draw.visible) {
      s.DrawMesh(draw);
    } else {
      // Kept by Submit only as a possible shadow caster, so it is counted as culled here instead.
      ++s.stats.culled;
    }
  }

  glEnable(GL_BLEND);
  // Separate alpha factors keep the frame's alpha opaque where it was, so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Faded surfaces are still hidden by opaque ones but write no depth, so they cannot block each
  // other or the billboards.
  glDepthMask(GL_FALSE);
  std::stable_sort(s.faded.begin(), s.faded.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // The sort order outranks depth: a mesh with order 0 at depth 5 is drawn before one with order
    // 1 at depth 50. Within one order the farthest comes first, and ties keep the order of
    // submission.
    if (a.material.sortOrder != b.material.sortOrder) return a.material.sortOrder < b.material.sortOrder;
    return a.depth > b.depth;
  });
  for (const MeshDraw& draw : s.faded) s.DrawMesh(draw);
  s.DrawBillboardBatches();

  // Must be on again, or a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // The queues are emptied but the stats are not, so several scenes in one frame add up.
  s.opaque.clear();
  s.faded.clear();
  s.billboardVertices.clear();
  s.billboardBatches.clear();
}

void Renderer::ClearDepth() {
  EndScene();
  // What follows draws over the screen-space quads so far too (an overlay above the HUD).
  _state->DrawQuads();
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawQuad(const QuadDraw& quad) {
  // Skips quads that would show nothing. Only a size of exactly zero is dropped; a negative one
  // mirrors the quad, which still shows because DrawQuads turns culling off.
  if (quad.colour.a <= 0.0f || quad.size.x == 0.0f || quad.size.y == 0.0f) return;
  if (quad.fill != ImageFill::None && quad.fillAmount <= 0.0f) return;
  _state->quads.push_back(quad);
}

void Renderer::DrawText(Font& font, std::string_view text, const TextStyle& style, glm::vec2 position,
                        glm::vec2 pivot, const glm::vec4& tint) {
  TextImage image = font.Render(text, style);
  // Without a texture DrawQuad would queue a plain coloured rectangle, so the text is left out
  // instead.
  if (!image.texture) return;
  DrawQuad({.position = position,
            .size = glm::vec2(image.size),
            .pivot = pivot,
            .colour = tint,
            .texture = std::move(image.texture)});
}

void Renderer::EndFrame() {
  EndScene();
  _state->DrawQuads();
}

void Renderer::Finish() {
  glFinish();
}

Image Renderer::ReadPixels() {
  State& s = *_state;
  s.window->MakeCurrent();
  s.window->BindFramebuffer();
  Image image(s.viewport.x, s.viewport.y);
  // RGBA rows are always a multiple of 4 bytes long, so this alignment adds no padding and the
  // rows fit the image tightly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, s.viewport.x, s.viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    LogError("Renderer: glReadPixels failed (GL error " + std::to_string(error) + ")");
    // The empty image is the failure signal that Screenshot tests for.
    return {};
  }
  // OpenGL returns the bottom row first.
  image.FlipRows();
  return image;
}

bool Renderer::Screenshot(const std::string& path) {
  const Image image = ReadPixels();
  if (image.Empty()) {
    LogError("Renderer: no pixels for screenshot '" + path + "'");
    return false;
  }
  if (!image.SavePng(path)) return false;
  LogInfo("Renderer: screenshot written to " + path);
  return true;
}

const CameraView& Renderer::Camera() const {
  return _state->camera;
}
glm::ivec2 Renderer::ViewportSize() const {
  return _state->viewport;
}
const FrameStats& Renderer::Stats() const {
  return _state->stats;
}

}  // namespace engine
