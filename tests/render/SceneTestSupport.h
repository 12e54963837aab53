#pragma once

// Shared by the scene-component tests: a type registry with the render components, templates written
// inline, and a GL suite that draws a World through a RenderSystem.

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSystem.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {

// Paints the frame number into the red channel of its camera's clear colour (frame × 10 / 255), so a
// picture tells which frame it shows.
class FrameTint final : public Component {
  ENGINE_COMPONENT(FrameTint)

  void Update() override {
    if (auto* camera = GetComponent<Camera>()) {
      const auto frame = static_cast<float>(GetWorld().GetTime().FrameCount());
      camera->clearColor = {frame * 10.0f / 255.0f, 0.0f, 0.0f, 1.0f};
    }
  }
};

inline std::shared_ptr<TypeRegistry> RenderTypes() {
  auto types = std::make_shared<TypeRegistry>();
  RegisterRenderComponents(*types);
  types->Register<FrameTint>();
  return types;
}

inline Prefab PrefabFromText(std::string_view json) {
  return {.path = "inline", .name = "inline", .root = Json::parse(json)};
}

// A camera at the origin looking along +Z, with a black background: what the drawing tests look through.
inline constexpr std::string_view kBlackCamera = R"({"name": "Camera", "tag": "MainCamera",
  "components": [{"type": "Camera", "fields": {"clearColor": "#000000", "farClip": 100}}]})";

inline constexpr int kSceneWidth = 180;
inline constexpr int kSceneHeight = 390;

class SceneRenderSuite : public GlSuite<kSceneWidth, kSceneHeight> {
 protected:
  void SetUp() override {
    GlSuite::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Without the window: the frame is not presented, so the test can read it back afterwards.
    system = &world->AddSystem(std::make_unique<RenderSystem>(renderer().get()));
  }

  GameObject& Build(std::string_view json) {
    GameObject* object = world->Instantiate(PrefabFromText(json));
    EXPECT_NE(object, nullptr) << json;
    return *object;
  }

  // Runs one world frame and returns what it drew.
  Image Frame() {
    world->Step(1.0f / 60.0f);
    return renderer()->ReadPixels();
  }

  std::unique_ptr<World> world = std::make_unique<World>(WorldOptions{.types = RenderTypes()});
  RenderSystem* system = nullptr;
};

}  // namespace engine::test
