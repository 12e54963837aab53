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

  void VisitFields(engine::FieldVisitor& fields) override;
  // Finds the button and the image on the same object.
  void Awake() override;

  // The stock counter shows `value` in decimal.
  void SetValue(std::int32_t value);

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
