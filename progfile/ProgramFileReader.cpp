/*
 * Decodes a program file held in memory and tolerates a size that disagrees with StepCount.
 * ReadProgramFile decodes the header first, because its StepCount decides how many records to look
 * for, then decodes those that are both asked for and present. A null `out` or too few bytes for a
 * header gives false; other mismatches keep the decoded data and are described in `problem`.
 */
#include "progfile/ProgramFileReader.h"

#include <algorithm>

namespace pp::progfile {

namespace {

void Report(CString* problem, const CString& text) {
  if (problem != nullptr) *problem = text;
}

}  // namespace

bool ReadProgramFile(const uint8_t* data, size_t size, ProgramFile* out, CString* problem) {
  Report(problem, CString());
  if (out == nullptr) return false;
  *out = ProgramFile();
  // A null buffer counts as empty, so it takes the too-short path below before anything reads
  // through it.
  if (data == nullptr) size = 0;
  if (size < header::kSize) {
    CString text;
    text.Format("the file is %zu bytes, shorter than the %zu-byte header of a program file", size,
                header::kSize);
    Report(problem, text);
    return false;
  }
  DecodeHeader(data, &out->header);

  const int16_t stepCount = out->header.StepCount;
  const size_t present = (size - header::kSize) / record::kSize;
  const size_t trailing = (size - header::kSize) % record::kSize;
  // Tested before the cast to size_t, which would turn -1 into a huge count and let every whole
  // record present be read.
  if (stepCount < 0) {
    CString text;
    text.Format("StepCount is %d, which is negative: no step records read, %zu bytes after the header ignored",
                stepCount, size - header::kSize);
    Report(problem, text);
    return true;
  }

  const size_t wanted = static_cast<size_t>(stepCount);
  // Example: 500 bytes with StepCount 3 leave 376 after the 124-byte header, so 2 records of 144
  // are read, 88 bytes are trailing and 556 were expected.
  const size_t count = std::min(wanted, present);
  out->steps.resize(count);
  for (size_t i = 0; i < count; ++i) DecodeStepRecord(data + RecordOffset(i), &out->steps[i]);

  const size_t expected = FileSize(wanted);
  if (size != expected) {
    CString text;
    text.Format("the file is %zu bytes, but StepCount %d needs %zu (%zu + %zu x %d): ", size, stepCount, expected,
                header::kSize, record::kSize, stepCount);
    CString detail;
    if (size < expected) {
      detail.Format("%zu of %zu step records read", count, wanted);
      if (trailing != 0) {
        CString partial;
        partial.Format(", %zu bytes of a partial record ignored", trailing);
        detail += partial;
      }
    } else {
      detail.Format("%zu bytes after the %s ignored", size - expected, wanted == 0 ? "header" : "last step record");
    }
    Report(problem, text + detail);
  }
  return true;
}

}  // namespace pp::progfile
