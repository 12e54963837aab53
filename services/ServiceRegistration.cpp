#include "services/ServiceRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "services/AnalyticsEventSink.h"
#include "services/AnalyticsManager.h"
#include "services/LocalMmpAdaptor.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/RequestManager.h"
#include "services/SoundElement.h"
#include "services/SoundManager.h"
#include "services/SoundResourcesManager.h"

namespace Brenvik::Toolvane {

void RegisterServiceComponents(engine::TypeRegistry& types) {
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
}

}  // namespace Brenvik::Toolvane
