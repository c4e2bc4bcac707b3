// The export that does the library's work. Nothing escapes it: a file error
// or exhausted memory ends the generation with a message and false, and
// PPDriverLastError then names it. A job whose loading failed is refused.
#include <exception>
#include <new>

#include "driver/CPPCodeGenerator.h"
#include "driver/JobLoadFailure.h"
#include "ppdriver/Exports.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

namespace {

// Tells the operator (and PPDriverLastError) why no program was created.
// Never throws: when even the message cannot be made, the host still gets false.
void ShowFailure(const char* what) noexcept {
  pp::SetLastErrorText(what);
  try {
    CString text;
    text.LoadString(pp::resources::IDS_PROGRAM_FAILED);
    text += "\n";
    text += what;
    AfxMessageBox(text, MB_ICONHAND, 0);
  } catch (...) {
  }
}

}  // namespace

extern "C" bool GenerateMachineCodeFile(char* partPathBuffer) {
  // A job loaded in part is no job: nothing is written for it.
  if (const char* failure = pp::PendingLoadFailure()) {
    ShowFailure(failure);
    return false;
  }
  try {
    CPPCodeGenerator generator;
    return generator.CreatePrograms(1, partPathBuffer) == 1;
  } catch (const pp::FileError& e) {
    ShowFailure(e.what());
  } catch (const std::bad_alloc&) {
    ShowFailure("Not enough memory.");
  } catch (const std::exception& e) {
    ShowFailure(e.what());
  } catch (...) {
    ShowFailure("Unexpected failure.");
  }
  return false;
}
