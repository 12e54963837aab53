#pragma once

#include <cstdint>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace Brenvik {

// The HUD counter of one syringe colour: the colour's icon and "x" + the count.
class UI_Syringe final : public QXBehaviour {
  ENGINE_COMPONENT(UI_Syringe)

  void VisitFields(engine::FieldVisitor& fields) override;

  std::int32_t Count() const { return _count; }
  // Shows "x" + `count` and pulses; the pulse replaces whatever the counter's scale was doing.
  void SetCount(std::int32_t count);

  engine::Ref<engine::Text> tSyringe;
  engine::Ref<engine::UiImage> iSyringe;  // tinted with the colour

 private:
  std::int32_t _count = 0;
};

}  // namespace Brenvik
