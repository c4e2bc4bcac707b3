// The export that does the library's work. Nothing escapes it: every failure
// of the generation, exhausted memory included, ends it with the operator's
// message, the failure outcome and false, and PPDriverLastError then names
// it. A job whose loading failed is refused.
#include <exception>
#include <new>

#include "driver/CPPCodeGenerator.h"
#include "driver/JobLoadFailure.h"
#include "driver/ProgramFailed.h"
#include "ppdriver/Exports.h"

extern "C" bool GenerateMachineCodeFile(char* partPathBuffer) {
  pp::Status status;
  // A job loaded in part is no job: nothing is written for it.
  if (const char* failure = pp::PendingLoadFailure()) {
    status = pp::Status::FailureOrOutOfMemory(failure);
  } else {
    try {
      CPPCodeGenerator generator;
      status = generator.CreatePrograms(1, partPathBuffer);
    } catch (const std::bad_alloc&) {
      status = pp::Status::OutOfMemory();
    } catch (const std::exception& e) {
      status = pp::Status::FailureOrOutOfMemory(e.what());
    } catch (...) {
      status = pp::Status::FailureOrOutOfMemory("Unexpected failure.");
    }
  }
  if (status.Ok()) return true;
  pp::ReportFailure(status);
  return false;
}
