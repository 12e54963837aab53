#pragma once

#include <cstdint>

#include "frame/QXBehaviour.h"
#include "frame/SyringeType.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderMaterial.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace Brenvik {

// One colour key of the DNA machine's panel. Its colour and material are the game's one table from a
// syringe colour to the material that shows it: the DNA slots, the recipe pad, the stock counters and
// the character's syringe all take the material from here (MachineController::GetButton).
class UI_MachineButton final : public QXBehaviour {
  ENGINE_COMPONENT(UI_MachineButton)

  // The press: the key sinks into the panel and comes back, refusing presses meanwhile.
  static constexpr float PRESS_HALF = 0.25f;
  static constexpr float PRESS_DEPTH = 10.0f;
  static constexpr float MESH_PRESS_DEPTH = 0.1f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Finds the button and the image on the same object and plays the press on every click.
  void Awake() override;

  // The stock counter shows `value` in decimal.
  void SetValue(std::int32_t value);
  // The press animation.
  void Click();

  engine::Button* Button() const { return _button.Get(); }
  // Its ray-cast flag makes the key clickable.
  engine::UiImage* Image() const { return _image.Get(); }

  SyringeType syringeType = SyringeType::Red;
  engine::RenderMaterial mat{};
  engine::Ref<engine::GameObject>
      meshButton;  // the 3D key; its first renderer's colour is what a shuffle fades
  engine::Ref<engine::Text> _tValue;

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::UiImage> _image;
};

}  // namespace Brenvik
