#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

// Memory for tweens: blocks of a few fixed sizes, put on a free list once a tween and every handle to
// it are gone, so that starting a tween in a running game allocates nothing once the pool has grown to
// what the game keeps running at once. Bigger requests go to the heap.
class TweenPool {
 public:
  TweenPool() = default;
  ~TweenPool();
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;

  void* Allocate(std::size_t size);
  void Release(void* block, std::size_t size);

 private:
  static constexpr std::array<std::size_t, 3> kBlockSizes{128, 256, 512};
  static int SizeClass(std::size_t size);

  std::array<std::vector<void*>, kBlockSizes.size()> _free;
};

// The allocator tweens are made with (std::allocate_shared): it keeps the pool alive, so a handle
// that outlives the world still frees its tween's block into a live pool.
template <class T>
class TweenPoolAllocator {
 public:
  using value_type = T;

  explicit TweenPoolAllocator(std::shared_ptr<TweenPool> pool) : _pool(std::move(pool)) {}
  template <class U>
  TweenPoolAllocator(const TweenPoolAllocator<U>& other)  // NOLINT(google-explicit-constructor)
      : _pool(other.Pool()) {}

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "tween blocks have the heap's alignment");
    return static_cast<T*>(_pool->Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) { _pool->Release(block, count * sizeof(T)); }

  const std::shared_ptr<TweenPool>& Pool() const { return _pool; }
  template <class U>
  bool operator==(const TweenPoolAllocator<U>& other) const {
    return _pool == other.Pool();
  }

 private:
  std::shared_ptr<TweenPool> _pool;
};

}  // namespace engine
