#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Owns objects addressed by {index, generation}. Objects never move in memory (each lives in its own
// allocation), so Bullet may keep pointers into them; an erased slot bumps its generation so old ids
// stop resolving. T may be incomplete where the map is only declared.
template <class T>
class SlotMap {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
  };

  Id Insert(std::unique_ptr<T> item) {
    uint32_t index;
    if (_free.empty()) {
      index = static_cast<uint32_t>(_slots.size());
      _slots.push_back({});
    } else {
      index = _free.back();
      _free.pop_back();
    }
    _slots[index].item = std::move(item);
    return {index, _slots[index].generation};
  }

  T* Find(uint32_t index, uint32_t generation) const {
    if (index >= _slots.size() || generation == 0 || _slots[index].generation != generation) return nullptr;
    return _slots[index].item.get();
  }

  // The live object in `index`, or null.
  T* At(uint32_t index) const { return index < _slots.size() ? _slots[index].item.get() : nullptr; }
  uint32_t GenerationAt(uint32_t index) const { return _slots[index].generation; }
  uint32_t Capacity() const { return static_cast<uint32_t>(_slots.size()); }

  void Erase(uint32_t index) {
    Slot& slot = _slots[index];
    slot.item.reset();
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    _free.push_back(index);
  }

  void Clear() {
    for (uint32_t i = 0; i < _slots.size(); ++i) {
      if (_slots[i].item) Erase(i);
    }
  }

 private:
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<T> item;
  };

  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
};

}  // namespace engine
