#pragma once

#include "frame/SyringeType.h"
#include "platform/core/Fields.h"
#include "platform/render/RenderMaterial.h"

namespace Brenvik {

// One colour and the material that shows it, as the DNA machine deals them out to its colour buttons.
struct SyringeData {
  SyringeType syringeType = SyringeType::Red;
  engine::RenderMaterial mat{};

  void VisitFields(engine::FieldVisitor& fields) { fields("syringeType", syringeType)("mat", mat); }
};

}  // namespace Brenvik
