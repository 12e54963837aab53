/*
 * Builds a fresh world for each test and spawns prefabs into it by content path. Asset kinds and
 * component types are registered by the two helpers before the world is made, so they are known by
 * the time Spawn loads and instantiates a prefab.
 */
#pragma once

// A world with the animation components and the test content of tests/data/anim.

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace animtest {

inline std::shared_ptr<engine::Resources> Content() {
  auto resources = std::make_shared<engine::Resources>(CLADEWORKS_TEST_DATA_DIR "/anim");
  engine::RegisterAnimAssets(*resources);
  return resources;
}

inline std::shared_ptr<engine::TypeRegistry> Types() {
  auto types = std::make_shared<engine::TypeRegistry>();
  engine::RegisterAnimComponents(*types);
  return types;
}

// Members are initialised in declaration order, so resources and types must stay above world,
// which takes both.
struct AnimWorld : ::testing::Test {
  std::shared_ptr<engine::Resources> resources = Content();
  std::shared_ptr<engine::TypeRegistry> types = Types();
  engine::World world{{.types = types, .resources = resources}};

  engine::GameObject& Spawn(std::string_view path, const glm::vec3& position = glm::vec3(0.0f)) {
    auto prefab = resources->Load<engine::Prefab>(path);
    EXPECT_NE(prefab, nullptr) << path;
    // glm::quat takes w first, so this is the identity rotation.
    engine::GameObject* object = world.Instantiate(*prefab, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
};

}  // namespace animtest
