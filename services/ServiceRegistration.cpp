/*
 * Lists the service layer's component types for the engine's type registry, together with the
 * engine's UI components that the root template also uses. The one function creates no service and
 * keeps no state; instances come later, when ServicesBootstrap instantiates the template.
 */
#include "services/ServiceRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiRegistration.h"
#include "services/ABTestingManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/AnalyticsManager.h"
#include "services/GdprManager.h"
#include "services/HouseAdDebugScreen.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdOverlay.h"
#include "services/I18nElement.h"
#include "services/I18nManager.h"
#include "services/I18nResourcesManager.h"
#include "services/LangSelector.h"
#include "services/LocalMmpAdaptor.h"
#include "services/MmpManager.h"
#include "services/NoInternetManager.h"
#include "services/PushNotificationManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/QXRatePopup.h"
#include "services/RequestManager.h"
#include "services/SettingManager.h"
#include "services/SettingsDebugWindow.h"
#include "services/SocialManager.h"
#include "services/SoundElement.h"
#include "services/SoundManager.h"
#include "services/SoundResourcesManager.h"
#include "services/VibrationManager.h"

namespace Brenvik::Toolvane {

// Call this before ServicesBootstrap, since the root template names these types. A new service
// component that content refers to needs its own line here as well as any slot in QXManager.
void RegisterServiceComponents(engine::TypeRegistry& types) {
  // ServicesBootstrap looks for this component on the instantiated root and logs an error when it
  // is not there.
  types.Register<QXManager>();
  types.Register<QXDataManager>();
  types.Register<AnalyticsEventSink>();
  types.Register<MmpManager>();
  types.Register<LocalMmpAdaptor>();
  types.Register<SoundManager>();
  types.Register<SoundResourcesManager>();
  types.Register<SoundElement>();
  types.Register<AnalyticsManager>();
  types.Register<RequestManager>();
  // The ads' cover images and the house ads are UI objects of the root template.
  engine::RegisterUiComponents(types);
  types.Register<HouseAdNetwork>();
  types.Register<HouseAdOverlay>();
  types.Register<HouseAdDebugScreen>();
  types.Register<AdsManager>();
  types.Register<ABTestingManager>();
  types.Register<VibrationManager>();
  types.Register<I18nResourcesManager>();
  types.Register<I18nManager>();
  types.Register<I18nElement>();
  types.Register<LangSelector>();
  types.Register<SettingsDebugWindow>();
  types.Register<SettingManager>();
  // This popup has no slot in QXManager, so content refers to it by type. Its StarButton entries
  // are plain structs reached through the popup's own VisitFields and need no registration.
  types.Register<QXRatePopup>();
  types.Register<GdprManager>();
  types.Register<NoInternetManager>();
  types.Register<PushNotificationManager>();
  types.Register<SocialManager>();
}

}  // namespace Brenvik::Toolvane
