// Writing an assembled program through the file layer.
#ifndef PPDRIVER_DRIVER_PROGRAMWRITER_H
#define PPDRIVER_DRIVER_PROGRAMWRITER_H

#include "assembly/ProgramAssembly.h"
#include "ppdriver/CString.h"
#include "platform/PendingStatus.h"
#include "platform/Status.h"

namespace pp {

// Writes the program `assembly` assembles to `path`: the header, then the
// records in pieces of 4,096, so that a large program never sits in memory
// whole. As each step's record is made, the step's warning is shown to the
// operator and its outcome reported to the host; once the file is closed,
// the program-written event follows. The file layer makes the file appear
// only when it is complete, so a failure never leaves a half-written program
// behind. A file that cannot be created is told to the operator at once
// ("Open file fails!", 51006) and fails with that number; every failure
// names the path, what failed and the system's reason.
//
// `serialStored` is the store of the serial that names the program, perhaps
// still running: the records are made and written to the unnamed new file
// meanwhile, but nothing is shown or reported, and the file is not put in
// place, before it has succeeded. When it fails, its failure is the
// outcome and the program is given up, as if nothing had been written.
Status WriteProgram(assembly::ProgramAssembly& assembly, const CString& path, PendingStatus& serialStored);

}  // namespace pp

#endif
