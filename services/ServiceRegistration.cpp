#include "services/ServiceRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "services/AnalyticsEventSink.h"
#include "services/LocalMmpAdaptor.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void RegisterServiceComponents(engine::TypeRegistry& types) {
  types.Register<QXManager>();
  types.Register<QXDataManager>();
  types.Register<AnalyticsEventSink>();
  types.Register<MmpManager>();
  types.Register<LocalMmpAdaptor>();
}

}  // namespace Brenvik::Toolvane
