/*
 * Carries records between the plain structs of the C interface and the library's classes, in both
 * directions, from one table of fields per record kind. Each table entry pairs a struct member
 * with the class's setter and getter, and small factories supply the checks that suit its kind of
 * value. RecordFromC walks a table in order and stops at the first value refused, with the reason
 * in the fault; RecordToC clears the struct and reads each entry back. Texts are converted between
 * UTF-8 and Latin-1 on the way, and those handed out live in a TextStore that has to outlast their
 * use. DefaultsToC serves a default-made record through the same tables.
 */
#include "capi/RecordFields.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "input/JsonInput.h"
#include "input/Latin1Text.h"
#include "job/JobLimits.h"

namespace pp::capi {

// The pointer handed out leads into the stored string itself. It stays good only while m_texts
// leaves its elements where they are as more are added: a short string can keep its characters
// inside the string object, so moving the object would leave earlier pointers dangling.
const char* TextStore::Keep(std::string text) {
  m_texts.push_back(std::move(text));
  return m_texts.back().c_str();
}

namespace {

// One field of the struct S and the class T: its name, how it is checked
// and set, and how it is read back.
template <class S, class T>
struct Field {
  const char* name;
  // Returns false with `fault` filled in when the value is refused, and then has not called the
  // record's setter. True does not prove that the setter ran: a Length given as NaN is accepted
  // and leaves the record alone. Only Length looks at `unit`.
  std::function<bool(const S& in, int32_t unit, T* record, FieldFault* fault)> set;
  // Cannot fail. Only the text entries use `texts`; the pointers they put into `out` are good for
  // as long as that store keeps its strings.
  std::function<void(const T& record, S* out, TextStore* texts)> get;
};

// Returns false in every case, so that a check can fill in the fault and leave in one statement.
// The field name and `what` are joined with nothing between them, so `what` has to begin with its
// own space or colon: "ODC" and " is not a finite number" make "ODC is not a finite number".
bool Refuse(const char* field, const std::string& what, FieldFault* fault,
            PPDriverStatus status = PPDRIVER_ERROR_ARGUMENT) {
  fault->status = status;
  fault->what = std::string(field) + what;
  return false;
}

template <class V>
bool Finite(V value) {
  // Has to be `if constexpr`, so that std::isfinite is compiled only for floating-point types.
  // Whole numbers have no infinity or NaN and pass at once.
  if constexpr (std::is_floating_point_v<V>) return std::isfinite(value);
  return true;
}

// A number or a whole number stored as given (only a number that is not
// finite is refused, as a job file can hold none).
template <class S, class T, class M, class V, class R>
Field<S, T> Number(const char* name, M S::*member, void (T::*set)(V), R (T::*get)() const) {
  // The types of the struct member, the setter's parameter and the getter's result are deduced
  // separately, so they may differ, and the casts bridge them in both directions. The lambdas
  // capture the member pointers by value, because the table entry outlives this call.
  return {name,
          [=](const S& in, int32_t, T* record, FieldFault* fault) {
            // Fields made here have no "keep the default" value: a NaN is refused, where Length
            // would accept it.
            if (!Finite(in.*member)) return Refuse(name, " is not a finite number", fault);
            (record->*set)(static_cast<V>(in.*member));
            return true;
          },
          [=](const T& record, S* out, TextStore*) { out->*member = static_cast<M>((record.*get)()); }};
}

// A number stored as given, but only within lo..hi (values the writer turns
// into whole numbers, whose conversion is undefined outside their range).
template <class S, class T, class M, class V, class R>
Field<S, T> Within(const char* name, M S::*member, void (T::*set)(V), R (T::*get)() const, double lo, double hi) {
  // Takes the name and the read-back from Number and replaces only the setter, so reading a record
  // never applies the limits.
  Field<S, T> field = Number(name, member, set, get);
  field.set = [=](const S& in, int32_t, T* record, FieldFault* fault) {
    const double value = in.*member;
    // Written as a negated "inside" test on purpose. NaN compares false with both limits, so the
    // inner condition is false and the value is refused; the seemingly equal `value < lo || value
    // > hi` would let NaN through to the setter.
    if (!(value >= lo && value <= hi))
      return Refuse(name, ": " + NumberText(value) + " is outside " + NumberText(lo) + ".." + NumberText(hi), fault);
    (record->*set)(static_cast<V>(in.*member));
    return true;
  };
  return field;
}

// A length in the job's unit, set through the unit-converting setter with
// the job's unit; NaN keeps the record's default. `limitMm` bounds its
// magnitude in millimetres, as for a job file.
template <class S, class T, class M, class V, class R>
Field<S, T> Length(const char* name, M S::*member, void (T::*set)(V, int32_t), R (T::*get)() const, double limitMm) {
  // The setter is given the job's unit, but the getter takes none, so a value is read back as the
  // record holds it and is not turned back into the unit it was given in.
  return {name,
          [=](const S& in, int32_t unit, T* record, FieldFault* fault) {
            const double given = in.*member;
            // Has to come before the finite test, since std::isfinite is false for NaN as well. In
            // the other order a host could no longer leave a length at the record's default.
            if (std::isnan(given)) return true;
            if (!std::isfinite(given)) return Refuse(name, " is not a finite number", fault);
            // The result is a description of the fault and is empty when the length is within the
            // limit. It needs the unit because the limit is in millimetres while the number is
            // still in the job's unit.
            const std::string outside = LengthOutsideRange(given, unit, limitMm);
            if (!outside.empty()) return Refuse(name, ": " + outside, fault);
            (record->*set)(static_cast<V>(in.*member), unit);
            return true;
          },
          [=](const T& record, S* out, TextStore*) { out->*member = static_cast<M>((record.*get)()); }};
}

// A flag: the class's bool as 0 or 1.
template <class S, class T>
Field<S, T> Flag(const char* name, uint8_t S::*member, void (T::*set)(bool), bool (T::*get)() const) {
  return {name,
          [=](const S& in, int32_t, T* record, FieldFault* fault) {
            // The member is a whole byte, so 2 to 255 are possible and are refused rather than
            // taken as true. A 2 in Reverse gives "Reverse: 2 is neither 0 nor 1".
            if (in.*member > 1) return Refuse(name, ": " + std::to_string(in.*member) + " is neither 0 nor 1", fault);
            (record->*set)(in.*member == 1);
            return true;
          },
          [=](const T& record, S* out, TextStore*) { out->*member = (record.*get)() ? 1 : 0; }};
}

// A UTF-8 text (NULL for the empty one) as the library's 8-bit text, of at
// most `most` characters.
bool ToLatin1(const char* name, const char* utf8, size_t most, std::string* raw, FieldFault* fault) {
  // Cleared first, so that a NULL text leaves an empty string and not what the caller's buffer
  // held before.
  raw->clear();
  if (utf8 == nullptr) return true;
  char32_t bad = 0;
  // A character that Latin-1 lacks is the one fault here with its own status, PPDRIVER_ERROR_TEXT;
  // a text that is too long gets the general argument error.
  if (!Utf8ToLatin1(utf8, raw, &bad)) return Refuse(name, " " + WhyNoLatin1(bad), fault, PPDRIVER_ERROR_TEXT);
  // Counts after the conversion, when each character is one byte. A name of 31 "é" takes 62 bytes
  // in UTF-8 but has size 31 here, so it still fits a limit of 31.
  if (raw->size() > most)
    return Refuse(name, " is longer than " + std::to_string(most) + " characters", fault);
  return true;
}

template <class S, class T>
Field<S, T> Text(const char* name, const char* S::*member, void (T::*set)(CString), CString (T::*get)() const) {
  return {name,
          [=](const S& in, int32_t, T* record, FieldFault* fault) {
            std::string raw;
            // SIZE_MAX means no limit of length: a text field is refused only for a character that
            // cannot be converted.
            if (!ToLatin1(name, in.*member, SIZE_MAX, &raw, fault)) return false;
            (record->*set)(CString(raw.c_str()));
            return true;
          },
          [=](const T& record, S* out, TextStore* texts) {
            // The copy has to be held in a local, because the view made from it on the next line
            // points into its characters while they are converted. Only the string from Keep
            // outlives this lambda.
            const CString text = (record.*get)();
            out->*member = texts->Keep(Latin1ToUtf8(std::string_view(text.GetString(), text.GetLength())));
          }};
}

// The elements of an array of any rank, one after the other.
template <class A>
constexpr size_t kElements = sizeof(A) / sizeof(std::remove_all_extents_t<A>);

// An array field whose setter and getter copy the whole array through a
// pointer to its first element. Numbers must be finite and within
// -bound..bound; flags (bool in the class) 0 or 1.
template <class S, class T, class A, class E, class G>
Field<S, T> Array(const char* name, A S::*member, void (T::*set)(const E*), void (T::*get)(G*) const,
                  double bound = std::numeric_limits<double>::max()) {
  using C = std::remove_all_extents_t<A>;  // the struct's element
  using K = std::remove_all_extents_t<E>;  // the class's element
  // E and G may themselves be rows of a two-dimensional array, which is why K strips all extents
  // to reach the single element. The setter and getter are given no count, so the struct's array
  // must have as many elements, in the same layout, as the class's; a mismatch would make them
  // read or write past the buffer.
  return {name,
          [=](const S& in, int32_t, T* record, FieldFault* fault) {
            // Views an array of any rank as one flat run of elements, so that a single loop serves
            // them all.
            const C* given = reinterpret_cast<const C*>(&(in.*member));
            struct Buffer {
              K data[kElements<A>];
            };
            // Elements are converted into a separate buffer because the struct's and the class's
            // element types may differ, as with bytes against bool. Being on the heap, it costs no
            // stack however large the profile is.
            auto buffer = std::make_unique<Buffer>();
            // The setter takes the array as a whole, so each element is checked before it is
            // called. A fault in the last element therefore leaves the record's array as it was.
            for (size_t i = 0; i < kElements<A>; ++i) {
              // The index in the name is the flat one. In an array of 2 rows of 3, the element
              // [1][2] is reported as 1 * 3 + 2 = 5, that is "[5]".
              const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
              if constexpr (std::is_same_v<K, bool>) {
                if (given[i] > 1)
                  return Refuse(element.c_str(), ": " + std::to_string(given[i]) + " is neither 0 nor 1", fault);
                buffer->data[i] = given[i] == 1;
              } else {
                // Only floating-point elements are checked; whole-number elements pass on
                // unbounded, even if a bound was given.
                if constexpr (std::is_floating_point_v<C>) {
                  if (!std::isfinite(given[i])) return Refuse(element.c_str(), " is not a finite number", fault);
                  // With the default bound, the largest double, no finite value can fail here, so
                  // the test matters only for arrays that pass a limit of their own, such as XX,
                  // YY and ZZ of a step.
                  if (std::fabs(given[i]) > bound)
                    return Refuse(element.c_str(),
                                  ": " + NumberText(given[i]) + " is outside " + NumberText(-bound) + ".." +
                                      NumberText(bound),
                                  fault);
                }
                buffer->data[i] = static_cast<K>(given[i]);
              }
            }
            (record->*set)(reinterpret_cast<const E*>(buffer->data));
            return true;
          },
          [=](const T& record, S* out, TextStore*) {
            struct Buffer {
              K data[kElements<A>];
            };
            // make_unique with empty parentheses zeroes the buffer, so an element that a getter
            // leaves unwritten reads back as 0 and not as stray memory.
            auto buffer = std::make_unique<Buffer>();
            (record.*get)(reinterpret_cast<G*>(buffer->data));
            C* to = reinterpret_cast<C*>(&(out->*member));
            // A bool converts to exactly 0 or 1, so flags read back here pass the check above when
            // they are handed in again.
            for (size_t i = 0; i < kElements<A>; ++i) to[i] = static_cast<C>(buffer->data[i]);
          }};
}

// The step's six tool names, each of at most 31 characters.
Field<PPDriverStep, CPPStepInfo> ToolIds() {
  return {"ToolID",
          [](const PPDriverStep& in, int32_t, CPPStepInfo* record, FieldFault* fault) {
            // Zeroed as a whole, because the copy below brings no terminator. A name of 31
            // characters fills bytes 0 to 30 and byte 31 stays 0; a NULL or empty name leaves its
            // slot all zeros.
            char ids[kToolSlots][32] = {};
            for (int slot = 0; slot < kToolSlots; ++slot) {
              // The slot is part of the name, so a fault says which tool is meant, for example
              // "ToolID[2] is longer than 31 characters".
              const std::string name = "ToolID[" + std::to_string(slot) + "]";
              std::string raw;
              if (!ToLatin1(name.c_str(), in.ToolID[slot], kToolNameLength, &raw, fault)) return false;
              std::memcpy(ids[slot], raw.data(), raw.size());
            }
            // Called once, after all slots have passed, so a bad name in a later slot does not
            // leave the record with some of the new names.
            record->SetToolID(ids);
            return true;
          },
          [](const CPPStepInfo& record, PPDriverStep* out, TextStore* texts) {
            // Not cleared, as GetToolID is relied on to fill each slot. The strnlen below stops at
            // 32 bytes, so a slot without a terminator cannot make the read run into the next one.
            char ids[kToolSlots][32];
            record.GetToolID(ids);
            for (int slot = 0; slot < kToolSlots; ++slot)
              out->ToolID[slot] = texts->Keep(Latin1ToUtf8(std::string_view(ids[slot], strnlen(ids[slot], 32))));
          }};
}

// The fields of each record in the class's field order (so that ControlType
// is set before BendingSpeed, whose setter reads it, and BendType before
// CoiningFlag and Mode).
const std::vector<Field<PPDriverStep, CPPStepInfo>>& Fields(const PPDriverStep*) {
  using S = PPDriverStep;
  using T = CPPStepInfo;
  // Built on the first call and shared from then on; the pointer parameter only selects the
  // overload and is never followed. The kind of entry decides how a value is treated, whatever its
  // name suggests: FlangeLength is a Within, so it is stored without regard to the unit and NaN is
  // refused, while ODC is a Length, so it follows the unit and NaN keeps the default. The first
  // string is what a fault shows to the host, so it follows the struct's spelling.
  static const std::vector<Field<S, T>> fields = {
      Number("NumberInSquence", &S::NumberInSquence, &T::SetNumberInSquence, &T::GetNumberInSquence),
      Text("SetUpName", &S::SetUpName, &T::SetSetUpName, &T::GetSetUpName),
      Number("SetupIndex", &S::SetupIndex, &T::SetSetupIndex, &T::GetSetupIndex),
      Number("BendType", &S::BendType, &T::SetBendType, &T::GetBendType),
      Number("ControlType", &S::ControlType, &T::SetControlType, &T::GetControlType),
      Length("StepValue", &S::StepValue, &T::SetStepValue, &T::GetStepValue, kLengthLimit),
      Number("CycleNo", &S::CycleNo, &T::SetCycleNo, &T::GetCycleNo),
      Number("CoiningFlag", &S::CoiningFlag, &T::SetCoiningFlag, &T::GetCoiningFlag),
      Number("Mode", &S::Mode, &T::SetMode, &T::GetMode),
      Length("BendLength", &S::BendLength, &T::SetBendLength, &T::GetBendLength, kShortLimit),
      Number("BendAngle", &S::BendAngle, &T::SetBendAngle, &T::GetBendAngle),
      Number("Y1", &S::Y1, &T::SetY1, &T::GetY1),
      Number("Y2", &S::Y2, &T::SetY2, &T::GetY2),
      Array("XX", &S::XX, &T::SetXX, &T::GetXX, kGaugeLimit),
      Array("YY", &S::YY, &T::SetYY, &T::GetYY, kGaugeLimit),
      Array("ZZ", &S::ZZ, &T::SetZZ, &T::GetZZ, kGaugeLimit),
      Number("BendDeduction", &S::BendDeduction, &T::SetBendDeduction, &T::GetBendDeduction),
      Within("TonnageValue", &S::TonnageValue, &T::SetTonnageValue, &T::GetTonnageValue, -kWholeLimit, kWholeLimit),
      Length("ODC", &S::ODC, &T::SetODC, &T::GetODC, kShortLimit),
      Length("RetractStroke", &S::RetractStroke, &T::SetRetractStroke, &T::GetRetractStroke, kLengthLimit),
      Length("Offset", &S::Offset, &T::SetOffset, &T::GetOffset, kLengthLimit),
      Number("MaterialVPos", &S::MaterialVPos, &T::SetMaterialVPos, &T::GetMaterialVPos),
      Array("ToolReverse", &S::ToolReverse, &T::SetTollReverse, &T::GetToolReverse),
      ToolIds(),
      Array("RayID", &S::RayID, &T::SetRayID, &T::GetRayID),
      Number("PinchPointValue", &S::PinchPointValue, &T::SetPinchPointValue, &T::GetPinchPointValue),
      Number("FlagAutoCompen", &S::FlagAutoCompen, &T::SetFlagAutoCompen, &T::GetFlagAutoCompen),
      Number("BGRetractFlag", &S::BGRetractFlag, &T::SetBGRetractFlag, &T::GetBGRetractFlag),
      Length("BendingSpeed", &S::BendingSpeed, &T::SetBendingSpeed, &T::GetBendingSpeed, kShortLimit),
      Number("ReturnSpeed", &S::ReturnSpeed, &T::SetReturnSpeed, &T::GetReturnSpeed),
      Number("DwellBG", &S::DwellBG, &T::SetDwellBG, &T::GetDwellBG),
      Number("DwellEndBend", &S::DwellEndBend, &T::SetDwellEndBend, &T::GetDwellEndBend),
      Number("Y1Compen", &S::Y1Compen, &T::SetY1Compen, &T::GetY1Compen),
      Number("Y2Compen", &S::Y2Compen, &T::SetY2Compen, &T::GetY2Compen),
      Number("X1Compen", &S::X1Compen, &T::SetX1Compen, &T::GetX1Compen),
      Number("X2Compen", &S::X2Compen, &T::SetX2Compen, &T::GetX2Compen),
      Number("R1Compen", &S::R1Compen, &T::SetR1Compen, &T::GetR1Compen),
      Number("R2Compen", &S::R2Compen, &T::SetR2Compen, &T::GetR2Compen),
      Number("Z1Compen", &S::Z1Compen, &T::SetZ1Compen, &T::GetZ1Compen),
      Number("Z2Compen", &S::Z2Compen, &T::SetZ2Compen, &T::GetZ2Compen),
      Number("AngleCompen", &S::AngleCompen, &T::SetAngleCompen, &T::GetAngleCompen),
      Number("BendNoBGPos", &S::BendNoBGPos, &T::SetBendNoBGPos, &T::GetBendNoBGPos),
      Text("AuxFunc", &S::AuxFunc, &T::SetAuxFunc, &T::GetAuxFunc),
      Number("FlagSheetMove", &S::FlagSheetMove, &T::SetFlagSheetMove, &T::GetFlagSheetMove),
      Number("SequenceOrder", &S::SequenceOrder, &T::SetSequenceOrder, &T::GetSequenceOrder),
      Within("FlangeLength", &S::FlangeLength, &T::SetFlangeLength, &T::GetFlangeLength, -kWholeLimit, kWholeLimit),
  };
  return fields;
}

const std::vector<Field<PPDriverTool, CPPTool>>& Fields(const PPDriverTool*) {
  using S = PPDriverTool;
  using T = CPPTool;
  // No entry is a Length, so the job's unit has no effect on a tool: its dimensions are stored as
  // they are given. Array entries check and copy the full array whatever the point count says, so
  // floating-point elements past NumProfilePoint must be finite too.
  static const std::vector<Field<S, T>> fields = {
      Text("ToolName", &S::ToolName, &T::SetToolName, &T::GetToolName),
      Text("ToolType", &S::ToolType, &T::SetToolType, &T::GetToolType),
      Text("Category", &S::Category, &T::SetCategory, &T::GetCategory),
      Array("Profile", &S::Profile, &T::SetProfile, &T::GetProfile),
      Number("NumProfilePoint", &S::NumProfilePoint, &T::SetNumProfilePoint, &T::GetNumProfilePoint),
      Array("TipPoint", &S::TipPoint, &T::SetTipPoint, &T::GetTipPoint),
      Array("PrmyAttachPoint", &S::PrmyAttachPoint, &T::SetPrmyAttachPoint, &T::GetPrmyAttachPoint),
      Array("SlaveAttachPoint", &S::SlaveAttachPoint, &T::SetSlaveAttachPoint, &T::GetSlaveAttachPoint),
      Number("ToolHeight", &S::ToolHeight, &T::SetToolHeight, &T::GetToolHeight),
      Number("ToolRealHeight", &S::ToolRealHeight, &T::SetToolRealHeight, &T::GetToolRealHeight),
      Number("ToolWidth", &S::ToolWidth, &T::SetToolWidth, &T::GetToolWidth),
      Number("Edge2ForceLine", &S::Edge2ForceLine, &T::SetEdge2ForceLine, &T::GetEdge2ForceLine),
      Flag("Reverse", &S::Reverse, &T::SetReverse, &T::GetReverse),
      Number("SmallorLarger", &S::SmallorLarger, &T::SetSmallorLarger, &T::GetSmallorLarger),
      Number("VWidth", &S::VWidth, &T::SetVWidth, &T::GetVWidth),
      Number("Angle", &S::Angle, &T::SetAngle, &T::GetAngle),
      Number("Radius", &S::Radius, &T::SetRadius, &T::GetRadius),
      Number("Flag4Die", &S::Flag4Die, &T::SetFlag4Die, &T::GetFlag4Die),
      Number("XAttachOffset", &S::XAttachOffset, &T::SetXAttachOffset, &T::GetXAttachOffset),
      Number("StepHeight", &S::StepHeight, &T::SetStepHeight, &T::GetStepHeight),
      Number("MaxThickness", &S::MaxThickness, &T::SetMaxThickness, &T::GetMaxThickness),
      Number("MinThickness", &S::MinThickness, &T::SetMinThickness, &T::GetMinThickness),
      Number("FollowType", &S::FollowType, &T::SetFollowType, &T::GetFollowType),
      Number("FollowAngle", &S::FollowAngle, &T::SetFollowAngle, &T::GetFollowAngle),
      Number("BackAngle", &S::BackAngle, &T::SetBackAngle, &T::GetBackAngle),
      Number("FrontOffset", &S::FrontOffset, &T::SetFrontOffset, &T::GetFrontOffset),
      Number("BgEdgeMoveIn", &S::BgEdgeMoveIn, &T::SetBgEdgeMoveIn, &T::GetBgEdgeMoveIn),
      Number("MidPointOffset", &S::MidPointOffset, &T::SetMidPointOffset, &T::GetMidPointOffset),
      Number("SecondFollowAngle", &S::SecondFollowAngle, &T::SetSecondFollowAngle, &T::GetSecondFollowAngle),
      Number("TipRadius", &S::TipRadius, &T::SetTipRadius, &T::GetTipRadius),
      Number("TipOffset", &S::TipOffset, &T::SetTipOffset, &T::GetTipOffset),
      Number("VOffset", &S::VOffset, &T::SetVOffset, &T::GetVOffset),
      Number("TipHeightOffset", &S::TipHeightOffset, &T::SetTipHeightOffset, &T::GetTipHeightOffset),
      Number("TipAngle", &S::TipAngle, &T::SetTipAngle, &T::GetTipAngle),
      Number("VAngle", &S::VAngle, &T::SetVAngle, &T::GetVAngle),
      Number("Sectional", &S::Sectional, &T::SetSectional, &T::GetSectional),
      Number("PunchResistance", &S::PunchResistance, &T::SetPunchResistance, &T::GetPunchResistance),
      Number("DieResistance", &S::DieResistance, &T::SetDieResistance, &T::GetDieResistance),
  };
  return fields;
}

const std::vector<Field<PPDriverSetup, CPPSetup>>& Fields(const PPDriverSetup*) {
  using S = PPDriverSetup;
  using T = CPPSetup;
  // Only texts and plain numbers, so a setup can be refused just for a character outside Latin-1
  // or for a number that is not finite. The unit plays no part.
  static const std::vector<Field<S, T>> fields = {
      Text("SetupName", &S::SetupName, &T::SetSetupName, &T::GetSetupName),
      Number("ControlType", &S::ControlType, &T::SetControlType, &T::GetControlType),
      Text("MachineModel", &S::MachineModel, &T::SetMachineModel, &T::GetMachineModel),
      Number("SetupIndex", &S::SetupIndex, &T::SetSetupIndex, &T::GetSetupIndex),
      Text("UserMachineName", &S::UserMachineName, &T::SetUserMachineName, &T::GetUserMachineName),
      Number("BendingCoefficient", &S::BendingCoefficient, &T::SetBendingCoefficient, &T::GetBendingCoefficient),
  };
  return fields;
}

const std::vector<Field<PPDriverMachine, CPPMachine>>& Fields(const PPDriverMachine*) {
  using S = PPDriverMachine;
  using T = CPPMachine;
  // LengthUnit is a Flag here, so only 0 and 1 are accepted, whereas the back gauge has it as a
  // Number. It is stored like the other fields and does not change how they are read; as there is
  // no Length entry, neither does the job's unit.
  static const std::vector<Field<S, T>> fields = {
      Text("UserMachineName", &S::UserMachineName, &T::SetUserMachineName, &T::GetUserMachineName),
      Text("MachineName", &S::MachineName, &T::SetMachineName, &T::GetMachineName),
      Text("CtrlSystem", &S::CtrlSystem, &T::SetCtrlSystem, &T::GetCtrlSystem),
      Text("FingerType", &S::FingerType, &T::SetFingerType, &T::GetFingerType),
      Text("ProtocolBoard", &S::ProtocolBoard, &T::SetProtocolBoard, &T::GetProtocolBoard),
      Number("CylinderNumber", &S::CylinderNumber, &T::SetCylinderNumber, &T::GetCylinderNumber),
      Flag("LengthUnit", &S::LengthUnit, &T::SetLengthUnit, &T::GetLengthUnit),
      Number("Tonnage", &S::Tonnage, &T::SetTonnage, &T::GetTonnage),
      Number("MinTonnage", &S::MinTonnage, &T::SetMinTonnage, &T::GetMinTonnage),
      Number("FrameTightness", &S::FrameTightness, &T::SetFrameTightness, &T::GetFrameTightness),
      Number("OriginPressure", &S::OriginPressure, &T::SetOriginPressure, &T::GetOriginPressure),
      Number("MaxPressure", &S::MaxPressure, &T::SetMaxPressure, &T::GetMaxPressure),
      Number("MaxBendingLength", &S::MaxBendingLength, &T::SetMaxBendingLength, &T::GetMaxBendingLength),
      Number("MaxStrokeHeight", &S::MaxStrokeHeight, &T::SetMaxStrokeHeight, &T::GetMaxStrokeHeight),
      Number("OpenHeight", &S::OpenHeight, &T::SetOpenHeight, &T::GetOpenHeight),
      Number("SignificantHeight", &S::SignificantHeight, &T::SetSignificantHeight, &T::GetSignificantHeight),
      Number("LowerBeamHeight", &S::LowerBeamHeight, &T::SetLowerBeamHeight, &T::GetLowerBeamHeight),
      Number("MainBeamSpan", &S::MainBeamSpan, &T::SetMainBeamSpan, &T::GetMainBeamSpan),
      Number("SignifcantSpan", &S::SignifcantSpan, &T::SetSignifcantSpan, &T::GetSignifcantSpan),
      Number("MainBodyDepth", &S::MainBodyDepth, &T::SetMainBodyDepth, &T::GetMainBodyDepth),
      Number("BlockInUpBeam", &S::BlockInUpBeam, &T::SetBlockInUpBeam, &T::GetBlockInUpBeam),
      Number("BlockInLowBeam", &S::BlockInLowBeam, &T::SetBlockInLowBeam, &T::GetBlockInLowBeam),
      Array("ExtrusionVectorBlockOfUpBeam", &S::ExtrusionVectorBlockOfUpBeam, &T::SetExtrusionVectorBlockOfUpBeam,
            &T::GetExtrusionVectorBlockOfUpBeam),
      Array("ExtrusionVectorBlockOfLowerBeam", &S::ExtrusionVectorBlockOfLowerBeam,
            &T::SetExtrusionVectorBlockOfLowerBeam, &T::GetExtrusionVectorBlockOfLowerBeam),
      Array("UpBeamProfile", &S::UpBeamProfile, &T::SetUpBeamProfile, &T::GetUpBeamProfile),
      Array("NumUpBeamPoint", &S::NumUpBeamPoint, &T::SetNumUpBeamPoint, &T::GetNumUpBeamPoint),
      Array("LowBeamProfile", &S::LowBeamProfile, &T::SetLowBeamProfile, &T::GetLowBeamProfile),
      Array("NumLowerBeamPoint", &S::NumLowerBeamPoint, &T::SetNumLowerBeamPoint, &T::GetNumLowerBeamPoint),
      Array("UpBeamAttach", &S::UpBeamAttach, &T::SetUpBeamAttach, &T::GetUpBeamAttach),
      Array("LowBeamAttach", &S::LowBeamAttach, &T::SetLowBeamAttach, &T::GetLowBeamAttach),
      Flag("clampAtCerter", &S::clampAtCerter, &T::SetclampAtCerter, &T::GetclampAtCerter),
      Number("ClampLength", &S::ClampLength, &T::SetClampLength, &T::GetClampLength),
      Number("ClampPitch", &S::ClampPitch, &T::SetClampPitch, &T::GetClampPitch),
      Number("DefaultPHLLength", &S::DefaultPHLLength, &T::SetDefaultPHLLength, &T::GetDefaultPHLLength),
      Number("DefaultPHLPitch", &S::DefaultPHLPitch, &T::SetDefaultPHLPitch, &T::GetDefaultPHLPitch),
      Array("PHLProfile", &S::PHLProfile, &T::SetPHLProfile, &T::GetPHLProfile),
      Number("NumPHLPoint", &S::NumPHLPoint, &T::SetNumPHLPoint, &T::GetNumPHLPoint),
      Array("PHLTopAttach", &S::PHLTopAttach, &T::SetPHLTopAttach, &T::GetPHLTopAttach),
      Array("PHLPunchAttach", &S::PHLPunchAttach, &T::SetPHLPunchAttach, &T::GetPHLPunchAttach),
      Array("PHLClampAttach", &S::PHLClampAttach, &T::SetPHLClampAttach, &T::GetPHLClampAttach),
      Array("ClampProfile", &S::ClampProfile, &T::SetClampProfile, &T::GetClampProfile),
      Number("NumClampPoint", &S::NumClampPoint, &T::SetNumClampPoint, &T::GetNumClampPoint),
      Array("ClampAttach", &S::ClampAttach, &T::SetClampAttach, &T::GetClampAttach),
  };
  return fields;
}

const std::vector<Field<PPDriverBackGauge, CPPBGauge>>& Fields(const PPDriverBackGauge*) {
  using S = PPDriverBackGauge;
  using T = CPPBGauge;
  // LengthUnit is a plain Number here and is not held to 0 or 1 as for a machine. As with tools
  // and machines, the ranges and finger dimensions are stored as given, without regard to the
  // job's unit, and the profiles are copied in full whatever their point counts say.
  static const std::vector<Field<S, T>> fields = {
      Number("Num", &S::Num, &T::SetNum, &T::GetNum),
      Text("ControlSystem", &S::ControlSystem, &T::SetControlSystem, &T::GetControlSystem),
      Text("FingerType", &S::FingerType, &T::SetFingerType, &T::GetFingerType),
      Number("NumberOfAxis", &S::NumberOfAxis, &T::SetNumberOfAxis, &T::GetNumberOfAxis),
      Number("AdjustmentMethod", &S::AdjustmentMethod, &T::SetAdjustmentMethod, &T::GetAdjustmentMethod),
      Number("LengthUnit", &S::LengthUnit, &T::SetLengthUnit, &T::GetLengthUnit),
      Number("FingerWidth", &S::FingerWidth, &T::SetFingerWidth, &T::GetFingerWidth),
      Number("FingerThickness", &S::FingerThickness, &T::SetFingerThickness, &T::GetFingerThickness),
      Number("FingerVLower", &S::FingerVLower, &T::SetFingerVLower, &T::GetFingerVLower),
      Number("FingerVUpper", &S::FingerVUpper, &T::SetFingerVUpper, &T::GetFingerVUpper),
      Number("FingerAdjustLocation", &S::FingerAdjustLocation, &T::SetFingerAdjustLocation,
             &T::GetFingerAdjustLocation),
      Number("FingerAdjustHeight", &S::FingerAdjustHeight, &T::SetFingerAdjustHeight, &T::GetFingerAdjustHeight),
      Number("FingerHLeft", &S::FingerHLeft, &T::SetFingerHLeft, &T::GetFingerHLeft),
      Number("FingerHRight", &S::FingerHRight, &T::SetFingerHRight, &T::GetFingerHRight),
      Number("FingerContactMin", &S::FingerContactMin, &T::SetFingerContactMin, &T::GetFingerContactMin),
      Number("YRangeMin", &S::YRangeMin, &T::SetYRangeMin, &T::GetYRangeMin),
      Number("YRangeMax", &S::YRangeMax, &T::SetYRangeMax, &T::GetYRangeMax),
      Number("ZRangeMin", &S::ZRangeMin, &T::SetZRangeMin, &T::GetZRangeMin),
      Number("ZRangeMax", &S::ZRangeMax, &T::SetZRangeMax, &T::GetZRangeMax),
      Array("BodyProfile", &S::BodyProfile, &T::SetBodyProfile, &T::GetBodyProfile),
      Number("NumBodyPoint", &S::NumBodyPoint, &T::SetNumBodyPoint, &T::GetNumBodyPoint),
      Array("BodyDir", &S::BodyDir, &T::SetBodyDir, &T::GetBodyDir),
      Array("FingerProfile", &S::FingerProfile, &T::SetFingerProfile, &T::GetFingerProfile),
      Number("NumFingerPoint", &S::NumFingerPoint, &T::SetNumFingerPoint, &T::GetNumFingerPoint),
      Array("FingerDir", &S::FingerDir, &T::SetFingerDir, &T::GetFingerDir),
      Array("MotorProfile", &S::MotorProfile, &T::SetMotorProfile, &T::GetMotorProfile),
      Number("NumMotorPoint", &S::NumMotorPoint, &T::SetNumMotorPoint, &T::GetNumMotorPoint),
      Array("MotorDir", &S::MotorDir, &T::SetMotorDir, &T::GetMotorDir),
  };
  return fields;
}

// Fields are set one by one as they pass, and nothing is undone. After a false return the record
// holds the new values of the fields ahead of the fault and its former ones from there on, so the
// caller should not go on using it as a complete record.
template <class S, class T>
bool FromC(const S& in, int32_t unit, T* record, FieldFault* fault) {
  // The address of `in` serves only to choose the table by its type. The order of the table is the
  // order of the setter calls, on which setters that read earlier fields depend.
  for (const Field<S, T>& field : Fields(&in)) {
    if (!field.set(in, unit, record, fault)) return false;
  }
  return true;
}

template <class S, class T>
void ToC(const T& record, S* out, TextStore* texts) {
  // Clears the struct first, padding included, so that a member with no entry in the table reads
  // as zero or NULL. It has to come before `size` is set, which it would otherwise wipe out.
  std::memset(static_cast<void*>(out), 0, sizeof *out);
  out->size = sizeof *out;
  for (const Field<S, T>& field : Fields(out)) field.get(record, out, texts);
}

// The defaults: a default-made record read back, its texts kept for the
// process (the same for every call).
template <class S, class T>
void Defaults(S* out) {
  // One store for each record type, as each instantiation has its own statics. The text pointers
  // in `defaults` lead into it, so it must be static too; a local store would leave them dangling
  // after the first call.
  static TextStore texts;
  // The record is made and read back only once, on the first call; later calls copy the finished
  // struct. The copies share the same text pointers, so a host may replace a pointer in its own
  // struct but must not write through it.
  static const S defaults = [] {
    S s;
    ToC(T(), &s, &texts);
    return s;
  }();
  *out = defaults;
}

}  // namespace

// The struct's type selects the field table and the record's type the class, so these overloads
// only forward. A new record kind needs a Fields overload as well as its entries here and below.
bool RecordFromC(const PPDriverStep& in, int32_t unit, CPPStepInfo* record, FieldFault* fault) {
  return FromC(in, unit, record, fault);
}
bool RecordFromC(const PPDriverTool& in, int32_t unit, CPPTool* record, FieldFault* fault) {
  return FromC(in, unit, record, fault);
}
bool RecordFromC(const PPDriverSetup& in, int32_t unit, CPPSetup* record, FieldFault* fault) {
  return FromC(in, unit, record, fault);
}
bool RecordFromC(const PPDriverMachine& in, int32_t unit, CPPMachine* record, FieldFault* fault) {
  return FromC(in, unit, record, fault);
}
bool RecordFromC(const PPDriverBackGauge& in, int32_t unit, CPPBGauge* record, FieldFault* fault) {
  return FromC(in, unit, record, fault);
}

// What `out` held before is lost, its size included. Its texts belong to `texts`, so the struct
// may be used only while that store keeps them.
void RecordToC(const CPPStepInfo& record, PPDriverStep* out, TextStore* texts) { ToC(record, out, texts); }
void RecordToC(const CPPTool& record, PPDriverTool* out, TextStore* texts) { ToC(record, out, texts); }
void RecordToC(const CPPSetup& record, PPDriverSetup* out, TextStore* texts) { ToC(record, out, texts); }
void RecordToC(const CPPMachine& record, PPDriverMachine* out, TextStore* texts) { ToC(record, out, texts); }
void RecordToC(const CPPBGauge& record, PPDriverBackGauge* out, TextStore* texts) { ToC(record, out, texts); }

// The two changes below are made to the caller's copy after it is filled, so the shared defaults
// keep their numbers.
void DefaultsToC(PPDriverStep* out) {
  Defaults<PPDriverStep, CPPStepInfo>(out);
  // Millimetre values as the record holds them: NaN keeps them in any unit.
  out->ODC = std::nanf("");
  // When the host hands the struct back unchanged, Length sees NaN and skips the setter, so the
  // new record keeps its own default. If the number stood here instead, a default of 10 mm would
  // be taken as 10 inches in a job that uses inches.
  out->BendingSpeed = std::nan("");
}
// The records from here on have no Length entries, so their defaults can be handed back as plain
// numbers in a job of either unit and need no NaN.
void DefaultsToC(PPDriverTool* out) { Defaults<PPDriverTool, CPPTool>(out); }
void DefaultsToC(PPDriverSetup* out) { Defaults<PPDriverSetup, CPPSetup>(out); }
void DefaultsToC(PPDriverMachine* out) { Defaults<PPDriverMachine, CPPMachine>(out); }
void DefaultsToC(PPDriverBackGauge* out) { Defaults<PPDriverBackGauge, CPPBGauge>(out); }

}  // namespace pp::capi
