#include "ppdriver/Version.h"

// PPDRIVER_VERSION comes from the build (the project's one version number).
PPDRIVER_API const char* PPDRIVER_CALL PPDriverVersion(void) { return PPDRIVER_VERSION; }
