// The export that does the library's work. Nothing escapes it: a file error
// or exhausted memory ends the generation with a message and false.
#include <exception>
#include <new>

#include "driver/CPPCodeGenerator.h"
#include "ppdriver/Exports.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

namespace {

void ShowFailure(const char* what) {
  CString text;
  text.LoadString(pp::resources::IDS_PROGRAM_FAILED);
  text += "\n";
  text += what;
  try {
    AfxMessageBox(text, MB_ICONHAND, 0);
  } catch (...) {
  }
}

}  // namespace

extern "C" bool GenerateMachineCodeFile(char* partPathBuffer) {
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
