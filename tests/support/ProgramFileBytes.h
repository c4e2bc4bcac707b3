// Builds program file bytes in tests from decoded headers and records.
#ifndef PPDRIVER_TESTS_SUPPORT_PROGRAMFILEBYTES_H
#define PPDRIVER_TESTS_SUPPORT_PROGRAMFILEBYTES_H

#include <cstdint>
#include <vector>

#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"

namespace pp::test {

// The header followed by the records, over a zero-filled buffer. The header's
// StepCount is written as it is (it need not match the records).
std::vector<uint8_t> ProgramFileBytes(const progfile::ProgramHeader& header,
                                      const std::vector<progfile::StepRecord>& steps);

// A header and records with a distinct value in every field; `seed` shifts
// the values so that records differ from one another.
progfile::ProgramHeader DistinctHeader();
progfile::StepRecord DistinctStepRecord(int seed);

}  // namespace pp::test

#endif
