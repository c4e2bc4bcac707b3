// ppdriver: everything a host application needs to drive the post-processor.
//
// The host builds the job from the five record classes, hands it over with the
// exported functions and calls GenerateMachineCodeFile.
#ifndef PPDRIVER_PPDRIVER_H
#define PPDRIVER_PPDRIVER_H

#include "Export.h"
#include "CString.h"
#include "CArray.h"
#include "TruncateDecimals.h"
#include "CPPStepInfo.h"
#include "CPPTool.h"
#include "CPPMachine.h"
#include "CPPBGauge.h"
#include "CPPSetup.h"
#include "Exports.h"
#include "LastError.h"
#include "OperatorApi.h"
#include "SerialKey.h"
#include "Version.h"

#endif
