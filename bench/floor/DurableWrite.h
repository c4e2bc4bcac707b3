// The floor that the generation benchmarks measure against: the files a
// generation leaves, written durably in the fewest system calls and syncs
// that POSIX allows. Plain C calls only, so that the floor process links
// nothing but the C library.
#ifndef PPDRIVER_BENCH_FLOOR_DURABLEWRITE_H
#define PPDRIVER_BENCH_FLOOR_DURABLEWRITE_H

#include <stddef.h>

namespace bench {

// Puts `size` bytes in place as the file `name` of the folder `folder`: a new
// file beside it is written in one call and synced, renamed over `name`, and
// the folder synced. After a crash `name` holds its old bytes or these, never
// a mix, and once this returns it holds these for good: two syncs, the fewest
// for that guarantee (the rename is what keeps the file whole, and only the
// folder's sync keeps the rename). False when any call fails.
bool WriteDurably(const char* folder, const char* name, const void* data, size_t size);

}  // namespace bench

#endif
