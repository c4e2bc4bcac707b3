// Asks the processor to start loading memory that is about to be read, so
// that a pass over a large array (the job's steps, 512 bytes each) waits for
// memory less often. Only a hint: it changes no value, and does nothing where
// the compiler offers no way to ask.
#ifndef PPDRIVER_PLATFORM_PREFETCH_H
#define PPDRIVER_PLATFORM_PREFETCH_H

#include <cstddef>

namespace pp {

constexpr size_t kCacheLine = 64;

// The `size` bytes at `at`, one cache line after the other.
inline void PrefetchForRead(const void* at, size_t size) {
#if defined(__GNUC__) || defined(__clang__)
  const char* bytes = static_cast<const char*>(at);
  for (size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset, 0, 3);
#else
  (void)at;
  (void)size;
#endif
}

}  // namespace pp

#endif
