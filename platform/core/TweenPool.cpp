/*
 * Rounds requests up to a fixed block size and recycles released blocks through one free list per
 * size; Release needs the size Allocate was given, to pick the same list.
 */
#include "platform/core/TweenPool.h"

namespace engine {

TweenPool::~TweenPool() {
  for (std::size_t i = 0; i < kBlockSizes.size(); ++i)
    for (void* block : _free[i]) ::operator delete(block, kBlockSizes[i]);
}

// The smallest block that fits: 128 bytes give 0, 129 give 1, 513 give -1, meaning the heap.
int TweenPool::SizeClass(std::size_t size) {
  for (std::size_t i = 0; i < kBlockSizes.size(); ++i)
    if (size <= kBlockSizes[i]) return static_cast<int>(i);
  return -1;
}

void* TweenPool::Allocate(std::size_t size) {
  const int sizeClass = SizeClass(size);
  if (sizeClass < 0) return ::operator new(size);
  std::vector<void*>& free = _free[static_cast<std::size_t>(sizeClass)];
  if (free.empty()) return ::operator new(kBlockSizes[static_cast<std::size_t>(sizeClass)]);
  void* block = free.back();
  free.pop_back();
  return block;
}

void TweenPool::Release(void* block, std::size_t size) {
  const int sizeClass = SizeClass(size);
  if (sizeClass < 0) {
    ::operator delete(block, size);
    return;
  }
  _free[static_cast<std::size_t>(sizeClass)].push_back(block);
}

}  // namespace engine
