#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Brenvik::Toolvane {

class QXManager;

// Base of every service component on the services root. Services find the root, and through it each
// other, only via QXMANAGER; the reference reads as absent once the root is gone.
class BaseManager : public engine::Component {
 public:
  // The services root, or nullptr before it exists or after it was destroyed.
  static QXManager* qxManager() { return QXMANAGER.Get(); }

  void OnApplicationQuit() override;
  void OnDestroy() override;
  // Clean-up on destruction that must not run while the app shuts down.
  virtual void OnDestroyNotQuitting() {}

  bool isQuitting = false;

 protected:
  // Written by the root's creation step only.
  static inline engine::Ref<QXManager> QXMANAGER;
};

}  // namespace Brenvik::Toolvane
