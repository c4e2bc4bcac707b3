// What the fuzz targets share: a scratch folder per process, writing the
// input to a file there, and checks that stop the run with a report.
//
// Every target defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer (scripts/fuzz) it is a libFuzzer program; otherwise
// ReplayMain.cpp makes it a program that feeds it every file of its corpus.
#ifndef PPDRIVER_TESTS_FUZZ_FUZZSUPPORT_H
#define PPDRIVER_TESTS_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ppdriver/CArray.h"
#include "ppdriver/CPPStepInfo.h"

class CPPProgramDlg;

namespace pp::fuzz {

// Reports `what` (and `detail`, escaped) and aborts, so that libFuzzer keeps
// the input and the replay test fails.
[[noreturn]] void Fail(const char* what, std::string_view detail = {});

inline void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// A message meant as one line: no line break or other control character,
// and no longer than `most` bytes.
void CheckOneLine(std::string_view message, size_t most, const char* what);

// A folder of this process, made at the first call and removed at exit.
const std::string& ScratchFolder();

// Writes `size` bytes to `path` (replacing it); aborts when it cannot.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

// Makes the folder `path` when it is missing; aborts when it cannot.
void MakeFolder(const std::string& path);

// The per-user store below the scratch folder (its root is
// StoreFolder()) and an operator interface that confirms every dialog as
// proposed and sends its texts nowhere, in place for the whole process.
void UseQuietPlatform();
std::string StoreFolder();
// The folder of the serial counter's key in that store; it exists.
std::string CounterKeyFolder();

// A program creation dialog for one coined step of a job with one BandR
// setup, the part file <scratch>/out/part.kvt and the tool-name conversion
// file ToolNameFile(); on the quiet platform. `steps` must outlive it.
std::unique_ptr<CPPProgramDlg> MakeDialog(CArray<CPPStepInfo>* steps);
std::string ToolNameFile();

// Removes everything inside `folder` (not the folder itself).
void EmptyFolder(const std::string& folder);

}  // namespace pp::fuzz

#endif
