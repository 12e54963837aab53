#include "dna/UI_MachineButton.h"

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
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
}

void UI_MachineButton::SetValue(std::int32_t value) {
  if (_tValue) _tValue->text = std::to_string(value);
}

}  // namespace Brenvik
