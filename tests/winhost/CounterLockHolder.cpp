// counter_lock_holder KEY TIMEOUT_MS: another program of the same user, for
// the Windows tests of the serial counter's lock. It takes the lock of
// HKEY_CURRENT_USER\KEY as the library does, waiting at most TIMEOUT_MS,
// prints "held" or "refused: REASON" on standard output, and keeps the lock
// until its standard input ends (or it is killed).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/windows/RegistryStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: counter_lock_holder KEY TIMEOUT_MS\n");
    return 2;
  }
  pp::RegistryStore store;
  std::unique_ptr<pp::UserStoreLock> lock;
  const pp::Status locked = store.Lock(argv[1], std::atoi(argv[2]), &lock);
  std::printf(lock ? "held\n" : "refused: %s\n", locked.Text().GetString());
  std::fflush(stdout);
  if (!lock) return 1;
  char c = 0;
  while (std::fread(&c, 1, 1, stdin) == 1) {
  }
  return 0;
}
