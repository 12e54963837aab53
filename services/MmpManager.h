#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

class MmpBaseManager;

// The attribution layer: a list of attribution SDK adaptors that it initialises when the ads layer
// says the mediation SDK is ready, and to which it forwards events and consent, in list order.
class MmpManager final : public BaseManager {
  ENGINE_COMPONENT(MmpManager)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  // Activates each adaptor's object and initialises it, then raises OnMmpsInit.
  void Init();
  void SendEvent(std::string_view eventName);
  void SetConsent(bool consent);
  bool IsInit() const { return _isInit; }
  void SetDataDirectory(const std::filesystem::path& directory);
  const std::vector<engine::Ref<MmpBaseManager>>& Adaptors() const { return _mmps; }

  // Raised once the adaptors are initialised.
  engine::Event<> OnMmpsInit;

  // The attribution SDK adaptor; it joins the list when the configuration switches that SDK on.
  engine::Ref<MmpBaseManager> attributionAdaptor;

 private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  bool _isInit = false;
};

}  // namespace Brenvik::Toolvane
