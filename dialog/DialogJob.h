// What the program creation dialog is given of the job: the run's setup and
// the values it proposes the header data from. The dialog only reads them;
// the folder button's choice of a new part file path comes back through
// CPPProgramDlg::PartFilePath.
#ifndef PPDRIVER_DIALOG_DIALOGJOB_H
#define PPDRIVER_DIALOG_DIALOGJOB_H

#include <cstdint>

#include "ppdriver/CArray.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPTool.h"
#include "ppdriver/CString.h"

namespace pp::dialog {

struct DialogJob {
  int32_t unit = 0;                 // 1: inch job; any other value: millimetre job
  const CPPSetup* setup = nullptr;  // the run's setup; never null
  int32_t setupCount = 0;           // setups in the job
  const CArray<CPPTool>* tools = nullptr;
  CString partFilePath;
  CString toolNameFile;
  float materialThickness = 0;  // millimetres
  float materialTensile = 0;
  int32_t materialCode = 0;
};

}  // namespace pp::dialog

#endif
