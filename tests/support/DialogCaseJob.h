// The job of the dialog tests that every operator interface shares
// (DialogCases.h): one BandR setup in millimetres with three computed bends
// (punch P88, die D12, holder H1), sheet 2 mm cold rolled steel, loaded
// through the exports as a host does.
#ifndef PPDRIVER_TESTS_SUPPORT_DIALOGCASEJOB_H
#define PPDRIVER_TESTS_SUPPORT_DIALOGCASEJOB_H

#include <string>

namespace pp::test {

// Loads the job into the library's database. The programs go beside
// `partFile`; `tableFolder` holds the material tables f_1 ... f_4 and
// `toolNameFile` is the tool-name conversion file.
void LoadDialogCaseJob(const std::string& partFile, const std::string& tableFolder, const std::string& toolNameFile);

}  // namespace pp::test

#endif
