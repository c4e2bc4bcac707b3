/*
 * Binds the host's function table by expanding the header's one list, so a function added there
 * needs no edit here.
 */
#include "ppdriver_functions.h"

#include <stdio.h>

#ifdef _WIN32
#include <windows.h>

int LoadPPDriverFunctions(PPDriverFunctions* functions) {
  int found = 1;
  /* The library stays loaded after the return, because the pointers stored in the table lead into
     it. */
  HMODULE dll = LoadLibraryA("ppdriver.dll");
  if (dll == NULL) {
    fprintf(stderr, "c_host: cannot load ppdriver.dll: error %lu\n", (unsigned long)GetLastError());
    return 0;
  }
  /* A FARPROC converts to any function pointer type through void (*)(void). */
#define PPDRIVER_HOST_LOOKUP(result, name, parameters)                                               \
  functions->name = (result(PPDRIVER_CALL*) parameters)(void (*)(void))GetProcAddress(dll, #name); \
  if (functions->name == NULL) {                                                                     \
    fprintf(stderr, "c_host: ppdriver.dll has no function %s\n", #name);                            \
    found = 0;                                                                                       \
  }
  /* A missing export doesn't end the expansion, so one run prints every absent name before 0 is
     returned. */
  PPDRIVER_HOST_FUNCTIONS(PPDRIVER_HOST_LOOKUP)
#undef PPDRIVER_HOST_LOOKUP
  return found;
}

#else

/* The linker resolves these names, so nothing can fail here at run time. */
int LoadPPDriverFunctions(PPDriverFunctions* functions) {
#define PPDRIVER_HOST_LINK(result, name, parameters) functions->name = name;
  PPDRIVER_HOST_FUNCTIONS(PPDRIVER_HOST_LINK)
#undef PPDRIVER_HOST_LINK
  return 1;
}

#endif
