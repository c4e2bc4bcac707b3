// The fields of the five job records as a job file names them: each class's
// own field names, in the class's field order, set through its own setters.
#ifndef PPDRIVER_JOBFILE_JOBRECORDFIELDS_H
#define PPDRIVER_JOBFILE_JOBRECORDFIELDS_H

#include <vector>

#include "jobfile/RecordField.h"
#include "ppdriver/ppdriver.h"

namespace pp {

// The step's lengths StepValue, BendLength, ODC, RetractStroke and Offset and
// its BendingSpeed are in the job's unit and go through the unit-converting
// setters; every other field of every record is stored as given.
const std::vector<RecordField<CPPStepInfo>>& StepFields();
const std::vector<RecordField<CPPTool>>& ToolFields();
const std::vector<RecordField<CPPSetup>>& SetupFields();
const std::vector<RecordField<CPPMachine>>& MachineFields();
const std::vector<RecordField<CPPBGauge>>& BackGaugeFields();

}  // namespace pp

#endif
