#include "support/InputTraps.h"

#include <chrono>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pp::test {

#ifdef _WIN32
// Windows has no FIFO or device that can be put at a path of the test's
// choosing: the sparse file is the trap there.
const std::vector<TrapCase>& AllTraps() {
  static const std::vector<TrapCase> traps = {{Trap::kSparse, "sparse 8 GiB file"}};
  return traps;
}

TrapFile::TrapFile(Trap trap, const std::string& path) : m_path(path) {
  ::DeleteFileA(path.c_str());
  bool made = false;
  if (trap == Trap::kSparse) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD returned = 0;
      // Where the file system has no sparse files it is a large file all the same.
      ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
      LARGE_INTEGER end;
      end.QuadPart = static_cast<LONGLONG>(kSparseSize);
      made = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
      ::CloseHandle(file);
    }
  }
  if (!made) throw std::runtime_error("cannot make the trap file " + path);
}

TrapFile::~TrapFile() { ::DeleteFileA(m_path.c_str()); }
#else
const std::vector<TrapCase>& AllTraps() {
  static const std::vector<TrapCase> traps = {{Trap::kFifo, "FIFO"},
                                              {Trap::kDevZero, "link to /dev/zero"},
                                              {Trap::kSparse, "sparse 8 GiB file"}};
  return traps;
}

TrapFile::TrapFile(Trap trap, const std::string& path) : m_path(path) {
  ::unlink(path.c_str());
  bool made = false;
  switch (trap) {
    case Trap::kFifo:
      made = ::mkfifo(path.c_str(), 0600) == 0;
      if (made) {
        m_rescue = std::thread([this] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
          while (!m_done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (m_done) return;
          // Opening the write end lets a stuck open go on; closing it ends a stuck read.
          // (It succeeds only while someone has the FIFO open for reading.)
          const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            m_rescued = true;
            ::close(fd);
          }
        });
      }
      break;
    case Trap::kDevZero:
      made = ::symlink("/dev/zero", path.c_str()) == 0;
      break;
    case Trap::kSparse: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(kSparseSize)) == 0;
      if (fd >= 0) ::close(fd);
      break;
    }
    case Trap::kProcFile:
      made = ::symlink("/proc/self/maps", path.c_str()) == 0;
      break;
  }
  if (!made) throw std::runtime_error("cannot make the trap file " + path);
}

TrapFile::~TrapFile() {
  m_done = true;
  if (m_rescue.joinable()) m_rescue.join();
  ::unlink(m_path.c_str());
}

#endif

}  // namespace pp::test
