// The stored values of the daily serial counter as the program creation
// dialog reads them: whatever another program left there (any bytes, any
// length, a value missing) reads as numbers of at most three characters, the
// proposed program name keeps its six characters, and the values stored
// next read back as they were stored.
//
// The input is up to three values separated by 0xFF bytes: "Serial Number",
// "Serial Month", "Serial Day"; a value left out is missing.
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "dialog/CPPProgramDlg.h"

using pp::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CArray<CPPStepInfo> steps;
  static std::unique_ptr<CPPProgramDlg> dialog = pp::fuzz::MakeDialog(&steps);
  static const char* const kNames[] = {"Serial Number", "Serial Month", "Serial Day"};
  const std::string folder = pp::fuzz::CounterKeyFolder();
  size_t start = 0;
  for (const char* name : kNames) {
    const std::string path = folder + "/" + name;
    if (start > size) {
      ::unlink(path.c_str());
      continue;
    }
    size_t end = start;
    while (end < size && data[end] != 0xFF) ++end;
    pp::fuzz::WriteFile(path, data + start, end - start);
    start = end + 1;
  }

  int32_t serial = 0, month = 0, day = 0;
  Check(dialog->ReadSerialCounter(serial, month, day).Ok(), "the counter's key can be read");
  // Read like atoi: a sign counts among the three bytes.
  for (int32_t value : {serial, month, day})
    Check(value >= -99 && value <= 999, "a stored value has at most 3 characters");
  dialog->MakeProgramNames();
  Check(dialog->ProgramName.GetLength() == 6, "the program name has six characters", dialog->ProgramName.GetString());
  Check(dialog->NextSerial >= -98 && dialog->NextSerial <= 1000, "the next serial follows a stored one");

  Check(dialog->StoreSerialCounter(dialog->NextSerial, dialog->SerialMonth, dialog->SerialDay).Ok(),
        "the counter can be stored");
  int32_t storedSerial = -1, storedMonth = -1, storedDay = -1;
  Check(dialog->ReadSerialCounter(storedSerial, storedMonth, storedDay).Ok(), "the stored counter can be read");
  // 1000 does not fit the three bytes and starts the count again.
  Check(storedSerial == (dialog->NextSerial == 1000 ? 0 : dialog->NextSerial) &&
            storedMonth == dialog->SerialMonth && storedDay == dialog->SerialDay,
        "the stored counter reads back as stored");
  return 0;
}
