#pragma once

// The frame tests' world: the app's set-up over the small content under tests/data/frame (the services
// root, three map templates, a start scene with the four menus), with a few probe components.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/AMenu.h"
#include "frame/Cam.h"
#include "frame/FrameRegistration.h"
#include "frame/QXSingleton.h"
#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/render/RenderRegistration.h"
#include "tests/services/ServicesTestWorld.h"

namespace frametest {

using Journal = std::vector<std::string>;

// A menu that notes each Display and Hide; `onDisplay` lets a test look at the game at that moment.
class ProbeMenu final : public Brenvik::AMenu {
  ENGINE_COMPONENT(ProbeMenu)

  std::string label;
  Journal* journal = nullptr;
  std::function<void()> onDisplay;

  void VisitFields(engine::FieldVisitor& fields) override { fields("label", label); }
  void Display() override {
    if (journal) journal->push_back(label + ".Display");
    if (onDisplay) onDisplay();
    AMenu::Display();
  }
  void Hide() override {
    if (journal) journal->push_back(label + ".Hide");
    AMenu::Hide();
  }
};

class Probe final : public Brenvik::QXBehaviour {
  ENGINE_COMPONENT(Probe)
};

class Controller final : public Brenvik::QXSingleton<Controller> {
  ENGINE_COMPONENT(Controller)
};

// Reads the camera holder in its creation step, as the player does.
class CameraReader final : public Brenvik::QXBehaviour {
  ENGINE_COMPONENT(CameraReader)

  bool sawCamera = false;
  void Awake() override {
    QXBehaviour::Awake();
    sawCamera = cam() != nullptr && cam()->qxCamera;
  }
};

inline void RegisterTypes(engine::TypeRegistry& types) {
  Brenvik::RegisterFrameComponents(types);
  engine::RegisterRenderComponents(types);
  types.Register<ProbeMenu>();
  types.Register<Probe>();
  types.Register<Controller>();
  types.Register<CameraReader>();
}

inline servicestest::WorldSetup Setup(std::uint64_t seed = 1) {
  servicestest::WorldSetup setup;
  setup.contentRoot = std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "frame";
  setup.registerTypes = RegisterTypes;
  setup.seed = seed;
  return setup;
}

inline bool LoadScene(engine::World& world, const std::string& path) {
  const auto scene = world.GetResources()->Load<engine::SceneAsset>(path);
  return scene && world.LoadScene(*scene);
}

}  // namespace frametest
