#include "AllocationHook.h"

#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t size);

namespace pp::test {

namespace {

bool g_armed = false;
bool g_failed = false;
int64_t g_count = 0;
int64_t g_failAt = 0;

// True when this allocation is the one to fail.
bool CountAndDecide() {
  if (!g_armed) return false;
  ++g_count;
  if (g_failAt != 0 && g_count == g_failAt) {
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
  return g_count;
}

bool AllocationFailed() { return g_failed; }

UncountedAllocations::UncountedAllocations() : m_wasArmed(g_armed) { g_armed = false; }

UncountedAllocations::~UncountedAllocations() { g_armed = m_wasArmed; }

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
