// The generation loop: one program per run of neighbouring steps that share
// a setup index.
#ifndef PPDRIVER_DRIVER_CPPCODEGENERATOR_H
#define PPDRIVER_DRIVER_CPPCODEGENERATOR_H

#include <cstdint>

#include "platform/Status.h"

// The longest part file path, terminator included, that goes back into the
// host's buffer (hosts size such buffers by the system's path limit).
constexpr int32_t kPartPathBufferSize = 260;

class CPPCodeGenerator {
 public:
  CPPCodeGenerator() = default;
  virtual ~CPPCodeGenerator() = default;

  // Lowers every step's setup index by one, then, for each run, shows one
  // program creation dialog, hands the job and what the operator confirmed
  // to the program assembly and writes the program through the file layer.
  // After each created program the part file path is copied into
  // `partPathBuffer` (when not null). The run's result, its steps' warnings
  // and its program go to the host as outcomes as they happen. A failure
  // stops the loop there and says why; the caller tells the operator and the
  // host (pp::ReportFailure).
  pp::Status CreatePrograms(int32_t showBrowseButton, char* partPathBuffer);
};

#endif
