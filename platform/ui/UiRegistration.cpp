/*
 * Enters the UI component classes in the type registry it is given, one Register call per class,
 * and keeps nothing itself. A new component class needs its header included above and a call in
 * the list below before content can name it through this function.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WaypointIndicator.h"

namespace engine {

void RegisterUiComponents(TypeRegistry& types) {
  types.Register<RectTransform>();
  types.Register<Canvas>();
  types.Register<CanvasScaler>();
  types.Register<CanvasGroup>();
  types.Register<UiImage>();
  types.Register<Text>();
  types.Register<Button>();
  types.Register<Slider>();
  types.Register<Shadow>();
  types.Register<Dropdown>();
  types.Register<InputField>();
  // LayoutGroup, the base of VerticalLayoutGroup, gets no entry of its own; the concrete groups
  // are registered instead.
  types.Register<HorizontalLayoutGroup>();
  types.Register<VerticalLayoutGroup>();
  types.Register<LayoutElement>();
  types.Register<ContentSizeFitter>();
  types.Register<WaypointIndicator>();
}

}  // namespace engine
