// Files that trap a careless reader: a FIFO nobody writes to (an ordinary
// open waits forever), a link to /dev/zero (never ends), a sparse file far
// larger than any input (fills memory) and a link to a file of /proc, whose
// size says 0 but which holds more. Each is made at a path the test chooses.
#ifndef PPDRIVER_TESTS_SUPPORT_INPUTTRAPS_H
#define PPDRIVER_TESTS_SUPPORT_INPUTTRAPS_H

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace pp::test {

enum class Trap { kFifo, kDevZero, kSparse, kProcFile };

struct TrapCase {
  Trap trap;
  const char* name;
};

// The traps that no reader may fall into, whatever its limit, named for test
// output. (The /proc file is a trap only for limits below its few kilobytes.)
const std::vector<TrapCase>& AllTraps();

// Sets trap `trap` at `path`. A FIFO comes with a rescue: a reader that is
// still stuck opening or reading it a few seconds later is let go (it then
// sees an empty file), so a faulty reader fails its test instead of hanging it.
class TrapFile {
 public:
  TrapFile(Trap trap, const std::string& path);
  ~TrapFile();
  TrapFile(const TrapFile&) = delete;
  TrapFile& operator=(const TrapFile&) = delete;

  // True when a reader was found stuck on the FIFO and had to be let go.
  bool Rescued() const { return m_rescued; }

  // The size of the sparse file: larger than every limit of the library.
  static constexpr uint64_t kSparseSize = uint64_t{8} << 30;

 private:
  std::string m_path;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_rescued{false};
  std::thread m_rescue;
};

}  // namespace pp::test

#endif
