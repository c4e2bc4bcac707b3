/*
 * Wraps ReadJobFile so that its exceptions reach the caller as a status and a message.
 */
#include "jobfile/JobFileModule.h"

#include <new>

#include "input/InputFile.h"
#include "input/JsonInput.h"
#include "jobfile/JobFile.h"
#include "ppdriver/ppdriver_c.h"

extern "C" int32_t PPDriverReadJobFile(const char* path, pp::Job* job, std::string* message) {
  // Memory can also run out while the inner handler builds its message; this outer try catches
  // that too.
  try {
    try {
      pp::ReadJobFile(path, job);
      return PPDRIVER_OK;
    } catch (const pp::InputError& e) {
      // Drops the records read before the fault.
      pp::ClearJob(job);
      *message = pp::DescribeInputError(pp::InputName(path), e);
      return PPDRIVER_ERROR_JOB;
    }
  } catch (const std::bad_alloc&) {
    pp::ClearJob(job);
    *message = pp::InputName(path) + ": memory ran out while it was read";
    return PPDRIVER_ERROR_MEMORY;
  } catch (...) {
    pp::ClearJob(job);
    *message = pp::InputName(path) + ": it cannot be read";
    return PPDRIVER_ERROR_JOB;
  }
}
