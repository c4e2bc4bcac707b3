/*
 * Converts the header between its file bytes and a ProgramHeader, one field at a time, with each
 * offset taken from the layout constants. EncodeHeader and DecodeHeader mirror each other except
 * for the reserved bytes, which are decoded but not encoded. Decoding a header and encoding it
 * into another buffer therefore does not carry Reserved31 and Reserved64 across. A field added to
 * one function needs its counterpart in the other, or its value is lost on a round trip.
 */
#include "progfile/ProgramHeader.h"

namespace pp::progfile {

namespace {

template <size_t N>
void PutField(MutableBytes out, size_t offset, const TextField<N>& field) {
  // The source length equals the field width, so all N bytes are copied and no padding is added;
  // the array already holds its pad bytes.
  PutText(out, offset, N, field.data(), N);
}

template <size_t N>
void GetField(ConstBytes in, size_t offset, TextField<N>* field) {
  GetText(in, offset, N, field->data());
}

}  // namespace

// Every offset below lies inside the header (the layout's static checks), so
// no Put or Get here can be refused.
void EncodeHeader(const ProgramHeader& in, uint8_t* out124) {
  using namespace header;
  const MutableBytes out{out124, kSize};
  PutField(out, kProgramName, in.ProgramName);
  PutField(out, kPartReference, in.PartReference);
  PutFloat32(out, kThickness, in.Thickness);
  PutField(out, kMaterialName, in.MaterialName);
  PutFixed16(out, kHardnessValue, in.HardnessValue);
  PutField(out, kConvPunchName, in.ConvPunchName);
  PutField(out, kConvDieName, in.ConvDieName);
  PutField(out, kConvHolderName, in.ConvHolderName);
  PutField(out, kConvSpacerName, in.ConvSpacerName);
  PutFixed16(out, kStepCount, in.StepCount);
  PutByte(out, kYear, in.Year);
  PutByte(out, kMonth, in.Month);
  PutByte(out, kDay, in.Day);
  PutFixed32(out, kFixed65, in.Fixed65);
  PutFixed16(out, kFixed69, in.Fixed69);
  PutFixed16(out, kFixed71, in.Fixed71);
  PutFixed16(out, kMaterialNumber, in.MaterialNumber);
  // Element i starts i * kFixed32Size bytes after the first, so the array is packed in the file
  // without gaps.
  for (size_t i = 0; i < kFixed75Count; ++i) PutFixed32(out, kFixed75 + i * kFixed32Size, in.Fixed75[i]);
  PutFixed16(out, kFixed115, in.Fixed115);
  PutFixed32(out, kFixed117, in.Fixed117);
  PutByte(out, kPunchRev, static_cast<uint8_t>(in.PunchRev));
  PutByte(out, kHolderRev, static_cast<uint8_t>(in.HolderRev));
  PutByte(out, kDieRev, static_cast<uint8_t>(in.DieRev));
}

void DecodeHeader(const uint8_t* in124, ProgramHeader* out) {
  using namespace header;
  const ConstBytes in{in124, kSize};
  GetField(in, kProgramName, &out->ProgramName);
  GetField(in, kPartReference, &out->PartReference);
  GetFloat32(in, kThickness, &out->Thickness);
  GetField(in, kMaterialName, &out->MaterialName);
  GetFixed16(in, kHardnessValue, &out->HardnessValue);
  for (size_t i = 0; i < kReserved31Width; ++i) GetByte(in, kReserved31 + i, &out->Reserved31[i]);
  GetField(in, kConvPunchName, &out->ConvPunchName);
  GetField(in, kConvDieName, &out->ConvDieName);
  GetField(in, kConvHolderName, &out->ConvHolderName);
  GetField(in, kConvSpacerName, &out->ConvSpacerName);
  // Stored as read, without a range check. A negative count passes through here, and
  // ReadProgramFile tests for it before it sizes the step list.
  GetFixed16(in, kStepCount, &out->StepCount);
  GetByte(in, kYear, &out->Year);
  GetByte(in, kMonth, &out->Month);
  GetByte(in, kDay, &out->Day);
  GetByte(in, kReserved64, &out->Reserved64);
  GetFixed32(in, kFixed65, &out->Fixed65);
  GetFixed16(in, kFixed69, &out->Fixed69);
  GetFixed16(in, kFixed71, &out->Fixed71);
  GetFixed16(in, kMaterialNumber, &out->MaterialNumber);
  for (size_t i = 0; i < kFixed75Count; ++i) GetFixed32(in, kFixed75 + i * kFixed32Size, &out->Fixed75[i]);
  GetFixed16(in, kFixed115, &out->Fixed115);
  GetFixed32(in, kFixed117, &out->Fixed117);
  // GetByte needs a uint8_t to write to, while the three marks are char members, so each passes
  // through this variable. A stored 0 stays 0, which means no mark.
  uint8_t byte = 0;
  GetByte(in, kPunchRev, &byte);
  out->PunchRev = static_cast<char>(byte);
  GetByte(in, kHolderRev, &byte);
  out->HolderRev = static_cast<char>(byte);
  GetByte(in, kDieRev, &byte);
  out->DieRev = static_cast<char>(byte);
}

}  // namespace pp::progfile
