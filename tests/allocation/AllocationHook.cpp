#include "AllocationHook.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t size);

namespace pp::test {

namespace {

// The library allocates on threads of its own too (the serial counter's
// store, a large program's pieces): the counts are shared, and a scope that
// is not counted is one thread's.
std::atomic<bool> g_armed{false};
std::atomic<bool> g_failed{false};
std::atomic<int64_t> g_count{0};
std::atomic<int64_t> g_failAt{0};
thread_local int t_uncounted = 0;

// True when this allocation is the one to fail.
bool CountAndDecide() {
  if (!g_armed.load() || t_uncounted > 0) return false;
  const int64_t n = ++g_count;
  const int64_t failAt = g_failAt.load();
  if (failAt != 0 && n == failAt) {
    g_failed = true;
    return true;
  }
  return false;
}

void* Allocate(size_t size) {
  if (CountAndDecide()) return nullptr;
  return __real_malloc(size == 0 ? 1 : size);
}

}  // namespace

void ArmAllocations(int64_t failAt) {
  g_count = 0;
  g_failAt = failAt;
  g_failed = false;
  g_armed = true;
}

int64_t DisarmAllocations() {
  g_armed = false;
  return g_count.load();
}

bool AllocationFailed() { return g_failed.load(); }

UncountedAllocations::UncountedAllocations() { ++t_uncounted; }

UncountedAllocations::~UncountedAllocations() { --t_uncounted; }

}  // namespace pp::test

extern "C" void* __wrap_malloc(size_t size) { return pp::test::Allocate(size); }

void* operator new(size_t size) {
  void* p = pp::test::Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) { return ::operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return pp::test::Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return pp::test::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
