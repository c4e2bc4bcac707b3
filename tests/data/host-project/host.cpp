// Includes only the umbrella header and drives the exports.
#include <ppdriver/ppdriver.h>

#include <cstdio>

int main() {
  int32_t id = 0;
  GetDriverID(&id);
  CArray<CPPStepInfo> steps;
  steps.SetSize(2);
  steps[1].SetBendLength(100.5f, 0);
  InitPPSequence(&steps);
  const bool created = CreatePPDBInstance();
  DestroyPPDBInstance();
  std::printf("driver %d created %d length %d\n", id, created ? 1 : 0, steps[1].GetBendLength());
  return 0;
}
