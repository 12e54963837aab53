#include "dna/MachineController.h"

#include "dna/UI_MachineButton.h"
#include "lab/SyringeStack.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void MachineController::VisitFields(engine::FieldVisitor& fields) {
  fields("_characterPos", _characterPos)("_eyeTarget", _eyeTarget)("_canvas", _canvas)("_tuto", _tuto)(
      "_tutoV2", _tutoV2)("_panel", _panel)("_bNext", _bNext)("_bPrevious", _bPrevious)("_iDino", _iDino)(
      "_defaultButtonMat", _defaultButtonMat)("syringeDatas", syringeDatas)("doorCollider", doorCollider);
}

void MachineController::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  if (!_canvas) {
    engine::LogWarning("MachineController '" + GetGameObject().Name() +
                       "': no _canvas: the machine has no colour keys");
    return;
  }
  for (UI_MachineButton* button : _canvas->GetGameObject().GetComponentsInChildren<UI_MachineButton>())
    _machineButtons.emplace_back(button);
}

void MachineController::Start() {
  UpdateMachine();
}

UI_MachineButton* MachineController::GetButton(SyringeType syringeType) const {
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button && button->syringeType == syringeType) return button.Get();
  return nullptr;
}

void MachineController::UpdateMachine() {
  const SyringeStack* stock = SyringeStack::Instance();
  for (const engine::Ref<UI_MachineButton>& button : _machineButtons)
    if (button) button->SetValue(stock ? stock->CountOf(button->syringeType) : 0);
}

}  // namespace Brenvik
