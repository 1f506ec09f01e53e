#pragma once
// Counts the heap allocations through operator new of each thread (a frame's are the
// drawing thread's; the music streamer's worker counts its own): included by one file of a
// benchmark, it replaces the global operator new and its array and no-throw forms (the
// aligned forms are not counted; the GL driver's own malloc is not either).
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

// The calling thread's count so far.
inline uint64_t& allocations() {
  static thread_local uint64_t count = 0;
  return count;
}

}  // namespace bench

// Out of line, or GCC would see malloc and free inside and take them for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
  ++bench::allocations();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++bench::allocations();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
