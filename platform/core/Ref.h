#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A weak reference to a scene object or component. It reads as absent (Get() == nullptr, false in a
// condition) once its target is destroyed, so code that keeps references across frames never sees a
// dangling pointer. Two references compare equal when they name the same live target or are both absent.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a nullable pointer.
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : _target(target), _token(target ? Token(target) : nullptr) {}
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(other.Get()) {}

  T* Get() const { return _token && _token->alive ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target && "dereferenced an absent Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }
  void Reset() {
    _target = nullptr;
    _token.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static std::shared_ptr<const Liveness> Token(T* target) {
    return static_cast<const Object*>(target)->LivenessToken();
  }

  T* _target = nullptr;
  std::shared_ptr<const Liveness> _token;
};

}  // namespace engine
