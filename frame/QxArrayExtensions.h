#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace Brenvik {

// Array helpers over std::vector.
class QxArrayExtensions {
 public:
  // Fisher-Yates shuffle in place with `random`; arrays of one element or none are left as they are.
  template <class T>
  static std::vector<T>& RandomSelf(std::vector<T>& array, engine::Random& random) {
    if (array.size() <= 1) return array;
    for (std::size_t n = array.size(); n >= 2; --n) {
      const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
      std::swap(array[n - 1], array[k]);
    }
    return array;
  }
  // The same with a generator seeded from the clock, so every call gives a new order.
  template <class T>
  static std::vector<T>& RandomSelf(std::vector<T>& array) {
    if (array.size() <= 1) return array;
    engine::Random random(TimeSeed());
    return RandomSelf(array, random);
  }

  // A shuffled copy; the argument is left unchanged.
  template <class T>
  static std::vector<T> Random(const std::vector<T>& array) {
    std::vector<T> copy = array;
    RandomSelf(copy);
    return copy;
  }

  // Every element but the one at `index`, in order; an index outside the array removes nothing.
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    std::vector<T> result;
    result.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
      if (static_cast<long long>(i) != index) result.push_back(array[i]);
    return result;
  }

  // Only the components that are enabled, in order; null entries are dropped.
  template <class T>
  static std::vector<T*> RemoveDisable(const std::vector<T*>& array) {
    std::vector<T*> result;
    for (T* component : array)
      if (component && component->IsEnabled()) result.push_back(component);
    return result;
  }

 private:
  static std::uint64_t TimeSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::random_device{}());
  }
};

}  // namespace Brenvik
