/*
 * Converts one step record between its file bytes and a StepRecord, field by field. The struct
 * cannot simply be copied over the bytes, because a compiler may insert padding where a 4-byte
 * float follows a 2-byte integer. EncodeStepRecord and DecodeStepRecord use the same offset and
 * width for each field they share, and must be changed together. Each call handles a single record
 * and keeps no state, so records can be converted in any order; ReadProgramFile calls the decoder
 * once per record it keeps.
 */
#include "progfile/StepRecord.h"

namespace pp::progfile {

// Every offset below lies inside the record (the layout's static checks), so
// no Put or Get here can be refused.
void EncodeStepRecord(const StepRecord& in, uint8_t* out144) {
  using namespace record;
  const MutableBytes out{out144, kSize};
  PutFixed16(out, kSequenceOrder, in.SequenceOrder);
  PutFloat32(out, kStepValue, in.StepValue);
  PutFixed16(out, kFlagAutoCompen, in.FlagAutoCompen);
  PutFixed16(out, kCoiningFlag, in.CoiningFlag);
  PutFixed16(out, kBendLength, in.BendLength);
  // FlangeLength takes the 32-bit call although BendLength just before it takes the 16-bit one.
  // The call must match the member's type, since a wider or narrower write would spill into the
  // next field or leave part of this one unset.
  PutFixed32(out, kFlangeLength, in.FlangeLength);
  PutFloat32(out, kBendAngle, in.BendAngle);
  PutFloat32(out, kY1, in.Y1);
  PutFloat32(out, kY2, in.Y2);
  PutFloat32(out, kGaugeY1, in.GaugeY1);
  PutFloat32(out, kGaugeY2, in.GaugeY2);
  PutFloat32(out, kGaugeZ1, in.GaugeZ1);
  PutFloat32(out, kGaugeZ2, in.GaugeZ2);
  PutFloat32(out, kGaugeX1, in.GaugeX1);
  PutFloat32(out, kGaugeX2, in.GaugeX2);
  // AuxFunc has its own pad byte, so it is passed explicitly instead of relying on the default.
  // The array already fills the whole width, so its bytes go out as they stand.
  PutText(out, kAuxFunc, kAuxFuncWidth, in.AuxFunc.data(), kAuxFuncWidth, kAuxFuncPad);
  PutFixed16(out, kFlagSheetMove, in.FlagSheetMove);
  // Holds only the low 16 bits as a signed number: a whole tonnage of 40000 would appear here as
  // 40000 - 65536 = -25536.
  PutFixed16(out, kTonnageValue, in.TonnageValue);
  // The Zero members are written from the struct, not as constant zeros, so a nonzero value read
  // from a file survives being encoded again.
  PutFixed16(out, kZero62, in.Zero62);
  PutFixed16(out, kZero64, in.Zero64);
  PutFixed16(out, kODC, in.ODC);
  PutFixed16(out, kBendingSpeed, in.BendingSpeed);
  PutFixed16(out, kReturnSpeed, in.ReturnSpeed);
  PutFixed16(out, kBGRetractFlag, in.BGRetractFlag);
  PutFixed16(out, kCycleNo, in.CycleNo);
  PutFloat32(out, kRetractStroke, in.RetractStroke);
  PutFloat32(out, kDwellBG, in.DwellBG);
  PutFixed16(out, kZero84, in.Zero84);
  PutFloat32(out, kDwellEndBend, in.DwellEndBend);
  PutFixed16(out, kZero90, in.Zero90);
  PutFixed16(out, kZero92, in.Zero92);
  PutFixed16(out, kBendNoBGPos, in.BendNoBGPos);
  PutFloat32(out, kY1Compen, in.Y1Compen);
  PutFloat32(out, kY2Compen, in.Y2Compen);
  PutFloat32(out, kX1Compen, in.X1Compen);
  PutFloat32(out, kX2Compen, in.X2Compen);
  PutFloat32(out, kR1Compen, in.R1Compen);
  PutFloat32(out, kR2Compen, in.R2Compen);
  PutFloat32(out, kZ1Compen, in.Z1Compen);
  PutFloat32(out, kZ2Compen, in.Z2Compen);
  PutFloat32(out, kAngleCompen, in.AngleCompen);
  // The reserved bytes between AngleCompen and this field are passed over, so a caller that wants
  // known values there must fill the buffer before encoding.
  PutFloat32(out, kPinchPointValue, in.PinchPointValue);
  PutFloat32(out, kOffset, in.Offset);
}

void DecodeStepRecord(const uint8_t* in144, StepRecord* out) {
  using namespace record;
  const ConstBytes in{in144, kSize};
  GetFixed16(in, kSequenceOrder, &out->SequenceOrder);
  GetFloat32(in, kStepValue, &out->StepValue);
  GetFixed16(in, kFlagAutoCompen, &out->FlagAutoCompen);
  GetFixed16(in, kCoiningFlag, &out->CoiningFlag);
  GetFixed16(in, kBendLength, &out->BendLength);
  GetFixed32(in, kFlangeLength, &out->FlangeLength);
  GetFloat32(in, kBendAngle, &out->BendAngle);
  GetFloat32(in, kY1, &out->Y1);
  GetFloat32(in, kY2, &out->Y2);
  GetFloat32(in, kGaugeY1, &out->GaugeY1);
  GetFloat32(in, kGaugeY2, &out->GaugeY2);
  GetFloat32(in, kGaugeZ1, &out->GaugeZ1);
  GetFloat32(in, kGaugeZ2, &out->GaugeZ2);
  GetFloat32(in, kGaugeX1, &out->GaugeX1);
  GetFloat32(in, kGaugeX2, &out->GaugeX2);
  // Copies the raw bytes, padding included. To get the text without it, call TextFieldValue with
  // record::kAuxFuncPad.
  GetText(in, kAuxFunc, kAuxFuncWidth, out->AuxFunc.data());
  GetFixed16(in, kFlagSheetMove, &out->FlagSheetMove);
  GetFixed16(in, kTonnageValue, &out->TonnageValue);
  GetFixed16(in, kZero62, &out->Zero62);
  GetFixed16(in, kZero64, &out->Zero64);
  GetFixed16(in, kODC, &out->ODC);
  GetFixed16(in, kBendingSpeed, &out->BendingSpeed);
  GetFixed16(in, kReturnSpeed, &out->ReturnSpeed);
  GetFixed16(in, kBGRetractFlag, &out->BGRetractFlag);
  GetFixed16(in, kCycleNo, &out->CycleNo);
  GetFloat32(in, kRetractStroke, &out->RetractStroke);
  GetFloat32(in, kDwellBG, &out->DwellBG);
  GetFixed16(in, kZero84, &out->Zero84);
  GetFloat32(in, kDwellEndBend, &out->DwellEndBend);
  GetFixed16(in, kZero90, &out->Zero90);
  GetFixed16(in, kZero92, &out->Zero92);
  GetFixed16(in, kBendNoBGPos, &out->BendNoBGPos);
  GetFloat32(in, kY1Compen, &out->Y1Compen);
  GetFloat32(in, kY2Compen, &out->Y2Compen);
  GetFloat32(in, kX1Compen, &out->X1Compen);
  GetFloat32(in, kX2Compen, &out->X2Compen);
  GetFloat32(in, kR1Compen, &out->R1Compen);
  GetFloat32(in, kR2Compen, &out->R2Compen);
  GetFloat32(in, kZ1Compen, &out->Z1Compen);
  GetFloat32(in, kZ2Compen, &out->Z2Compen);
  GetFloat32(in, kAngleCompen, &out->AngleCompen);
  // Kept byte by byte, with no number or text read into them, so a tool can show exactly what the
  // file holds.
  for (size_t i = 0; i < kReserved132Width; ++i) GetByte(in, kReserved132 + i, &out->Reserved132[i]);
  GetFloat32(in, kPinchPointValue, &out->PinchPointValue);
  GetFloat32(in, kOffset, &out->Offset);
}

}  // namespace pp::progfile
