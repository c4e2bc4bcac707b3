// What the bend-data calculation needs of the machine, the setup and the tools.
// Tonnages are the machine's and tools' values times 10, the scale in which
// the calculated force comes out.
#ifndef PPDRIVER_BENDDATA_MACHINEINPUT_H
#define PPDRIVER_BENDDATA_MACHINEINPUT_H

struct MachineInput {
  float FrameFlag = 0;           // 1.0: correct the depth for frame deflection
  float FrameTightness = 0;      // depth per unit of force for the frame correction
  float MaxTonnage = 0;          // machine maximum tonnage x 10
  float MinTonnage = 0;          // machine minimum tonnage x 10
  float MaxBendingLength = 0;    // machine maximum bending length, mm
  float BendingCoefficient = 0;  // bed deflection coefficient of the setup
  float PunchResistance = 0;     // punch allowable tonnage per metre x 10
  float DieResistance = 0;       // die allowable tonnage per metre x 10
};

#endif
