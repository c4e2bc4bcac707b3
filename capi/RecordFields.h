// The records of the C interface (ppdriver_c.h) and the classes they stand
// for: a struct's fields checked and handed to the class's own setters, in
// the class's field order, and a record read back through its getters.
#ifndef PPDRIVER_CAPI_RECORDFIELDS_H
#define PPDRIVER_CAPI_RECORDFIELDS_H

#include <cstdint>
#include <deque>
#include <string>

#include "ppdriver/ppdriver.h"
#include "ppdriver/ppdriver_c.h"

namespace pp::capi {

// Texts handed out by the interface (UTF-8 forms of the library's 8-bit
// texts), kept until the holder clears them.
class TextStore {
 public:
  const char* Keep(std::string text);
  void Clear() { m_texts.clear(); }

 private:
  std::deque<std::string> m_texts;
};

// Why a field of a struct was refused: PPDRIVER_ERROR_ARGUMENT or
// PPDRIVER_ERROR_TEXT, and the field's name with the fault
// ("BendLength: 2000 inch (50800 mm) is outside the field's range ...").
struct FieldFault {
  PPDriverStatus status = PPDRIVER_OK;
  std::string what;
};

// Sets every field of `record` from `in`, a whole struct of the library's
// size; `unit` is the job's unit. False with `fault` for the first field
// (in the class's order) that is refused; `record` is then half-set and to
// be thrown away.
bool RecordFromC(const PPDriverStep& in, int32_t unit, CPPStepInfo* record, FieldFault* fault);
bool RecordFromC(const PPDriverTool& in, int32_t unit, CPPTool* record, FieldFault* fault);
bool RecordFromC(const PPDriverSetup& in, int32_t unit, CPPSetup* record, FieldFault* fault);
bool RecordFromC(const PPDriverMachine& in, int32_t unit, CPPMachine* record, FieldFault* fault);
bool RecordFromC(const PPDriverBackGauge& in, int32_t unit, CPPBGauge* record, FieldFault* fault);

// Fills all of `out` (its size set to the library's) from `record`; its
// texts are kept in `texts`.
void RecordToC(const CPPStepInfo& record, PPDriverStep* out, TextStore* texts);
void RecordToC(const CPPTool& record, PPDriverTool* out, TextStore* texts);
void RecordToC(const CPPSetup& record, PPDriverSetup* out, TextStore* texts);
void RecordToC(const CPPMachine& record, PPDriverMachine* out, TextStore* texts);
void RecordToC(const CPPBGauge& record, PPDriverBackGauge* out, TextStore* texts);

// All of `out` with the class's defaults, as ppdriver_c.h describes them.
void DefaultsToC(PPDriverStep* out);
void DefaultsToC(PPDriverTool* out);
void DefaultsToC(PPDriverSetup* out);
void DefaultsToC(PPDriverMachine* out);
void DefaultsToC(PPDriverBackGauge* out);

}  // namespace pp::capi

#endif
