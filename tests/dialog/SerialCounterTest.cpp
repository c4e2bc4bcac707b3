// The daily serial counter behind the proposed program names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using namespace std::string_literals;

using SerialCounter = DialogFixture;

const std::string kMissing = "(missing)";

TEST_F(SerialCounter, ProposesTheNameFromTheStoredCounter) {
  struct Case {
    const char* what;
    std::string serial;
    std::string month;
    std::string day;
    const char* programName;
    int32_t nextSerial;
  };
  const Case cases[] = {
      {"same day", "7\0\0"s, "4\0\0"s, "9\0\0"s, "040907", 8},
      {"two digits", "42\0"s, "4\0\0"s, "9\0\0"s, "040942", 43},
      {"last of the day", "99\0"s, "4\0\0"s, "9\0\0"s, "040999", 0},
      {"another day", "7\0\0"s, "4\0\0"s, "8\0\0"s, "040900", 1},
      {"another month", "7\0\0"s, "3\0\0"s, "9\0\0"s, "040900", 1},
      {"leading zero", "07\0"s, "04\0"s, "09\0"s, "040907", 8},
      {"no zero bytes", "12"s, "4"s, "9"s, "040912", 13},
      {"empty serial", "\0\0\0"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"missing serial", kMissing, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"missing day", "7\0\0"s, "4\0\0"s, kMissing, "040900", 1},
      {"no leading digits", "x7\0"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"digits after a zero byte", "7\0" "5"s, "4\0\0"s, "9\0\0"s, "040907", 8},
      {"four digits", "1234"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"letters after the digits of the day", "7\0\0"s, "4\0\0"s, "9x\0"s, "040907", 8},
      {"leading blank", " 7\0"s, "4\0\0"s, "9\0\0"s, "040907", 8},
      {"leading tab in the month", "7\0\0"s, "\t4\0"s, "9\0\0"s, "040907", 8},
      {"letter after the digit", "7x\0"s, "4\0\0"s, "9\0\0"s, "040907", 8},
      {"plus sign", "+3\0"s, "4\0\0"s, "9\0\0"s, "040903", 4},
      {"sign without digits", "-\0\0"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"blank only", " \0\0"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      // "0" + "-5" makes the name 7 characters long: BandR cuts it to four
      // characters, "~" and the program number; the count climbs back to 0.
      {"negative", "-5\0"s, "4\0\0"s, "9\0\0"s, "0409~1", -4},
      {"negative on another day", "-5\0"s, "4\0\0"s, "8\0\0"s, "040900", 1},
      {"three digits without a terminator", "123"s, "4\0\0"s, "9\0\0"s, "0409~1", 124},
      {"three bytes without a terminator, not all digits", "12x"s, "4\0\0"s, "9\0\0"s, "040900", 1},
      {"blank before two digits, no terminator", " 12"s, "4\0\0"s, "9\0\0"s, "040900", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUserStore values;
    values.CreateKey(kCounterKey);
    if (c.serial != kMissing) values.Put(kCounterKey, "Serial Number", c.serial);
    if (c.month != kMissing) values.Put(kCounterKey, "Serial Month", c.month);
    if (c.day != kMissing) values.Put(kCounterKey, "Serial Day", c.day);
    SetUserStore(&values);
    const auto dlg = MakeDialog();
    EXPECT_EQ(dlg->ProgramName, c.programName);
    EXPECT_EQ(dlg->NextSerial, c.nextSerial);
    EXPECT_EQ(dlg->SerialMonth, 4);
    EXPECT_EQ(dlg->SerialDay, 9);
  }
  SetUserStore(&store);
}

TEST_F(SerialCounter, UsesTheUtcDate) {
  clock.SetUtcDate({2024, 12, 31});
  clock.SetLocalTime({2025, 1, 1}, 0, 30);
  StoreCounter("3\0\0"s, "12\0"s, "31\0"s);
  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->ProgramName, "123103");
  EXPECT_EQ(dlg->CreationDate, "01/01/25");
}

TEST_F(SerialCounter, ReadReportsTheValues) {
  StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);
  const auto dlg = MakeDialog();
  int32_t serial = -5, month = -5, day = -5;
  EXPECT_TRUE(dlg->ReadSerialCounter(serial, month, day).Ok());
  EXPECT_EQ(serial, 7);
  EXPECT_EQ(month, 4);
  EXPECT_EQ(day, 9);

  // An empty serial clears the date as well.
  for (const std::string& empty : {""s, "\0\0\0"s}) {
    store.Put(kCounterKey, "Serial Number", empty);
    serial = month = day = -5;
    EXPECT_TRUE(dlg->ReadSerialCounter(serial, month, day).Ok());
    EXPECT_EQ(serial, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0);
  }
}

TEST_F(SerialCounter, StoresThreeBytesPerValue) {
  const auto dlg = MakeDialog();
  struct Case {
    int32_t serial, month, day;
    std::string serialBytes, monthBytes, dayBytes;
  };
  const Case cases[] = {
      {7, 4, 9, "7\0\0"s, "4\0\0"s, "9\0\0"s},
      {0, 12, 31, "0\0\0"s, "12\0"s, "31\0"s},
      {999, 1, 1, "999"s, "1\0\0"s, "1\0\0"s},
      {1000, 1, 1, "0\0\0"s, "1\0\0"s, "1\0\0"s},  // does not fit: the count starts again
      {-100, 1, 1, "0\0\0"s, "1\0\0"s, "1\0\0"s},
      {-4, 1, 1, "-4\0"s, "1\0\0"s, "1\0\0"s},  // after a stored -5: read back as -4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    store.writes.clear();
    EXPECT_TRUE(dlg->StoreSerialCounter(c.serial, c.month, c.day).Ok());
    EXPECT_EQ(StoredValue("Serial Number"), c.serialBytes);
    EXPECT_EQ(StoredValue("Serial Month"), c.monthBytes);
    EXPECT_EQ(StoredValue("Serial Day"), c.dayBytes);
    const std::string key = kCounterKey;
    EXPECT_EQ(store.writes, (std::vector<std::string>{key + "|Serial Number", key + "|Serial Month",
                                                      key + "|Serial Day"}));
  }
}

TEST_F(SerialCounter, WithoutTheKeyNamesEndIn00AndNothingIsStored) {
  FakeUserStore empty;
  SetUserStore(&empty);
  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->ProgramName, "040900");
  EXPECT_EQ(dlg->NextSerial, 1);

  int32_t serial = -5, month = -5, day = -5;
  EXPECT_TRUE(dlg->ReadSerialCounter(serial, month, day).Ok()) << "no key is no failure";
  EXPECT_EQ(serial, -5);
  EXPECT_EQ(month, -5);
  EXPECT_EQ(day, -5);

  pp::assembly::ConfirmedHeader header;
  EXPECT_TRUE(dlg->CreateProgram(&header).Ok());
  EXPECT_EQ(header.programName, "040900");
  EXPECT_TRUE(dlg->StoreSerialCounter(1, 4, 9).Ok());
  EXPECT_FALSE(empty.HasKey(kCounterKey));
  EXPECT_TRUE(empty.writes.empty());
  SetUserStore(&store);
}

TEST_F(SerialCounter, StoreReportsAKeyThatRefusesWriting) {
  store.refuseWrite = true;
  const Status stored = MakeDialog()->StoreSerialCounter(1, 4, 9);
  EXPECT_EQ(std::string(stored.Text()),
            "The serial counter of the program names could not be stored, so this program is not created: " +
                std::string(kCounterKey) + ": cannot be opened for writing");
  EXPECT_EQ(stored.MessageId(), 51041u);
  EXPECT_TRUE(store.writes.empty());
}

// The counter is locked only for a moment: while the proposal is read, and
// for the read-check-store at "Create...", never while the dialog waits.
TEST_F(SerialCounter, IsLockedOnlyToReadAndToStore) {
  StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);
  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->ProgramName, "040907");
  EXPECT_EQ(store.locksHeld, 0) << "nothing held while the dialog is open";
  EXPECT_EQ(store.lockHolds, 1) << "the proposal's read";
  ui.AddDialog([&](DialogOperator& op) {
    EXPECT_EQ(store.locksHeld, 0);
    op.Click(IDOK);
  });
  ASSERT_EQ(dlg->DoModal(), IDOK);
  // The store runs on a thread of its own: CreateProgram waits for it.
  pp::assembly::ConfirmedHeader header;
  ASSERT_TRUE(dlg->CreateProgram(&header).Ok());
  EXPECT_EQ(store.lockHolds, 2) << "one hold for the read, the check and the store, at \"Create...\"";
  EXPECT_EQ(store.locksHeld, 0);
  EXPECT_EQ(store.unlockedReads, 0);
  EXPECT_EQ(store.unlockedWrites, 0);
  EXPECT_EQ(StoredValue("Serial Number"), "8\0\0"s);
}

// A lock that is not had in time is a failure of the program, with the
// reason, whether it is missed for the proposal or at "Create...".
TEST_F(SerialCounter, ALockNotHadIsAFailureWithTheReason) {
  const std::string refusal = "/cfg/Default/.lock: held by another program for more than 5 seconds";
  const std::string failure =
      "The serial counter of the program names could not be locked, so this program is not created: " + refusal;
  StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);
  store.lockRefusal = refusal;
  const auto unnamed = MakeDialog();
  EXPECT_EQ(unnamed->Prepared().Text(), failure.c_str());
  EXPECT_EQ(unnamed->Prepared().MessageId(), 51040u);
  pp::assembly::ConfirmedHeader header;
  EXPECT_EQ(unnamed->CreateProgram(&header).Text(), failure.c_str());

  store.lockRefusal.clear();
  const auto named = MakeDialog();
  EXPECT_TRUE(named->Prepared().Ok());
  ui.AddDialog([&](DialogOperator& op) {
    store.lockRefusal = refusal;
    op.Click(IDOK);
  });
  EXPECT_EQ(named->DoModal(), IDOK) << "the operator confirmed";
  EXPECT_EQ(named->CreateProgram(&header).Text(), failure.c_str());
  EXPECT_TRUE(store.writes.empty());
  EXPECT_FALSE(files.HasFile("/jobs/bracket.PRG"));
  EXPECT_TRUE(ui.messages.empty()) << "the generation driver shows the failure";
}

// Another program is given this dialog's proposed name while it is open.
// The name stays unique, and an operator never gets a name other than the
// one shown: a name they kept is proposed anew and they confirm again; a
// name of their own stays; where nobody saw the proposal (no modal run) the
// free name is taken at once. The counter never turns back.
TEST_F(SerialCounter, ANameTakenWhileTheDialogIsOpenIsNeverGivenTwice) {
  const std::string renewed =
      "Another program was given the name 040907 while this dialog was open. This program is now named 040908: "
      "press \"Create...\" again to create it under that name.";
  struct Case {
    const char* what;
    bool modal;
    const char* typed;  // null: the proposal is kept
    int presses;        // of "Create...", until the dialog closes
    std::vector<std::string> messages;
    const char* created;
    std::string storedAfter;
  };
  const Case cases[] = {
      {"proposal kept", true, nullptr, 2, {renewed}, "040908", "9\0\0"s},
      {"a name of the operator's own", true, "MINE", 1, {}, "MINE", "9\0\0"s},
      {"the proposal typed again", true, "040907", 2, {renewed}, "040908", "9\0\0"s},
      {"nobody saw the proposal", false, nullptr, 0, {}, "040908", "9\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);
    ui.messages.clear();
    files.RemoveFile("/jobs/bracket.PRG");
    const auto dlg = MakeDialog();
    ASSERT_EQ(dlg->ProgramName, "040907");
    // Meanwhile another program stores 040907's successor.
    StoreCounter("8\0\0"s, "4\0\0"s, "9\0\0"s);
    int presses = 0;
    if (c.modal) {
      ui.AddDialog([&](DialogOperator& op) {
        if (c.typed != nullptr) op.TypeText(IDC_PROGRAM_NAME, c.typed);
        while (!op.HasEnded() && presses < 3) {
          op.Click(IDOK);
          ++presses;
          if (!op.HasEnded()) {
            // Shown anew, with the focus on it, as after a failed check.
            EXPECT_EQ(op.Control(IDC_PROGRAM_NAME)->text, "040908");
            EXPECT_EQ(op.Focus(), IDC_PROGRAM_NAME);
            ASSERT_NE(op.LastFailedCheck(), nullptr);
            EXPECT_EQ(op.LastFailedCheck()->text, renewed.c_str());
            EXPECT_EQ(StoredValue("Serial Number"), "8\0\0"s) << "nothing stored before the operator saw the name";
          }
        }
      });
      ASSERT_EQ(dlg->DoModal(), IDOK);
    }
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    pp::assembly::ConfirmedHeader header;
    ASSERT_TRUE(dlg->CreateProgram(&header).Ok());
    EXPECT_EQ(header.programName, c.created);
    EXPECT_EQ(StoredValue("Serial Number"), c.storedAfter);
  }
}

// A serial that could not be stored would be proposed again, so its program
// is not created; the operator learns the store, the value and the reason.
TEST_F(SerialCounter, AStoreThatFailsCreatesNoProgram) {
  struct Case {
    const char* what;
    std::string failValue;
    bool refuseWrite;
    const char* reason;
    std::string serialAfter;
    std::string monthAfter;
  };
  const std::string key = kCounterKey;
  const Case cases[] = {
      {"serial", "Serial Number", false, "/cfg/Default/Serial Number: No space left on device", "7\0\0"s, "3\0\0"s},
      {"month, after the serial", "Serial Month", false, "/cfg/Default/Serial Month: Input/output error", "1\0\0"s,
       "3\0\0"s},
      {"day", "Serial Day", false, "/cfg/Default/Serial Day: Input/output error", "1\0\0"s, "4\0\0"s},
      {"key not writable", "", true, "Software\\Grendavik\\QuarnelixCommon\\Default: cannot be opened for writing",
       "7\0\0"s, "3\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreCounter("7\0\0"s, "3\0\0"s, "9\0\0"s);  // another month: this program gets serial 0
    store.failValue = c.failValue;
    store.failReason = c.failValue.empty() ? "" : c.reason;
    store.refuseWrite = c.refuseWrite;
    const auto dlg = MakeDialog();
    pp::assembly::ConfirmedHeader header;
    const Status created = dlg->CreateProgram(&header);
    const std::string message =
        std::string("The serial counter of the program names could not be stored, so this program is not created: ") +
        c.reason;
    EXPECT_EQ(created.Text(), message.c_str());
    EXPECT_EQ(created.MessageId(), 51041u);
    EXPECT_TRUE(ui.messages.empty()) << "the generation driver shows it, in one box";
    EXPECT_FALSE(files.HasFile("/jobs/bracket.PRG"));
    EXPECT_EQ(StoredValue("Serial Number"), c.serialAfter);
    EXPECT_EQ(StoredValue("Serial Month"), c.monthAfter);
    EXPECT_EQ(store.locksHeld, 0);
  }
}

TEST_F(SerialCounter, Wow64ProcessesUseTheirOwnKey) {
  const std::string wowKey = "Software\\Wow6432Node\\Grendavik\\QuarnelixCommon\\Default";
  store.wow64 = true;
  store.CreateKey(wowKey.c_str());
  store.Put(wowKey, "Serial Number", "5\0\0"s);
  store.Put(wowKey, "Serial Month", "4\0\0"s);
  store.Put(wowKey, "Serial Day", "9\0\0"s);
  StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);  // the plain key is not the one

  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->ProgramName, "040905");
  pp::assembly::ConfirmedHeader header;
  ASSERT_TRUE(dlg->CreateProgram(&header).Ok());
  std::string bytes;
  ASSERT_TRUE(store.Get(wowKey, "Serial Number", &bytes));
  EXPECT_EQ(bytes, "6\0\0"s);
  EXPECT_EQ(StoredValue("Serial Number"), "7\0\0"s);
}

TEST_F(SerialCounter, GarbageIsRewrittenAtTheNextStore) {
  StoreCounter("abcdef"s, "\xff"s, "9999"s);
  pp::assembly::ConfirmedHeader header;
  ASSERT_TRUE(MakeDialog()->CreateProgram(&header).Ok());
  EXPECT_EQ(StoredValue("Serial Number"), "1\0\0"s);
  EXPECT_EQ(StoredValue("Serial Month"), "4\0\0"s);
  EXPECT_EQ(StoredValue("Serial Day"), "9\0\0"s);
}

// Each dialog reads the counter when it is built, after the previous one
// stored it; a cancelled dialog stores nothing.
TEST_F(SerialCounter, DialogsOfADayCountOnFromConfirmedOnes) {
  StoreCounter("7\0\0"s, "4\0\0"s, "9\0\0"s);
  ui.AddDialog([](DialogOperator& op) { op.Click(IDCANCEL); });

  std::vector<std::string> names;
  for (int32_t i = 0; i < 3; ++i) {
    DefaultSteps(run, 1);
    const auto dlg = MakeDialog(run, 0, i);
    names.emplace_back(dlg->ProgramName.GetString());
    if (dlg->DoModal() == IDOK) {
      pp::assembly::ConfirmedHeader header;
      EXPECT_TRUE(dlg->CreateProgram(&header).Ok());
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"040907", "040907", "040908"}));
  EXPECT_EQ(StoredValue("Serial Number"), "9\0\0"s);
}

}  // namespace
}  // namespace pp::test
