// Uses its own platform/Export.h next to the library's umbrella header.
#include "platform/Export.h"

#include <ppdriver/ppdriver.h>

#include <cstdio>

HOST_VISIBLE int DriverOfThisHost() {
  int32_t id = 0;
  GetDriverID(&id);
  return id;
}

int main() {
  CArray<CPPTool> tools;
  tools.SetSize(1);
  tools[0].SetToolName("P1");
  InitToolInfo(&tools);
  std::printf("driver %d created %d\n", DriverOfThisHost(), CreatePPDBInstance() ? 1 : 0);
  DestroyPPDBInstance();
  return 0;
}
