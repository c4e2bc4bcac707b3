/*
 * Turns a decoded program header or step record into a flat list of named, typed values. Each
 * small builder starts from Named, which sets the kind, and fills only the storage that kind uses,
 * leaving the rest at its defaults. HeaderFields and StepFields spell the entries out by hand, and
 * the order written there is the order in which the output forms show them. FloatText stands apart
 * from the lists and gives a float value its text.
 */
#include "ProgramFileFields.h"

#include <charconv>
#include <cmath>

namespace pp::tools {

namespace {

using Kind = FieldValue::Kind;

// Only the pointer `name` is stored, so the characters must outlive the value; the callers here
// pass string literals.
FieldValue Named(const char* name, Kind kind) {
  FieldValue f;
  f.name = name;
  f.kind = kind;
  return f;
}

FieldValue Integer(const char* name, int64_t value) {
  FieldValue f = Named(name, Kind::kInteger);
  f.integer = value;
  return f;
}

// Kept in single precision: as a double, 2.34 would need the longer text 2.33999991... to read
// back exactly.
FieldValue Float(const char* name, float value) {
  FieldValue f = Named(name, Kind::kFloat);
  f.real = value;
  return f;
}

template <size_t N>
FieldValue Text(const char* name, const progfile::TextField<N>& field, char pad = progfile::kTextPad) {
  FieldValue f = Named(name, Kind::kText);
  const CString value = progfile::TextFieldValue(field, pad);
  // The length is passed along, so a 0 byte inside the value would not cut the text short.
  f.text.assign(value.GetString(), static_cast<size_t>(value.GetLength()));
  return f;
}

// A one-byte character field; a 0 byte is no character.
FieldValue Character(const char* name, char value) {
  FieldValue f = Named(name, Kind::kText);
  // A 0 byte leaves the text empty but the entry stays, so the list keeps its length and order.
  if (value != '\0') f.text.assign(1, value);
  return f;
}

// Elements are widened to int64_t one by one, so a uint8_t of 0xFF arrives as 255; `kind` tells
// the output forms whether to show bytes or integers.
template <class Container>
FieldValue List(const char* name, Kind kind, const Container& values) {
  FieldValue f = Named(name, kind);
  f.list.assign(values.begin(), values.end());
  return f;
}

}  // namespace

// Names must stay unique, since the JSON form uses them as object keys and a repeat would
// overwrite the earlier value. Reserved64 is a single byte, wrapped in a vector so that List can
// take it.
std::vector<FieldValue> HeaderFields(const progfile::ProgramHeader& h) {
  return {
      Text("ProgramName", h.ProgramName),
      Text("PartReference", h.PartReference),
      Float("Thickness", h.Thickness),
      Text("MaterialName", h.MaterialName),
      Integer("HardnessValue", h.HardnessValue),
      List("Reserved31", Kind::kBytes, h.Reserved31),
      Text("ConvPunchName", h.ConvPunchName),
      Text("ConvDieName", h.ConvDieName),
      Text("ConvHolderName", h.ConvHolderName),
      Text("ConvSpacerName", h.ConvSpacerName),
      Integer("StepCount", h.StepCount),
      Integer("Year", h.Year),
      Integer("Month", h.Month),
      Integer("Day", h.Day),
      List("Reserved64", Kind::kBytes, std::vector<uint8_t>{h.Reserved64}),
      Integer("Fixed65", h.Fixed65),
      Integer("Fixed69", h.Fixed69),
      Integer("Fixed71", h.Fixed71),
      Integer("MaterialNumber", h.MaterialNumber),
      List("Fixed75", Kind::kIntegers, h.Fixed75),
      Integer("Fixed115", h.Fixed115),
      Integer("Fixed117", h.Fixed117),
      Character("PunchRev", h.PunchRev),
      Character("HolderRev", h.HolderRev),
      Character("DieRev", h.DieRev),
  };
}

// Has to give the same fields in the same order for every record: the step table takes its column
// names and kinds from the first record and finds the cells of the others by position.
std::vector<FieldValue> StepFields(const progfile::StepRecord& s) {
  return {
      Integer("SequenceOrder", s.SequenceOrder),
      Float("StepValue", s.StepValue),
      Integer("FlagAutoCompen", s.FlagAutoCompen),
      Integer("CoiningFlag", s.CoiningFlag),
      Integer("BendLength", s.BendLength),
      Integer("FlangeLength", s.FlangeLength),
      Float("BendAngle", s.BendAngle),
      Float("Y1", s.Y1),
      Float("Y2", s.Y2),
      Float("GaugeY1", s.GaugeY1),
      Float("GaugeY2", s.GaugeY2),
      Float("GaugeZ1", s.GaugeZ1),
      Float("GaugeZ2", s.GaugeZ2),
      Float("GaugeX1", s.GaugeX1),
      Float("GaugeX2", s.GaugeX2),
      Text("AuxFunc", s.AuxFunc, progfile::record::kAuxFuncPad),
      Integer("FlagSheetMove", s.FlagSheetMove),
      Integer("TonnageValue", s.TonnageValue),
      Integer("Zero62", s.Zero62),
      Integer("Zero64", s.Zero64),
      Integer("ODC", s.ODC),
      Integer("BendingSpeed", s.BendingSpeed),
      Integer("ReturnSpeed", s.ReturnSpeed),
      Integer("BGRetractFlag", s.BGRetractFlag),
      Integer("CycleNo", s.CycleNo),
      Float("RetractStroke", s.RetractStroke),
      Float("DwellBG", s.DwellBG),
      Integer("Zero84", s.Zero84),
      Float("DwellEndBend", s.DwellEndBend),
      Integer("Zero90", s.Zero90),
      Integer("Zero92", s.Zero92),
      Integer("BendNoBGPos", s.BendNoBGPos),
      Float("Y1Compen", s.Y1Compen),
      Float("Y2Compen", s.Y2Compen),
      Float("X1Compen", s.X1Compen),
      Float("X2Compen", s.X2Compen),
      Float("R1Compen", s.R1Compen),
      Float("R2Compen", s.R2Compen),
      Float("Z1Compen", s.Z1Compen),
      Float("Z2Compen", s.Z2Compen),
      Float("AngleCompen", s.AngleCompen),
      List("Reserved132", Kind::kBytes, s.Reserved132),
      Float("PinchPointValue", s.PinchPointValue),
      Float("Offset", s.Offset),
  };
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[32];
  // Without a precision argument, to_chars picks the shortest text that reads back exactly. It
  // writes no terminator, hence the end pointer below, and 32 characters hold any finite float.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

}  // namespace pp::tools
