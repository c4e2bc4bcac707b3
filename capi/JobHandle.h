// What a PPDriverJob handle of the C interface is: the job, and the texts
// handed out from it until the next call with it.
#ifndef PPDRIVER_CAPI_JOBHANDLE_H
#define PPDRIVER_CAPI_JOBHANDLE_H

#include "capi/RecordFields.h"
#include "job/Job.h"
#include "ppdriver/ppdriver_c.h"

struct PPDriverJob {
  pp::Job job;
  // Whether the job came from a job file: its faults were named by their
  // places in the file when it was read.
  bool fromFile = false;
  pp::capi::TextStore texts;
};

#endif
