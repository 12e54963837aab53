#pragma once
// The shipped main scene, run headless at 60 frames per second, with creatures placed in the middle of
// its hunting ground from the hunting ground's own animal template (content/Animals/Goat.prefab).
//
// The animator of each placed animal plays a probe controller (tests/data/animals/Probe.controller)
// with one state per trigger, so a test reads which trigger the animal last acted on from the state
// it plays, whatever the content's own animations look like. Effect templates are replaced by empty
// named markers, so a test counts how often an effect was made and where.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "animals/Animal.h"
#include "animals/Chicken.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerParser.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Character.h"
#include "player/Player.h"
#include "tests/support/MainSceneWorld.h"

namespace animaltest {

constexpr float kFrame = frametest::kHeadlessFrame;
constexpr const char* kGoatTemplate = "Animals/Goat";
constexpr const char* kDieMarker = "DieMarker";
constexpr const char* kPoofMarker = "PoofMarker";
constexpr const char* kUpgradeMarker = "UpgradeMarker";
constexpr const char* kHeartMarker = "HeartMarker";

inline std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "animals" / name;
}

inline float Yaw(const engine::Transform& transform) {
  const glm::vec3 forward = transform.Forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Cosine of the angle between the animal's horizontal facing and the way to `point`.
inline float Facing(const engine::Transform& transform, const glm::vec3& point) {
  glm::vec3 way = point - transform.Position();
  way.y = 0.0f;
  glm::vec3 forward = transform.Forward();
  forward.y = 0.0f;
  return glm::dot(glm::normalize(way), glm::normalize(forward));
}

inline float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class AnimalWorld {
 public:
  AnimalWorld() {
    // A later game: the first game's guided walk would carry off the character that tests place.
    app.Store().SetInt("LEVEL1", 3);
    EXPECT_TRUE(app.LoadMainScene());
    app.Run(1);
    // Whatever the scene put on the hunting ground goes: a neighbour bumping into a test animal would
    // blur positions measured in metres.
    for (Brenvik::Animal* other : World().FindObjectsOfType<Brenvik::Animal>(true))
      World().Destroy(other->GetGameObject());
    app.Run(1);
    _template = LoadTemplate();
    _probe = LoadProbe();
    _dieMarker = Marker(kDieMarker);
    _poofMarker = Marker(kPoofMarker);
    _upgradeMarker = Marker(kUpgradeMarker);
    _heartMarker = Marker(kHeartMarker, R"({"type": "ParticleSystem", "fields": {"looping": true}})");
    // The middle of the hunting ground's grass, which is flat and clear of trees and rocks there.
    if (engine::GameObject* area = World().Find("HuntingArea")) {
      if (engine::Transform* grass = area->GetTransform().Find("Grass")) {
        const glm::vec3 centre = grass->Position();
        home = {centre.x, 0.0f, centre.z};
      }
    }
  }

  engine::World& World() { return app.World(); }
  void Run(int frames) { app.Run(frames); }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
  double Now() { return World().GetTime().GameTime(); }

  // A new animal from the template at `offset` from `home`, facing +Z, with the probe controller and the
  // marker effects unless it is to stay as shipped. Its brain starts on the next frame.
  Brenvik::Animal& Place(const glm::vec3& offset = glm::vec3(0.0f), bool adopt = true) {
    engine::GameObject* object =
        World().Instantiate(*_template, home + offset + glm::vec3(0.0f, 0.05f, 0.0f), glm::quat(1, 0, 0, 0));
    auto* animal = object ? object->GetComponent<Brenvik::Animal>() : nullptr;
    // Nothing of a test can go on without its animal; GoogleTest reports the exception as the failure.
    if (!animal) throw std::runtime_error(std::string("no Animal from ") + kGoatTemplate);
    if (adopt) Adopt(*animal);
    return *animal;
  }

  // The probe controller and the marker effects for an animal made some other way (a copy).
  void Adopt(Brenvik::Animal& animal) {
    if (auto* animator = Anim(animal)) animator->SetController({"animals/Probe", _probe});
    animal._fxDie = _dieMarker;
    animal._fxPoof = _poofMarker;
    animal._fxUpgrade = _upgradeMarker;
    animal._fxHeart = _heartMarker;
  }

  static engine::Animator* Anim(const Brenvik::Animal& animal) {
    return animal.GetGameObject().GetComponentInChildren<engine::Animator>(true);
  }
  static std::string Playing(const Brenvik::Animal& animal) {
    engine::Animator* animator = Anim(animal);
    return animator ? std::string(animator->CurrentStateName()) : std::string("<no animator>");
  }

  int CountNamed(const std::string& name) {
    const auto objects = World().AllObjects(true);
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](engine::GameObject* object) {
      return object->Name() == name && !object->IsDestroyQueued();
    }));
  }
  engine::GameObject* FindNamed(const std::string& name) {
    for (engine::GameObject* object : World().AllObjects(true))
      if (object->Name() == name && !object->IsDestroyQueued()) return object;
    return nullptr;
  }

  Brenvik::Character& Hero() { return *Brenvik::QXBehaviour::player()->character; }
  // Puts the player's character on the ground at `offset` from `home`.
  void PutHero(const glm::vec3& offset) {
    engine::Transform& hero = Hero().GetTransform();
    const glm::vec3 at = home + offset;
    hero.SetPosition({at.x, hero.Position().y, at.z});
    if (auto* body = Hero().GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  }

  // A chicken lying on the grass: a small trigger ball, thrown (free) or not.
  Brenvik::Chicken& PutChicken(const glm::vec3& at, bool free) {
    engine::GameObject& object = World().CreateGameObject("TestChicken");
    object.GetTransform().SetPosition(at);
    auto& collider = object.AddComponent<engine::SphereCollider>();
    collider.SetRadius(0.3f);
    collider.SetTrigger(true);
    auto& chicken = object.AddComponent<Brenvik::Chicken>();
    chicken.IsFree = free;
    return chicken;
  }

  frametest::MainSceneWorld app;
  glm::vec3 home{0.0f, 0.0f, 73.0f};  // the middle of the hunting ground

 private:
  std::shared_ptr<engine::Prefab> LoadTemplate() {
    auto goat = World().GetResources()->Load<engine::Prefab>(kGoatTemplate);
    EXPECT_NE(goat, nullptr) << "the hunting ground's animal template " << kGoatTemplate;
    return goat ? goat : std::make_shared<engine::Prefab>();
  }

  static std::shared_ptr<engine::AnimatorController> LoadProbe() {
    const auto json = engine::Resources::ParseJsonFile(DataFile("Probe.controller"));
    EXPECT_TRUE(json.has_value());
    return engine::ControllerParser("animals/Probe.controller").Parse(json.value_or(engine::Json()));
  }

  static engine::AssetRef<engine::Prefab> Marker(const std::string& name, const std::string& component = "") {
    const std::string components = component.empty() ? "[]" : "[" + component + "]";
    auto root = engine::Json::parse(R"({"name": ")" + name + R"(", "components": )" + components + "}");
    return {"animals/" + name, std::make_shared<engine::Prefab>(
                                   engine::Prefab{.path = "animals/" + name, .name = name, .root = root})};
  }

  std::shared_ptr<engine::Prefab> _template;
  std::shared_ptr<engine::AnimatorController> _probe;
  engine::AssetRef<engine::Prefab> _dieMarker;
  engine::AssetRef<engine::Prefab> _poofMarker;
  engine::AssetRef<engine::Prefab> _upgradeMarker;
  engine::AssetRef<engine::Prefab> _heartMarker;
};

}  // namespace animaltest
