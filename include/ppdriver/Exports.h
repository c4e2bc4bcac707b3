// The functions a host calls, with C linkage, in this order:
//   CreatePPDBInstance, SetUnit, SetMaterial_1 or SetMaterial_2, SetPathNames
//   and the five Init...Info loaders (in any order), GenerateMachineCodeFile,
//   DestroyPPDBInstance.
// Every function that touches the job database creates it when it does not
// exist yet. Strings are passed by value: the library keeps its own copies.
// No function throws.
#ifndef PPDRIVER_EXPORTS_H
#define PPDRIVER_EXPORTS_H

#include <cstdint>

#include "CPPBGauge.h"
#include "CPPMachine.h"
#include "CPPSetup.h"
#include "CPPStepInfo.h"
#include "CPPTool.h"
#include "CArray.h"
#include "CString.h"
#include "Export.h"

extern "C" {

// Gets or creates the job database; false only when it cannot be allocated.
PPDRIVER_API bool PPDRIVER_CALL CreatePPDBInstance();

// Stores the driver identifier, 4, into *id and returns id. Creates nothing.
PPDRIVER_API int32_t* PPDRIVER_CALL GetDriverID(int32_t* id);

// Empties the five arrays of the database. Unit, paths and material stay.
PPDRIVER_API void PPDRIVER_CALL DestroyPPDBInstance();

// Loaders: replace the database's array with copies of the host's elements,
// in the host's order. The host's array may be changed or freed afterwards.
// A loader (or setter) that runs out of memory keeps nothing of the call and
// remembers the failure: PPDriverLastError says what failed, and
// GenerateMachineCodeFile refuses the job until that part is loaded again.
PPDRIVER_API void PPDRIVER_CALL InitPPSequence(CArray<CPPStepInfo>* sequence);
PPDRIVER_API void PPDRIVER_CALL InitToolInfo(CArray<CPPTool>* tools);
PPDRIVER_API void PPDRIVER_CALL InitSetupInfo(CArray<CPPSetup>* setups);
PPDRIVER_API void PPDRIVER_CALL InitMachineInfo(CArray<CPPMachine>* machines);
PPDRIVER_API void PPDRIVER_CALL InitBkGaugeInfo(CArray<CPPBGauge>* gauges);

// Material given as a code (1 cold rolled steel, 3 aluminium, 5 stainless
// steel, 7 hot rolled steel; 2, 4, 6, 8 also accepted). In an inch job
// (SetUnit(1) called before) the thickness is converted to millimetres.
PPDRIVER_API void PPDRIVER_CALL SetMaterial_1(float thickness, float tensile, int32_t materialCode);
// Material given as a name: "Aluminium" 3, "Hot Rolled Steel" 7,
// "Cold Rolled Steel" 1, "Stainless Steel" 5 (exact, case-sensitive); any
// other name 1.
PPDRIVER_API void PPDRIVER_CALL SetMaterial_2(float thickness, float tensile, CString materialName);
// Length unit of the host's values: 1 inch, anything else millimetre.
PPDRIVER_API void PPDRIVER_CALL SetUnit(int32_t unit);
// The part file path (program files go beside it), the folder of the material
// table files f_1 ... f_4, and the tool-name conversion file.
PPDRIVER_API void PPDRIVER_CALL SetPathNames(CString partFilePath, CString tableFolder, CString toolNameFile);

// Creates the machine programs: one program creation dialog and one program
// file per run of neighbouring steps with the same setup. After each created
// program the part file path (which the dialog's folder button may change)
// is copied into `partPathBuffer` with its terminator; a path of 260 bytes or
// more is not copied (the buffer then holds the empty text). False when a
// program could not be created; generation stops there.
PPDRIVER_API bool PPDRIVER_CALL GenerateMachineCodeFile(char* partPathBuffer);

}  // extern "C"

#endif
