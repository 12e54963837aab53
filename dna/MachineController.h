#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "dna/SyringeData.h"
#include "frame/QXSingleton.h"
#include "frame/SyringeType.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderMaterial.h"

namespace engine {
class Button;
class Canvas;
class Collider;
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

class UI_MachineButton;

// The DNA machine station. Its world-space panel holds one colour key per syringe colour; those keys
// are the one place that says which material shows which colour (GetButton).
class MachineController final : public QXSingleton<MachineController> {
  ENGINE_COMPONENT(MachineController)

  // Local units the panel sits below its raised position while the station is not in use.
  static constexpr float PANEL_OFFSET = 350.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance and collects the colour keys that are active under _canvas, in hierarchy
  // order.
  void Awake() override;
  // The keys' counters show the stock, which has loaded by then (the stock comes first in the scene).
  void Start() override;

  // The first colour key of `syringeType`, or nullptr when the panel has none for it.
  UI_MachineButton* GetButton(SyringeType syringeType) const;
  // Every key's counter shows the stock of its colour.
  void UpdateMachine();

  const std::vector<engine::Ref<UI_MachineButton>>& MachineButtons() const { return _machineButtons; }

  engine::Ref<engine::Transform> _characterPos;  // spot and facing of the character at the machine
  engine::Ref<engine::Transform> _eyeTarget;     // the camera turns to it while the character walks in
  engine::Ref<engine::Canvas> _canvas;           // holds the panel and the colour keys
  engine::Ref<engine::GameObject> _tuto;         // first-game hint at the machine
  engine::Ref<engine::GameObject> _tutoV2;       // hint beside the orange key during a shuffle
  engine::Ref<engine::GameObject> _panel;        // rises and sinks
  engine::Ref<engine::Button> _bNext;
  engine::Ref<engine::Button> _bPrevious;
  engine::Ref<engine::UiImage> _iDino;
  engine::RenderMaterial _defaultButtonMat{};  // a hidden key's neutral colour during a shuffle
  std::vector<SyringeData> syringeDatas;       // the colours a shuffle deals out
  engine::Ref<engine::Collider> doorCollider;  // the way in; off during the very first stage

 private:
  std::vector<engine::Ref<UI_MachineButton>> _machineButtons;
};

}  // namespace Brenvik
