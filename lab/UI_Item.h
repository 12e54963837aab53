#pragma once

#include <cstdint>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace Brenvik {

// The HUD counter of one item kind: "x" + the count, shown only while the count is above 0.
class UI_Item final : public QXBehaviour {
  ENGINE_COMPONENT(UI_Item)

  void VisitFields(engine::FieldVisitor& fields) override;

  std::int32_t Count() const { return _count; }
  // Shows or hides the counter by `count`, then shows "x" + `count` and pulses.
  void SetCount(std::int32_t count);

  engine::Ref<engine::Text> tItem;

 private:
  std::int32_t _count = 0;
};

}  // namespace Brenvik
