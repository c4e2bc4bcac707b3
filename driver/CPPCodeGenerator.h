// The generation loop: one program per run of neighbouring steps that share
// a setup index.
#ifndef PPDRIVER_DRIVER_CPPCODEGENERATOR_H
#define PPDRIVER_DRIVER_CPPCODEGENERATOR_H

#include <cstdint>

// The longest part file path, terminator included, that goes back into the
// host's buffer (hosts size such buffers by the system's path limit).
constexpr int32_t kPartPathBufferSize = 260;

class CPPCodeGenerator {
 public:
  CPPCodeGenerator() = default;
  virtual ~CPPCodeGenerator() = default;

  // Lowers every step's setup index by one, then shows one program creation
  // dialog per run and creates the program of each confirmed one. After each
  // created program the part file path is copied into `partPathBuffer`
  // (when not null). 1 when every run was handled, 0 when a program could
  // not be created (the loop stops there).
  int32_t CreatePrograms(int32_t showBrowseButton, char* partPathBuffer);
};

#endif
