// The daily serial counter of the program names, kept per user as three
// values of a key that the host product's installer creates:
// "Serial Number", "Serial Month" and "Serial Day", each the decimal digits
// of its number followed by zero bytes, 3 bytes in all.
#include <memory>
#include <string>

#include "dialog/CPPProgramDlg.h"
#include "platform/PendingStatus.h"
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
pp::Status WriteValue(pp::UserStoreKey& key, const char* name, int32_t value) {
  CString text;
  text.Format("%d", value);
  if (text.GetLength() > static_cast<int32_t>(kValueSize)) text = "0";
  char buffer[kValueSize] = {};
  for (int32_t i = 0; i < text.GetLength(); ++i) buffer[i] = text.GetAt(i);
  return key.Write(name, buffer, sizeof buffer);
}

// How long a read or store of the counter waits for another program's.
// Nobody holds the lock for more than a read and a store, so a lock not had
// in this time is a fault, not a busy counter.
constexpr int32_t kCounterLockWaitMs = 5000;

// The counter's lock, for one read or one read-check-store, into `*lock`:
// null when there is no counter key (nothing to lock, and no failure). A
// failure (51040) says where and why the lock was not had. Within this
// process a second holder shares it, so the operations below nest.
pp::Status LockCounterAt(const CString& path, std::unique_ptr<pp::UserStoreLock>* lock) {
  const pp::Status locked = pp::GetUserStore().Lock(path, kCounterLockWaitMs, lock);
  if (locked.Ok()) return locked;
  CString text;
  text.FormatMessageId(pp::resources::IDS_SERIAL_COUNTER_BUSY, locked.Text().GetString());
  return pp::Status::Failure(text, pp::resources::IDS_SERIAL_COUNTER_BUSY);
}

pp::Status LockCounter(std::unique_ptr<pp::UserStoreLock>* lock) { return LockCounterAt(CounterKeyPath(), lock); }

}  // namespace

bool IsWow64() {
  // The Windows store asks IsWow64Process of kernel32 (false when the system
  // lacks it) and, when that call fails, shows "Please upgrade to Windows XP
  // SP2 or later." (MB_OK) and answers false; elsewhere the answer is false.
  return pp::GetUserStore().IsWow64();
}

pp::Status CPPProgramDlg::ReadSerialCounter(int32_t& serial, int32_t& month, int32_t& day) {
  // Locked for the read only: a dialog that waits for its operator holds
  // nothing, and "Create..." reads the counter again (ClaimSerial).
  std::unique_ptr<pp::UserStoreLock> lock;
  const pp::Status locked = LockCounter(&lock);
  if (!locked.Ok()) return locked;
  std::unique_ptr<pp::UserStoreKey> key = pp::GetUserStore().OpenKey(CounterKeyPath(), false);
  if (!key) return pp::Status();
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
  return pp::Status();
}

namespace {

// Stores the counter of the key at `path` (the caller may hold its lock
// already: the lock is shared within the process). Touches nothing of a
// dialog and shows nothing, so that it may run on a thread of its own.
pp::Status StoreCounter(const CString& path, int32_t serial, int32_t month, int32_t day) {
  std::unique_ptr<pp::UserStoreLock> lock;
  const pp::Status locked = LockCounterAt(path, &lock);
  if (!locked.Ok()) return locked;
  pp::UserStore& store = pp::GetUserStore();
  std::unique_ptr<pp::UserStoreKey> key = store.OpenKey(path, true);
  pp::Status written;
  if (key) {
    // In this order, stopping at the first failure: a serial that was not
    // stored leaves the date as it was.
    written = WriteValue(*key, "Serial Number", serial);
    if (written.Ok()) written = WriteValue(*key, "Serial Month", month);
    if (written.Ok()) written = WriteValue(*key, "Serial Day", day);
  } else if (store.OpenKey(path, false)) {
    written = pp::Status::Failure(path + ": cannot be opened for writing");
  }
  // The key is only ever opened: without it no serial is kept, and that is no failure.
  if (written.Ok()) return written;
  CString text;
  text.FormatMessageId(pp::resources::IDS_SERIAL_COUNTER_NOT_STORED, written.Text().GetString());
  return pp::Status::Failure(text, pp::resources::IDS_SERIAL_COUNTER_NOT_STORED);
}

}  // namespace

pp::Status CPPProgramDlg::StoreSerialCounter(int32_t serial, int32_t month, int32_t day) {
  return StoreCounter(CounterKeyPath(), serial, month, day);
}

bool CPPProgramDlg::ClaimSerial(bool proposalSeen) {
  m_claimed = pp::PendingStatus();
  CString name = ProgramName;
  name.TrimRight();
  name.MakeUpper();
  const bool keptProposal = name == Proposal.name;
  NameProposal now;
  {
    // One read-check-store under one lock: nobody stores between the read
    // and the store.
    std::unique_ptr<pp::UserStoreLock> lock;
    m_claimed = pp::PendingStatus(LockCounter(&lock));
    // Not had (a failure), or no counter key: nothing to claim, the names
    // all end in 00.
    if (!lock) return true;
    int32_t serial = 0;
    int32_t month = 0;
    int32_t day = 0;
    ReadSerialCounter(serial, month, day);
    now = ProposalFor(serial, month, day);
    const bool taken = now.nextSerial != Proposal.nextSerial || now.month != Proposal.month || now.day != Proposal.day;
    if (!taken || !keptProposal || !proposalSeen) {
      // The serial after the one the counter gives now, so the count never
      // turns back. A name of the operator's own stays theirs; a proposal
      // nobody saw becomes the one free now.
      const CString own = ProgramName;
      Propose(now);
      if (!keptProposal) ProgramName = own;
      // The store waits for the disk: it runs on a thread of its own, under
      // this lock, which goes with the work once the serial is stored for
      // good. Whoever writes the program waits for it before the program is
      // put in place or anything of it is shown (CreateProgram).
      m_claimed = pp::PendingStatus::Start(
          [path = CounterKeyPath(), serial = NextSerial, month = SerialMonth, day = SerialDay,
           held = std::move(lock)] { return StoreCounter(path, serial, month, day); });
      return true;
    }
  }
  // The operator saw a name that another program has now: they see the new
  // one before anything is created under it. The lock is let go first, so
  // that nobody waits while they read the message.
  const CString taken = Proposal.name;
  Propose(now);
  ProgramNameEdit.SetWindowText(ProgramName);
  CString message;
  message.FormatMessageId(pp::resources::IDS_PROGRAM_NAME_TAKEN, taken.GetString(), ProgramName.GetString());
  FailCheck(IDC_PROGRAM_NAME, message);
  return false;
}
