// The export that does the library's work. Nothing escapes it: exhausted
// memory ends the generation with a message and false, and
// PPDriverLastError then names it. A job whose loading failed is refused.
#include <exception>
#include <new>

#include "driver/CPPCodeGenerator.h"
#include "driver/JobLoadFailure.h"
#include "driver/ProgramFailed.h"
#include "ppdriver/Exports.h"

extern "C" bool GenerateMachineCodeFile(char* partPathBuffer) {
  // A job loaded in part is no job: nothing is written for it.
  if (const char* failure = pp::PendingLoadFailure()) {
    pp::ShowProgramFailed(failure);
    return false;
  }
  try {
    CPPCodeGenerator generator;
    return generator.CreatePrograms(1, partPathBuffer) == 1;
  } catch (const std::bad_alloc&) {
    pp::ShowProgramFailed("Not enough memory.");
  } catch (const std::exception& e) {
    pp::ShowProgramFailed(e.what());
  } catch (...) {
    pp::ShowProgramFailed("Unexpected failure.");
  }
  return false;
}
