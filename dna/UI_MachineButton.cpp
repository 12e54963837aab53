/*
 * Runs one panel key: Awake finds its button and image, and each click starts a press tween on the
 * key and, when set, on its 3D mesh. Both tweens go through PressAndReturn, and the one on the key
 * itself ends the press by making the button clickable again.
 */
#include "dna/UI_MachineButton.h"

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void UI_MachineButton::VisitFields(engine::FieldVisitor& fields) {
  fields("syringeType", syringeType)("mat", mat)("meshButton", meshButton)("_tValue", _tValue);
}

void UI_MachineButton::Awake() {
  QXBehaviour::Awake();
  _button = GetComponent<engine::Button>();
  _image = GetComponent<engine::UiImage>();
  if (_button) _button->onClick.AddListener(*this, [this] { Click(); });
}

void UI_MachineButton::SetValue(std::int32_t value) {
  if (_tValue) _tValue->text = std::to_string(value);
}

}  // namespace Brenvik

namespace Brenvik {

namespace {

// Moves `transform` by `depth` along its local z and back, each way in `half` seconds, then calls `done`.
void PressAndReturn(engine::Transform& transform, float depth, float half, std::function<void()> done) {
  engine::TweenManager& tweens = transform.GetWorld().Tweens();
  // The resting z is read when the press starts, so a second press begun midway would take a
  // sunken position as rest. With rest 0, depth 10 and half 0.25, z reaches 10 at 0.25 s and is
  // back at 0 at 0.5 s.
  const float rest = transform.LocalPosition().z;
  engine::Ref<engine::Transform> target(&transform);
  tweens.MoveLocalAxis(transform, 2, rest + depth, half).OnComplete([&tweens, target, rest, half, done] {
    // The object can be destroyed between the two halves.
    if (!target) return;
    tweens.MoveLocalAxis(*target, 2, rest, half).OnComplete([done] {
      if (done) done();
    });
  });
}

}  // namespace

void UI_MachineButton::Click() {
  if (_button) _button->interactable = false;
  if (meshButton) PressAndReturn(meshButton->GetTransform(), MESH_PRESS_DEPTH, PRESS_HALF, {});
  engine::Ref<engine::Button> button = _button;
  PressAndReturn(GetTransform(), PRESS_DEPTH, PRESS_HALF, [button] {
    if (button) button->interactable = true;
  });
}

}  // namespace Brenvik
