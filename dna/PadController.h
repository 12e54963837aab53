#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dna/Dino.h"
#include "frame/QXSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderMaterial.h"

namespace engine {
class Button;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Brenvik {

// The recipe pad in the character's hand: a small live model of one dinosaur not created yet and one
// coloured element per recipe entry, in slot order. The dinosaur it shows is the current dinosaur the
// machine's recipe feeder and the reward button read. It pages in catalogue order, wrapping round, over
// the dinosaurs that are still locked.
class PadController final : public QXSingleton<PadController> {
  ENGINE_COMPONENT(PadController)

  // One recipe element on the pad.
  struct Element {
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    void VisitFields(engine::FieldVisitor& fields);
  };

  static constexpr float MODEL_SCALE = 0.8f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance and wires the pad button the scene names.
  void Awake() override;
  // Wires the HUD's paging buttons, puts the HUD panel away and shows the first dinosaur still to be made.
  void Start() override;

  // With true, takes the pad out of the hand or puts it there (with the HUD panel); with false, only
  // puts the HUD panel away.
  void Enable(bool enable);
  // Shows the first dinosaur in catalogue order that is still locked; with none left, keeps the model
  // shown and CurrentDino becomes none.
  void UpdateCurrentDino();
  void Next();
  void Previous();
  void DisplayDino(const Dino& dino);
  static void SetElementMat(Element& element, const engine::RenderMaterial& mat);

  // None when every dinosaur exists.
  const Dino* CurrentDino() const { return _currentDino ? &*_currentDino : nullptr; }
  engine::GameObject* CurrentDinoInstance() const { return _currentDinoInstance.Get(); }
  std::int32_t Index() const { return _index; }

  engine::Event<const Dino&> OnSetDino;

  std::vector<Element> _elements;
  engine::Ref<engine::Transform> _dinoContainer;
  engine::RenderMaterial _defaultDNAMat{};  // a reward dinosaur's hidden recipe
  // The HUD button that takes the pad in and out of the hand; the scene decides which one it is.
  engine::Ref<engine::Button> padButton;

 private:
  // Steps `_index` by `step` (1 or -1) round the catalogue to the next locked dinosaur and shows it.
  void Page(int step);

  std::optional<Dino> _currentDino;
  engine::Ref<engine::GameObject> _currentDinoInstance;
  std::int32_t _index = 0;
};

}  // namespace Brenvik
