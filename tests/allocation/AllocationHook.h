// Fails one chosen allocation of this test program: every operator new and
// every malloc of the library's own code (linked with --wrap=malloc) counts.
// Outside an armed stretch nothing is counted or failed.
#ifndef PPDRIVER_TESTS_ALLOCATION_ALLOCATIONHOOK_H
#define PPDRIVER_TESTS_ALLOCATION_ALLOCATIONHOOK_H

#include <cstdint>

namespace pp::test {

// Starts counting; the `failAt`-th allocation from now (1-based) fails,
// none when `failAt` is 0.
void ArmAllocations(int64_t failAt);
// Stops counting; returns how many allocations were made while armed.
int64_t DisarmAllocations();
// Whether the chosen allocation was reached (and failed) since the last arming.
bool AllocationFailed();

// Keeps the hook from counting (or failing) the allocations that this
// thread makes in its scope, such as the test's own records of the
// library's events; other threads' allocations still count.
class UncountedAllocations {
 public:
  UncountedAllocations();
  ~UncountedAllocations();
  UncountedAllocations(const UncountedAllocations&) = delete;
  UncountedAllocations& operator=(const UncountedAllocations&) = delete;
};

}  // namespace pp::test

#endif
