// The daily serial counter of the program names, kept per user as three
// values of a key that the host product's installer creates:
// "Serial Number", "Serial Month" and "Serial Day", each the decimal digits
// of its number followed by zero bytes, 3 bytes in all.
#include <memory>
#include <string>

#include "dialog/CPPProgramDlg.h"
#include "platform/Platform.h"
#include "platform/SerialCounterKey.h"

namespace {

constexpr size_t kValueSize = 3;

CString CounterKeyPath() { return pp::SerialCounterKeyPath(IsWow64()); }

// The number stored in `bytes`: 1 to 3 digits followed only by zero bytes.
// Anything else (written by another program, or torn) reads as 0, and the
// next store writes the value afresh.
int32_t StoredNumber(const std::string& bytes) {
  size_t digits = 0;
  while (digits < bytes.size() && bytes[digits] >= '0' && bytes[digits] <= '9') ++digits;
  if (digits == 0 || digits > kValueSize) return 0;
  for (size_t i = digits; i < bytes.size(); ++i)
    if (bytes[i] != '\0') return 0;
  int32_t value = 0;
  for (size_t i = 0; i < digits; ++i) value = value * 10 + (bytes[i] - '0');
  return value;
}

// The value `name` of `key`; empty when it does not exist.
std::string ReadValue(pp::UserStoreKey& key, const char* name) {
  std::string bytes;
  if (!key.Read(name, &bytes)) bytes.clear();
  return bytes;
}

// `value` as its digits followed by zero bytes, 3 bytes in all. A number of
// more than three characters (the counter reaches one only as 1000, after a
// stored 999) is stored as 0, which starts the count again.
bool WriteValue(pp::UserStoreKey& key, const char* name, int32_t value) {
  CString text;
  text.Format("%d", value);
  if (text.GetLength() > static_cast<int32_t>(kValueSize)) text = "0";
  char buffer[kValueSize] = {};
  for (int32_t i = 0; i < text.GetLength(); ++i) buffer[i] = text.GetAt(i);
  return key.Write(name, buffer, sizeof buffer);
}

}  // namespace

bool IsWow64() {
  // The Windows store asks IsWow64Process of kernel32 (false when the system
  // lacks it) and, when that call fails, shows "Please upgrade to Windows XP
  // SP2 or later." (MB_OK) and answers false; elsewhere the answer is false.
  return pp::GetUserStore().IsWow64();
}

int32_t CPPProgramDlg::ReadSerialCounter(int32_t& serial, int32_t& month, int32_t& day) {
  std::unique_ptr<pp::UserStoreKey> key = pp::GetUserStore().OpenKey(CounterKeyPath(), false);
  if (!key) return 0;
  const std::string serialBytes = ReadValue(*key, "Serial Number");
  const std::string monthBytes = ReadValue(*key, "Serial Month");
  const std::string dayBytes = ReadValue(*key, "Serial Day");
  key.reset();

  // An empty serial text makes the whole counter 0.
  if (serialBytes.empty() || serialBytes[0] == '\0') {
    serial = 0;
    month = 0;
    day = 0;
  } else {
    serial = StoredNumber(serialBytes);
    month = StoredNumber(monthBytes);
    day = StoredNumber(dayBytes);
  }
  return 1;
}

int32_t CPPProgramDlg::StoreSerialCounter(int32_t serial, int32_t month, int32_t day) {
  // The key is only ever opened: without it no serial is kept.
  std::unique_ptr<pp::UserStoreKey> key = pp::GetUserStore().OpenKey(CounterKeyPath(), true);
  if (!key) return 0;
  bool stored = WriteValue(*key, "Serial Number", serial);
  stored = WriteValue(*key, "Serial Month", month) && stored;
  stored = WriteValue(*key, "Serial Day", day) && stored;
  return stored ? 1 : 0;
}
