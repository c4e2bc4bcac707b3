// What the bend-data calculation needs of the material, the die and the step.
#ifndef PPDRIVER_BENDDATA_BENDINPUT_H
#define PPDRIVER_BENDDATA_BENDINPUT_H

struct BendInput {
  float MaterialIndex = 0;  // material number 1..4 (0: none); selects table file f_1..f_4
  float Thickness = 0;      // sheet thickness t, mm
  float DieVWidth = 0;      // die V width V, mm
  float DieAngle = 0;       // die angle Ad, degrees
  float DieRadius = 0;      // die radius Rd, mm
  float BendLengthM = 0;    // bend length Lm, metres
  float Tensile = 0;        // tensile value of the material
  float BendAngle = 0;      // included bend angle, degrees (180 = flat)
};

#endif
