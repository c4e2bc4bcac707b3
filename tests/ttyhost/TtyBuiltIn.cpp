// Links the terminal interface into a test program built on the static
// library, where no ppdriver/libppdriver-tty.so lies by the library code:
// choosing "tty" then runs this copy.
#include "operator/OperatorModuleLoader.h"
#include "operator/tty/TtyModule.h"

namespace {

const bool kBuiltIn = (pp::SetBuiltInOperatorModule("tty", &pp::MakeTtyModuleInterface), true);

}  // namespace
