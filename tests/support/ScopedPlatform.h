// Puts test services in place for one scope and the defaults back after it.
//
//   FakeClock clock;
//   RecordingOperatorInterface ui;
//   ScopedPlatform platform;
//   platform.Use(clock).Use(ui);
#ifndef PPDRIVER_TESTS_SUPPORT_SCOPEDPLATFORM_H
#define PPDRIVER_TESTS_SUPPORT_SCOPEDPLATFORM_H

#include "platform/Platform.h"

namespace pp::test {

class ScopedPlatform {
 public:
  ScopedPlatform() = default;
  ~ScopedPlatform() {
    SetClock(nullptr);
    SetUserStore(nullptr);
    SetFileSystem(nullptr);
    SetOperatorInterface(nullptr);
  }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

  ScopedPlatform& Use(Clock& clock) {
    SetClock(&clock);
    return *this;
  }
  ScopedPlatform& Use(UserStore& store) {
    SetUserStore(&store);
    return *this;
  }
  ScopedPlatform& Use(FileSystem& files) {
    SetFileSystem(&files);
    return *this;
  }
  ScopedPlatform& Use(OperatorInterface& ui) {
    SetOperatorInterface(&ui);
    return *this;
  }
};

}  // namespace pp::test

#endif
