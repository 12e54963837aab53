#pragma once

// Counts heap allocations of one thread: every form of operator new and, outside sanitizer builds,
// malloc, calloc and realloc. Include in exactly one source file of a program: it replaces the global
// allocation functions of that program. The counts only run while a CountAllocations scope is open on
// the thread that opened it, so other threads (and the program's start) cost nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CLADEWORKS_COUNT_MALLOC 0
#else
#define CLADEWORKS_COUNT_MALLOC 1
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);
#endif

namespace allocationcounter {

struct Counts {
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;
};

// Trivial thread-locals of the program itself: reading them never allocates.
inline thread_local bool tCounting = false;
inline thread_local Counts tCounts;

inline void Note(std::size_t size) {
  if (!tCounting) return;
  ++tCounts.allocations;
  tCounts.bytes += size;
}

inline void* Allocate(std::size_t size) {
  Note(size);
#if CLADEWORKS_COUNT_MALLOC
  // Straight to the C library, so that the malloc below does not count the same block twice.
  return __libc_malloc(size ? size : 1);
#else
  return std::malloc(size ? size : 1);
#endif
}

inline void* AllocateAligned(std::size_t size, std::size_t alignment) {
  Note(size);
  void* pointer = nullptr;
  if (posix_memalign(&pointer, alignment < sizeof(void*) ? sizeof(void*) : alignment, size ? size : 1) != 0)
    return nullptr;
  return pointer;
}

// Not inlined into the delete operators: GCC would then see operator new's memory reach free() and warn.
[[gnu::noinline]] inline void Release(void* pointer) noexcept {
  std::free(pointer);
}

// Counts the allocations of this thread while it lives.
class CountAllocations {
 public:
  CountAllocations() : _before(tCounts), _wasCounting(tCounting) { tCounting = true; }
  ~CountAllocations() { tCounting = _wasCounting; }
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;

  std::uint64_t Allocations() const { return tCounts.allocations - _before.allocations; }
  std::uint64_t Bytes() const { return tCounts.bytes - _before.bytes; }

 private:
  Counts _before;
  bool _wasCounting;
};

}  // namespace allocationcounter

void* operator new(std::size_t size) {
  if (void* pointer = allocationcounter::Allocate(size)) return pointer;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* pointer = allocationcounter::Allocate(size)) return pointer;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocationcounter::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocationcounter::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* pointer = allocationcounter::AllocateAligned(size, static_cast<std::size_t>(alignment)))
    return pointer;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* pointer = allocationcounter::AllocateAligned(size, static_cast<std::size_t>(alignment)))
    return pointer;
  throw std::bad_alloc();
}
void operator delete(void* pointer) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete[](void* pointer) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
  allocationcounter::Release(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
  allocationcounter::Release(pointer);
}

#if CLADEWORKS_COUNT_MALLOC
extern "C" void* malloc(std::size_t size) {
  allocationcounter::Note(size);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  allocationcounter::Note(count * size);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
  allocationcounter::Note(size);
  return __libc_realloc(pointer, size);
}
#endif
