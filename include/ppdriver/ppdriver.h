// ppdriver: everything a host application needs to drive the post-processor.
//
// The host builds the job from the five record classes, hands it over with the
// exported functions and calls GenerateMachineCodeFile.
#ifndef PPDRIVER_PPDRIVER_H
#define PPDRIVER_PPDRIVER_H

#include "platform/Export.h"
#include "platform/CString.h"
#include "platform/CArray.h"
#include "model/TruncateDecimals.h"
#include "model/CPPStepInfo.h"
#include "model/CPPTool.h"
#include "model/CPPMachine.h"
#include "model/CPPBGauge.h"
#include "model/CPPSetup.h"
#include "driver/Exports.h"
#include "platform/OperatorApi.h"

#endif
