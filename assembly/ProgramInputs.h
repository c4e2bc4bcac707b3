// What a program file is assembled from: the header data the operator
// confirmed, the run's steps and what their bend data needs of the job. Plain
// values and pointers into the job; nothing here reads a file, shows a box or
// reaches for a global.
#ifndef PPDRIVER_ASSEMBLY_PROGRAMINPUTS_H
#define PPDRIVER_ASSEMBLY_PROGRAMINPUTS_H

#include <cstdint>

#include "ppdriver/CArray.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CPPTool.h"
#include "ppdriver/CString.h"

namespace pp::assembly {

// The header data as the operator confirmed them in the program creation
// dialog: the texts as confirmed, the thickness and hardness in the units the
// dialog showed them in (inches and the inch hardness in an inch job).
struct ConfirmedHeader {
  CString programName;    // trimmed on the right and upper-cased
  CString partReference;  // likewise
  float thickness = 0;
  CString materialName;
  int16_t materialNumber = 0;
  float hardness = 0;
  CString convPunchName;
  CString convDieName;
  CString convHolderName;
  CString convSpacerName;
  CString punchRev;
  CString holderRev;
  CString dieRev;
  CString creationDate;  // "%m/%d/%y"
};

// The header's values as the file takes them.
struct HeaderValues {
  CString programName;
  CString partReference;
  float thickness = 0;  // millimetres, cut as the file takes it
  CString materialName;
  int16_t materialNumber = 0;
  float tensile = 0;     // the hardness in the unit of the material tables
  CString convPunchName;  // trimmed at both ends
  CString convDieName;
  CString convHolderName;
  CString convSpacerName;
  uint8_t year = 0;  // two digits
  uint8_t month = 0;
  uint8_t day = 0;
  char punchRev = 0;  // the mark's first character; 0 for none
  char holderRev = 0;
  char dieRev = 0;
};

// The one place the confirmed values become the file's: in an inch job the
// thickness is cut to three decimals of an inch and converted to
// millimetres and the hardness converted back from the inch form the dialog
// showed; in a millimetre job the thickness is cut to two decimals. Both are
// formed in double precision and kept as float. The converted tool names are
// trimmed of white space at both ends, and the date is read from its text.
HeaderValues HeaderValuesOf(const ConfirmedHeader& confirmed, bool inch);

// Everything a program is assembled from. The pointers must stay valid while
// the assembly lives.
struct ProgramInputs {
  HeaderValues header;
  bool inch = false;                    // the job's unit is 1: the gauges and bump bends are converted
  const CPPStepInfo* steps = nullptr;   // the run's bend steps, in order
  int32_t stepCount = 0;
  const CPPSetup* setup = nullptr;      // the run's setup
  const CPPMachine* machine = nullptr;  // its machine; null when the job has none of its name
  const CArray<CPPTool>* tools = nullptr;
  CString tableFolder;  // where the material tables are
};

}  // namespace pp::assembly

#endif
