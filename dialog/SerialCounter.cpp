// The daily serial counter of the program names, kept per user as three
// values of a key that the host product's installer creates:
// "Serial Number", "Serial Month" and "Serial Day", each the decimal digits
// of its number followed by zero bytes, 3 bytes in all.
#include <memory>
#include <string>

#include "dialog/CPPProgramDlg.h"
#include "platform/Platform.h"
#include "platform/SerialCounterKey.h"
#include "resources/StringTable.h"

namespace {

constexpr size_t kValueSize = 3;

CString CounterKeyPath() { return pp::SerialCounterKeyPath(IsWow64()); }

// The number stored in `bytes`, as read into a 3-byte buffer of zero bytes.
// Text that ends within those 3 bytes is read like atoi: leading white space,
// an optional sign, the leading digits (0 when there are none), so " 7" and
// "7x" give 7 and "-5" gives -5. Three bytes without a terminator count only
// when all three are digits; a longer value does not fit the buffer at all.
// Both read as 0, and the next store writes the value afresh.
int32_t StoredNumber(const std::string& bytes) {
  if (bytes.size() > kValueSize) return 0;
  const size_t end = bytes.find('\0');
  const std::string text = bytes.substr(0, end);
  size_t at = 0;
  if (end == std::string::npos && text.size() == kValueSize) {
    for (char c : text)
      if (c < '0' || c > '9') return 0;
  } else {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
  return negative ? -value : value;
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
bool WriteValue(pp::UserStoreKey& key, const char* name, int32_t value, std::string* reason) {
  CString text;
  text.Format("%d", value);
  if (text.GetLength() > static_cast<int32_t>(kValueSize)) text = "0";
  char buffer[kValueSize] = {};
  for (int32_t i = 0; i < text.GetLength(); ++i) buffer[i] = text.GetAt(i);
  return key.Write(name, buffer, sizeof buffer, reason);
}

}  // namespace

bool IsWow64() {
  // The Windows store asks IsWow64Process of kernel32 (false when the system
  // lacks it) and, when that call fails, shows "Please upgrade to Windows XP
  // SP2 or later." (MB_OK) and answers false; elsewhere the answer is false.
  return pp::GetUserStore().IsWow64();
}

// How long a dialog waits for another program to store its serial.
constexpr int32_t kCounterLockWaitMs = 5000;

bool CPPProgramDlg::HoldCounterLock() {
  CounterFailure.Empty();
  if (CounterLock) return true;
  std::string reason;
  CounterLock = pp::GetUserStore().Lock(CounterKeyPath(), kCounterLockWaitMs, &reason);
  if (CounterLock || reason.empty()) return true;
  CounterFailure.FormatMessageId(pp::resources::IDS_SERIAL_COUNTER_BUSY, reason.c_str());
  return false;
}

int32_t CPPProgramDlg::ReadSerialCounter(int32_t& serial, int32_t& month, int32_t& day) {
  // Held until the next serial is stored: nobody else reads this one meanwhile.
  if (!HoldCounterLock()) return 0;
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
  if (!HoldCounterLock()) return 0;
  pp::UserStore& store = pp::GetUserStore();
  const CString path = CounterKeyPath();
  std::unique_ptr<pp::UserStoreKey> key = store.OpenKey(path, true);
  std::string reason;
  bool stored = false;
  if (key) {
    // In this order, stopping at the first failure: a serial that was not
    // stored leaves the date as it was.
    const char* failed = nullptr;
    if (!WriteValue(*key, "Serial Number", serial, &reason)) {
      failed = "Serial Number";
    } else if (!WriteValue(*key, "Serial Month", month, &reason)) {
      failed = "Serial Month";
    } else if (!WriteValue(*key, "Serial Day", day, &reason)) {
      failed = "Serial Day";
    }
    key.reset();
    stored = failed == nullptr;
    if (!stored && reason.empty()) reason = std::string(path.GetString()) + "\\" + failed + ": cannot be written";
  } else if (store.OpenKey(path, false)) {
    reason = std::string(path.GetString()) + ": cannot be opened for writing";
  }
  // The next reader may go on: it reads the serial after this one.
  CounterLock.reset();
  // The key is only ever opened: without it no serial is kept, and that is no failure.
  if (!stored && !reason.empty())
    CounterFailure.FormatMessageId(pp::resources::IDS_SERIAL_COUNTER_NOT_STORED, reason.c_str());
  return stored ? 1 : 0;
}
