#pragma once

#include <array>
#include <string_view>

#include "frame/QXBehaviour.h"
#include "platform/core/Fields.h"

namespace Brenvik {

// Marks a station's trigger volume with the action the character starts there. A bed's volume sits
// below that bed's room.
class ActionTrigger final : public QXBehaviour {
  ENGINE_COMPONENT(ActionTrigger)
  enum class ActionType { Sniper = 0, DNA = 1, Syringe = 2 };

  void VisitFields(engine::FieldVisitor& fields) override;

  ActionType actionType = ActionType::Sniper;
};

}  // namespace Brenvik

template <>
struct engine::EnumNames<Brenvik::ActionTrigger::ActionType> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"Sniper", "DNA", "Syringe"};
};
