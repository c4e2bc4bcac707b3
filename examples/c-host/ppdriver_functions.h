/* The functions of ppdriver's C interface this host calls, through one table of function pointers: linked
 * to libppdriver.so on Linux, and on Windows looked up in ppdriver.dll with LoadLibrary and GetProcAddress,
 * as a host built with another compiler (MSVC, Delphi, .NET) does it: ppdriver.dll exports every function
 * of ppdriver_c.h under its plain name, with the C calling convention (__cdecl). */
#ifndef PPDRIVER_C_HOST_FUNCTIONS_H
#define PPDRIVER_C_HOST_FUNCTIONS_H

#include <ppdriver/ppdriver_c.h>

/* X(result type, name, parameter list) for each function. */
#define PPDRIVER_HOST_FUNCTIONS(X)                                                                              \
  X(const char*, PPDriverErrorMessage, (void))                                                                \
  X(PPDriverStatus, PPDriverJobLoadFile, (const char* path, PPDriverJob** job))                               \
  X(void, PPDriverJobDestroy, (PPDriverJob * job))                                                            \
  X(PPDriverStatus, PPDriverJobGetPaths,                                                                      \
    (PPDriverJob * job, const char** partFile, const char** tableFolder, const char** toolNameFile))          \
  X(PPDriverStatus, PPDriverJobSetPaths,                                                                      \
    (PPDriverJob * job, const char* partFile, const char* tableFolder, const char* toolNameFile))             \
  X(PPDriverStatus, PPDriverChooseOperatorInterface, (const char* choice))                                    \
  X(PPDriverStatus, PPDriverCreateSerialCounterKey, (void))                                                   \
  X(PPDriverStatus, PPDriverJobGenerate,                                                                      \
    (PPDriverJob * job, const PPDriverGenerateOptions* options, PPDriverResult** result))                     \
  X(PPDriverStatus, PPDriverResultGet, (const PPDriverResult* result, int32_t index, PPDriverOutcome* outcome)) \
  X(PPDriverStatus, PPDriverResultPartFile, (const PPDriverResult* result, const char** path))                \
  X(void, PPDriverResultDestroy, (PPDriverResult * result))

typedef struct PPDriverFunctions {
#define PPDRIVER_HOST_MEMBER(result, name, parameters) result(PPDRIVER_CALL* name) parameters;
  PPDRIVER_HOST_FUNCTIONS(PPDRIVER_HOST_MEMBER)
#undef PPDRIVER_HOST_MEMBER
} PPDriverFunctions;

/* Fills `functions`; 0 when the library or a function cannot be found (printed to standard error). */
int LoadPPDriverFunctions(PPDriverFunctions* functions);

#endif
