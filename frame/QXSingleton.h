#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Brenvik {

// The single instance of a controller of which a scene holds exactly one, reached as T::Instance().
// A second instance destroys its own object in its creation step; the first stays registered. A derived
// creation step calls this one first and stops when Instance() is not itself.
template <class T>
class QXSingleton : public QXBehaviour {
 public:
  static T* Instance() { return _instance.Get(); }
  static void ResetInstance() { _instance.Reset(); }

  void Awake() override {
    QXBehaviour::Awake();
    if (_instance) {
      if (_instance.Get() != this) GetWorld().Destroy(GetGameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Brenvik
