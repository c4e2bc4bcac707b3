// The proposed file name, program name and part reference.
#include <gtest/gtest.h>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using ProgramNaming = DialogFixture;

TEST_F(ProgramNaming, DerivesTheNamesFromThePartFile) {
  struct Case {
    const char* partPath;
    int32_t setups;
    int32_t setupIndex;
    int32_t programCounter;
    int32_t controlType;
    const char* folder;
    const char* baseName;
    const char* fileName;
    const char* partReference;
  };
  const Case cases[] = {
      {"C:\\Jobs\\bracket.kvt", 1, 0, 0, 7, "C:\\Jobs\\", "bracket", "C:\\Jobs\\bracket.PRG", "BRACKET"},
      {"C:\\Jobs\\bracket.kvt", 2, 0, 1, 7, "C:\\Jobs\\", "bracket", "C:\\Jobs\\bracket.S1P2.PRG", "BRACKET"},
      {"C:\\a.b\\part", 1, 0, 0, 7, "C:\\a.b\\", "part", "C:\\a.b\\part.PRG", "PART"},
      {"part.kvt", 1, 0, 0, 7, "", "part", "part.PRG", "PART"},
      {"/jobs/bracket.kvt", 1, 0, 0, 7, "/jobs/", "bracket", "/jobs/bracket.PRG", "BRACKET"},
      {"/jobs/bracket.kvt", 3, 2, 9, 7, "/jobs/", "bracket", "/jobs/bracket.S3P10.PRG", "BRACKET"},
      {"/a.b/part", 1, 0, 0, 7, "/a.b/", "part", "/a.b/part.PRG", "PART"},
      {"/jobs/arm.v2.kvt", 1, 0, 0, 7, "/jobs/", "arm.v2", "/jobs/arm.v2.PRG", "ARM.V2"},
      {"C:\\mixed/sub\\Rib.kvt", 1, 0, 0, 7, "C:\\mixed/sub\\", "Rib", "C:\\mixed/sub\\Rib.PRG", "RIB"},
      {"", 1, 0, 0, 7, "", "", ".PRG", ""},
      // Part references of the BandR and Velantour controls hold 13 characters.
      {"/j/abcdefghijklmnopqrst.kvt", 1, 0, 0, 7, "/j/", "abcdefghijklmnopqrst", "/j/abcdefghijklmnopqrst.PRG",
       "ABCDEFGHIJKL~"},
      {"/j/abcdefghijklmnopqrst.kvt", 1, 0, 0, 2, "/j/", "abcdefghijklmnopqrst", "/j/abcdefghijklmnopqrst.PRG",
       "ABCDEFGHIJKL~"},
      {"/j/abcdefghijklm.kvt", 1, 0, 0, 7, "/j/", "abcdefghijklm", "/j/abcdefghijklm.PRG", "ABCDEFGHIJKLM"},
      {"/j/abcdefghijklmnopqrst.kvt", 1, 0, 0, 0, "/j/", "abcdefghijklmnopqrst", "/j/abcdefghijklmnopqrst.PRG",
       "ABCDEFGHIJKLMNOPQRST"},
      {"/j/abcdefghijklmnopqrst.kvt", 1, 0, 0, 4, "/j/", "abcdefghijklmnopqrst", "/j/abcdefghijklmnopqrst.PRG",
       "ABCDEFGHIJKLMNOPQRST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partPath);
    Db().SetupInfo.RemoveAll();
    for (int32_t i = 0; i < c.setups; ++i) AddSetup(i, c.controlType);
    Db().PartFilePath = c.partPath;
    DefaultSteps(run, 1);
    const auto dlg = MakeDialog(run, c.setupIndex, c.programCounter);
    EXPECT_EQ(dlg->OutputFolder, c.folder);
    EXPECT_EQ(dlg->PartBaseName, c.baseName);
    EXPECT_EQ(dlg->FileName, c.fileName);
    EXPECT_EQ(dlg->PartReference, c.partReference);
    EXPECT_EQ(Db().PartFilePath, c.partPath);
  }
}

// The part reference is the control's 8-bit text of the part file's name:
// Latin-1 letters are upper-cased like ASCII ones, and on POSIX a UTF-8 name
// is converted first (its bytes would be cut in the middle of a character).
TEST_F(ProgramNaming, ThePartReferenceIsLatin1TextOfTheFileName) {
  struct Case {
    const char* partPath;
    const char* partReference;
  };
  const Case cases[] = {
      {"/j/m\xFCller.kvt", "M\xDCLLER"},  // Latin-1 bytes
      {"/j/\xE0\xE9\xEE\xF7\xFE\xFF\xDF.kvt", "\xC0\xC9\xCE\xF7\xDE\xFF\xDF"},
#if !defined(_WIN32)
      {"/j/Teil mit \xC3\x9Cmlaut.kvt", "TEIL MIT \xDCML~"},
      {"/j/gr\xC3\xBC\xC3\x9F\xE2\x82\xAC.kvt", "GR\xDC\xDF?"},
      {"/j/cut\xC3.kvt", "CUT\xC3"},  // no UTF-8: kept as it is
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partPath);
    Db().PartFilePath = c.partPath;
    DefaultSteps(run, 1);
    const auto dlg = MakeDialog(run, 0, 0);
    EXPECT_EQ(std::string(dlg->PartReference.GetString()), c.partReference);
  }
}

// Program names of more than six characters come only from a stored serial
// above 99; the BandR and Velantour controls then get a name cut around "~"
// that keeps the program's count.
TEST_F(ProgramNaming, ShortensAnOverlongProgramName) {
  struct Case {
    int32_t controlType;
    int32_t programCounter;
    const char* programName;
  };
  const Case cases[] = {
      {7, 0, "0409~1"},   {2, 8, "0409~9"},      {7, 9, "040~10"},  {7, 998, "04~999"},
      {7, 999, "0~1000"}, {7, 9999, "04091~"}, {0, 0, "0409123"}, {5, 0, "0409123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programCounter);
    SetControlType(c.controlType);
    StoreCounter("123", "4", "9");
    DefaultSteps(run, 1);
    const auto dlg = MakeDialog(run, 0, c.programCounter);
    EXPECT_EQ(dlg->ProgramName, c.programName);
    EXPECT_EQ(dlg->NextSerial, 124);
  }
}

}  // namespace
}  // namespace pp::test
