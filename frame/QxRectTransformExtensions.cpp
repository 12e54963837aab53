/*
 * Moves one edge at a time by rewriting one coordinate of an offset corner, so the edges can be
 * set in any order.
 */
#include "frame/QxRectTransformExtensions.h"

#include "platform/ui/RectTransform.h"

namespace Brenvik {

engine::RectTransform& QxRectTransformExtensions::SetLeft(engine::RectTransform& rt, float left) {
  rt.SetOffsetMin({left, rt.OffsetMin().y});
  return rt;
}

engine::RectTransform& QxRectTransformExtensions::SetRight(engine::RectTransform& rt, float right) {
  // A right distance of 20 is stored as x = -20, inside the anchored edge.
  rt.SetOffsetMax({-right, rt.OffsetMax().y});
  return rt;
}

engine::RectTransform& QxRectTransformExtensions::SetTop(engine::RectTransform& rt, float top) {
  rt.SetOffsetMax({rt.OffsetMax().x, -top});
  return rt;
}

engine::RectTransform& QxRectTransformExtensions::SetBottom(engine::RectTransform& rt, float bottom) {
  rt.SetOffsetMin({rt.OffsetMin().x, bottom});
  return rt;
}

}  // namespace Brenvik
