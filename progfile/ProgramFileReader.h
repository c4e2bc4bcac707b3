// Reads a program file from its bytes, for tools that show or check files.
#ifndef PPDRIVER_PROGFILE_PROGRAMFILEREADER_H
#define PPDRIVER_PROGFILE_PROGRAMFILEREADER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ppdriver/CString.h"
#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"

namespace pp::progfile {

// A decoded program file.
struct ProgramFile {
  ProgramHeader header;
  std::vector<StepRecord> steps;  // the records read, in file order
};

// Decodes the `size` bytes at `data` into `out`: the header, then
// min(StepCount, whole records present) records; no byte outside the buffer
// is read.
//
// Returns false, with `problem` saying why, when the bytes are shorter than a
// header (then `out` holds an empty file). Otherwise returns true; `problem`
// is then empty for a well-formed file and describes what is wrong when
// StepCount is negative (no records are read) or the size is not
// header::kSize + record::kSize x StepCount. `problem` may be null.
bool ReadProgramFile(const uint8_t* data, size_t size, ProgramFile* out, CString* problem);

}  // namespace pp::progfile

#endif
