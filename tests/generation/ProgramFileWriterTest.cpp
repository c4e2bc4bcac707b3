// The program file as the writer lays it down, checked against byte
// positions written out here independently of the library's layout table.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ppdriver/TruncateDecimals.h"
#include "progfile/ProgramFileReader.h"
#include "support/FakeFileSystem.h"
#include "generation/GenerationFixture.h"

namespace pp::test {
namespace {

class Expected {
 public:
  explicit Expected(size_t size) : bytes(size, 0) {}
  void I16(size_t at, int32_t v) {
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  void I32(size_t at, int64_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void F32(size_t at, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    I32(at, u);
  }
  void Text(size_t at, const char* text, size_t width, char pad = ' ') {
    const size_t n = std::strlen(text);
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(i < n ? text[i] : pad);
  }
  std::vector<uint8_t> bytes;
};

class ProgramFileWriterTest : public GenerationTest {
 protected:
  std::string ProgramPath() const { return dir.File("bracket.PRG"); }

  // Generates a one-setup job and decodes its single program.
  pp::progfile::ProgramFile GenerateOne() {
    EXPECT_TRUE(Generate());
    const std::vector<uint8_t> bytes = ReadFileBytes(ProgramPath());
    pp::progfile::ProgramFile file;
    CString problem;
    EXPECT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem));
    EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
    return file;
  }
};

TEST_F(ProgramFileWriterTest, OneStepProgramByteForByte) {
  store.Put(kSerialKey, "Serial Number", std::string("7\0\0", 3));
  store.Put(kSerialKey, "Serial Month", std::string("4\0\0", 3));
  store.Put(kSerialKey, "Serial Day", std::string("9\0\0", 3));
  SetMaterial_1(2.345f, 40.0f, 1);
  tools[1].SetCategory("2V die");
  AddSetup(0);
  CPPStepInfo& s = AddStep(1);
  s.SetSequenceOrder(3);
  s.SetStepValue(12.9f, 0);
  s.SetFlagAutoCompen(1);
  s.SetFlangeLength(25.7f);
  s.SetY1(-5.5f);
  s.SetY2(-5.25f);
  const double xx[4] = {100, 100, 0, 0}, yy[4] = {1.23456, 2, 0, 0}, zz[4] = {0.5, -0.5, 0, 0};
  s.SetXX(xx);
  s.SetYY(yy);
  s.SetZZ(zz);
  s.SetAuxFunc("AB");
  s.SetFlagSheetMove(1);
  s.SetTonnageValue(65536.0f + 300.7f);
  s.SetODC(10.5f, 0);
  s.SetReturnSpeed(3);
  s.SetBGRetractFlag(1);
  s.SetCycleNo(2);
  s.SetRetractStroke(5.67f, 0);
  s.SetDwellBG(0.5f);
  s.SetBendNoBGPos(4);
  s.SetY1Compen(0.1f);
  s.SetY2Compen(0.2f);
  s.SetX1Compen(0.3f);
  s.SetX2Compen(0.4f);
  s.SetR1Compen(0.5f);
  s.SetR2Compen(0.6f);
  s.SetZ1Compen(0.7f);
  s.SetZ2Compen(0.8f);
  s.SetAngleCompen(0.9f);
  s.SetPinchPointValue(1.5f);
  s.SetOffset(0.25f, 0);
  ASSERT_TRUE(Generate());

  Expected e(412);
  e.Text(0, "040907", 6);
  e.Text(6, "BRACKET", 13);  // seven characters, then six spaces
  e.I32(19, 0x4015C28F);     // 2.345 cut to 2.34
  e.Text(23, "C.R.S.", 6);
  e.I16(29, 40);
  e.Text(35, "P1", 6);
  e.Text(41, "D16", 6);
  e.Text(47, "0", 6);  // no die holder: the converted name is "0"
  e.Text(53, "0", 6);
  e.I16(59, 2);
  e.bytes[61] = 24;
  e.bytes[62] = 4;
  e.bytes[63] = 9;
  e.I16(71, 9999);
  e.I16(73, 1);
  e.I16(115, 2);
  e.bytes[121] = '0';
  e.bytes[122] = '0';
  e.bytes[123] = 'L';  // a 2V die, not reversed

  const size_t r = 124;
  e.I16(r + 0, 3);
  e.F32(r + 2, 12.0f);
  e.I16(r + 6, 1);
  e.I16(r + 10, 1000);
  e.I32(r + 12, 25);
  e.F32(r + 16, 90.0f);
  e.F32(r + 20, -5.5f);
  e.F32(r + 24, -5.25f);
  e.F32(r + 28, 1.234f);
  e.F32(r + 32, 2.0f);
  e.F32(r + 36, 0.5f);
  e.F32(r + 40, -0.5f);
  e.F32(r + 44, -100.0f);
  e.F32(r + 48, 100.0f);
  e.Text(r + 52, "AB", 6, '\0');
  e.I16(r + 58, 1);
  e.I16(r + 60, 300);
  e.I16(r + 66, 11);
  e.I16(r + 68, 8);
  e.I16(r + 70, 3);
  e.I16(r + 72, 1);
  e.I16(r + 74, 2);
  e.F32(r + 76, static_cast<float>(TruncateDecimals(5.67f, 1)));
  e.F32(r + 80, 0.5f);
  e.F32(r + 86, 0.2f);
  e.I16(r + 94, 4);
  const float compens[9] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  for (int i = 0; i < 9; ++i) e.F32(r + 96 + 4 * i, compens[i]);
  e.F32(r + 136, 1.5f);
  e.F32(r + 140, static_cast<float>(TruncateDecimals(0.25f, 1)));

  const size_t d = 124 + 144;  // the default step closes every program
  e.Text(d + 52, "000000", 6);
  e.I16(d + 66, 251);
  e.I16(d + 68, 8);
  e.I32(d + 86, 0x3E4CCCCD);

  const std::vector<uint8_t> actual = ReadFileBytes(ProgramPath());
  ASSERT_EQ(actual.size(), 412u);
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], e.bytes[i]) << "byte " << i;

  std::string serial;
  ASSERT_TRUE(store.Get(kSerialKey, "Serial Number", &serial));
  EXPECT_EQ(serial, std::string("8\0\0", 3));
  EXPECT_EQ(std::string(buffer), Part());
  EXPECT_EQ(Written(), std::vector<std::string>{ProgramPath()});
}

TEST_F(ProgramFileWriterTest, InchJobConvertsThicknessHardnessAndGauges) {
  SetUnit(1);
  AddSetup(0);
  CPPStepInfo& s = AddStep(1);
  const double yy[4] = {1.23456, 0, 0, 0};
  s.SetYY(yy);
  InitToolInfo(&tools);
  GetPPDBInstance()->MaterialThickness = 1.0f;  // millimetres, shown as 0.0393701 inch
  const pp::progfile::ProgramFile file = GenerateOne();
  const std::vector<uint8_t> bytes = ReadFileBytes(ProgramPath());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 19, bytes.begin() + 23), (std::vector<uint8_t>{0xF6, 0x97, 0x7D, 0x3F}));
  EXPECT_EQ(file.header.HardnessValue, 40);  // "C.R.S." shown as 57.84
  ASSERT_EQ(file.steps.size(), 2u);
  EXPECT_FLOAT_EQ(file.steps[0].GaugeY1, 31.3563f);
}

TEST_F(ProgramFileWriterTest, BendTypeThreeSpreadsTheAngleOverItsHits) {
  struct Case {
    int32_t unit;
    float angle;
    int16_t hits;
    float expectedAngle;
    float expectedStepValue;
  };
  const float inchStep = static_cast<float>(TruncateDecimals(-(0.5f * 25.4f), 3) * static_cast<double>(25.4f));
  const Case cases[] = {
      {0, 90.0f, 3, 150.0f, -12.0f},      // step value 12.7 mm becomes -12
      {0, 100.0f, 3, 153.3f, -12.0f},
      {1, 90.0f, 3, 150.0f, inchStep},    // the held 12.7 is converted once more in an inch job
      {0, 120.0f, 0, 120.0f, -12.0f},     // no hit count: one hit, the angle stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " angle " << c.angle << " hits " << c.hits);
    pp::testing::ResetPPDBInstance();
    SetUnit(c.unit);
    SetMaterial_1(2.0f, 40.0f, 1);
    SetPathNames(CString(Part().c_str()), CString(""), CString(""));
    setups.RemoveAll();
    steps.RemoveAll();
    AddSetup(0);
    CPPStepInfo& s = AddStep(1);
    s.SetBendType(3);
    s.SetMode(1);
    s.SetBendAngle(c.angle);
    s.SetCycleNo(c.hits);
    s.SetStepValue(0.5f, 1);  // holds 12.7
    const pp::progfile::ProgramFile file = GenerateOne();
    ASSERT_EQ(file.steps.size(), 2u);
    EXPECT_FLOAT_EQ(file.steps[0].BendAngle, static_cast<float>(TruncateDecimals(c.expectedAngle, 1)));
    EXPECT_FLOAT_EQ(file.steps[0].StepValue, c.expectedStepValue);
  }
}

TEST_F(ProgramFileWriterTest, OnlyModeZeroStepsAreCalculated) {
  SetMaterial_1(2.0f, 40.0f, 9);  // no material row: material number 0, no table file
  AddSetup(0);
  CPPStepInfo& kept = AddStep(1);
  kept.SetY1(-1.0f);
  kept.SetY2(-2.0f);
  kept.SetTonnageValue(33.0f);
  AddStep(1, /*computed=*/true);
  const pp::progfile::ProgramFile file = GenerateOne();
  ASSERT_EQ(file.steps.size(), 3u);
  EXPECT_EQ(file.steps[0].Y1, -1.0f);
  EXPECT_EQ(file.steps[0].Y2, -2.0f);
  EXPECT_EQ(file.steps[0].TonnageValue, 33);
  // t 2, V 16, Rd 3, Ad 88, tensile 40, 1000 mm at 90 degrees: depth 7.2024,
  // force 172.12 (tonnes x 10).
  EXPECT_NEAR(file.steps[1].Y1, -7.2024f, 2e-3);
  EXPECT_EQ(file.steps[1].Y1, file.steps[1].Y2);
  EXPECT_EQ(file.steps[1].TonnageValue, 172);
  EXPECT_EQ(file.steps[2].Y1, 0.0f);  // the default step is never calculated
  EXPECT_TRUE(ui.MessageTexts().size() == 1) << "only the success message";
}

// One engine serves a whole program: the material's table file is read once
// per program, and every calculated step still gets its depth and force.
TEST_F(ProgramFileWriterTest, EachProgramReadsItsTableFileOnce) {
  FakeFileSystem files;
  files.AddFolder(dir.path());
  // The table file's name as the library joins it to the folder.
  const std::string table = LibraryJoin("/tables", "f_1");
  files.AddFile(table, ReadFileBytes(SourceDir() + "/examples/tables/f_1"));
  platform.Use(files);
  SetPathNames(CString(Part().c_str()), CString("/tables"), CString(""));
  AddSetup(0);
  AddSetup(1);
  for (int32_t setup : {1, 1, 1, 2, 2}) AddStep(setup, /*computed=*/true);
  ASSERT_TRUE(Generate());
  EXPECT_EQ(files.ReadCount(table), 2);

  for (const char* name : {"bracket.S1P1.PRG", "bracket.S2P2.PRG"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = files.FileBytes(dir.File(name));
    pp::progfile::ProgramFile file;
    CString problem;
    ASSERT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem));
    ASSERT_GE(file.steps.size(), 3u);
    for (size_t i = 0; i + 1 < file.steps.size(); ++i) {
      EXPECT_LT(file.steps[i].Y1, -1.0f) << "step " << i;
      EXPECT_EQ(file.steps[i].Y1, file.steps[0].Y1) << "step " << i;
      EXPECT_EQ(file.steps[i].TonnageValue, file.steps[0].TonnageValue) << "step " << i;
    }
  }
}

// A program name as long as the folder takes (255 bytes with ".PRG"; on
// Windows, what MAX_PATH leaves of the whole path) is written, and written
// again over the first, leaving nothing else.
TEST_F(ProgramFileWriterTest, TheLongestLegalProgramNameIsWritten) {
#ifdef _WIN32
  const std::string base(259 - dir.File("").size() - 4, 'b');
#else
  const std::string base(251, 'b');
#endif
  SetPathNames(CString(dir.File(base + ".kvt").c_str()), CString(""), CString(""));
  AddSetup(0);
  AddStep(1);
  for (int round = 0; round < 2; ++round) {
    ui.messages.clear();
    ASSERT_TRUE(Generate()) << (ui.MessageTexts().empty() ? "" : ui.MessageTexts().back());
    EXPECT_EQ(ReadFileBytes(dir.File(base + ".PRG")).size(), 124u + 2 * 144u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  }
}

// A program file that cannot be created: "Open file fails!", then
// "program created failed !" with the path and the system's reason.
TEST_F(ProgramFileWriterTest, AFileThatCannotBeCreatedIsNamedWithTheReason) {
  { std::ofstream(dir.File("plain")) << "a file, not a folder"; }
  std::filesystem::create_directory(dir.File("taken.PRG"));
  struct Case {
    std::string part;     // the part file path; the program goes beside it
    std::string program;  // the program file the message names
    std::string reason;
  };
#ifdef _WIN32
  const char* const noFolder = "cannot create it: Path not found";
  const char* const notAFolder = noFolder;
#else
  const char* const noFolder = "cannot open its folder: No such file or directory";
  const char* const notAFolder = "cannot open its folder: Not a directory";
#endif
  const Case cases[] = {
      {dir.File("no-such-folder/bracket.kvt"), dir.File("no-such-folder/bracket.PRG"), noFolder},
      {dir.File("plain/bracket.kvt"), dir.File("plain/bracket.PRG"), notAFolder},
      {dir.File("taken.kvt"), dir.File("taken.PRG"), "cannot create it: a folder has that name"},
  };
  AddSetup(0);
  AddStep(1);
  for (const Case& c : cases) {
    ui.messages.clear();
    SetPathNames(CString(c.part.c_str()), CString(""), CString(""));
    EXPECT_FALSE(Generate()) << c.part;
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"Open file fails!", "program created failed !\n" + c.program + ": " + c.reason}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].style, static_cast<uint32_t>(MB_ICONHAND));
    EXPECT_STREQ(buffer, "untouched");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-folder")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.PRG")));
}

}  // namespace
}  // namespace pp::test
