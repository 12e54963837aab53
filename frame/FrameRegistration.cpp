/*
 * Enters the frame's component classes in the type registry, one Register call for each, so that
 * content can name them.
 */
#include "frame/FrameRegistration.h"

#include "frame/AutoScale.h"
#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/IdleSway.h"
#include "frame/LookAtCamera.h"
#include "frame/Map.h"
#include "frame/MenuGame.h"
#include "frame/MenuHome.h"
#include "frame/MenuLose.h"
#include "frame/MenuWin.h"
#include "frame/ResourcesManager.h"
#include "frame/Shortcut.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterFrameComponents(engine::TypeRegistry& types) {
  types.Register<AutoScale>();
  types.Register<Cam>();
  types.Register<DataManager>();
  types.Register<Game>();
  types.Register<IdleSway>();
  types.Register<LookAtCamera>();
  types.Register<Map>();
  // The four concrete screens are registered but their base AMenu is not: its constructor is
  // protected, and it serves only as a common type for references.
  types.Register<MenuGame>();
  types.Register<MenuHome>();
  types.Register<MenuLose>();
  types.Register<MenuWin>();
  types.Register<ResourcesManager>();
  types.Register<Shortcut>();
}

}  // namespace Brenvik
