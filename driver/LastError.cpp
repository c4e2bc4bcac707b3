// The export of ppdriver/LastError.h.
#include "ppdriver/LastError.h"

#include "platform/LastError.h"

PPDRIVER_API const char* PPDRIVER_CALL PPDriverLastError(void) { return pp::LastErrorText(); }
