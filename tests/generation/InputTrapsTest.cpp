// The library's readers of outside files (material tables, the tool-name
// conversion file, operator scripts) facing a FIFO, a link to /dev/zero and a
// huge sparse file: each answers at once as for a file it cannot read.
#include <filesystem>
#include <fstream>

#include "generation/GenerationFixture.h"
#include "operator/ScriptInterface.h"
#include "progfile/ProgramFileReader.h"
#include "support/InputTraps.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;

// Sets up a job that depends on both outside files: its one step is calculated, which calls for
// the material table, and its tool names go through the conversion file. The table folder starts
// empty, so a test puts its own f_1 there.
class InputTrapsTest : public GenerationTest {
 protected:
  void SetUp() override {
    // Has to come first, because it sets the empty path names that are replaced below.
    GenerationTest::SetUp();
    fs::create_directory(dir.File("tables"));
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir.File("tools.txt")) << "P1 XP1\nD16 XD16\n";
    SetPathNames(CString(Part().c_str()), CString(dir.File("tables").c_str()), CString(dir.File("tools.txt").c_str()));
    AddSetup(0);
    AddStep(1, true);
  }

  // Reads the program of the latest Generate, since each run writes the same name. EXPECT is used
  // because ASSERT cannot return from a function that yields a value.
  pp::progfile::ProgramFile Program() {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir.File("bracket.PRG"));
    pp::progfile::ProgramFile file;
    EXPECT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, nullptr));
    return file;
  }
};

TEST_F(InputTrapsTest, ATableFileThatIsNoBoundedFileIsAnUnreadableTable) {
  for (const TrapCase& c : AllTraps()) {
    SCOPED_TRACE(c.name);
    // Without this, texts[0] would still be the first trap's message in later passes.
    ui.messages.clear();
    TrapFile trap(c.trap, dir.File("tables/f_1"));
    ASSERT_TRUE(Generate());
    EXPECT_FALSE(trap.Rescued()) << "the reader waited on the FIFO";
    const std::vector<std::string> texts = ui.MessageTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("The material is not supported."), std::string::npos) << texts[0];
    // Index 0 is the calculated step; the closing default step has a depth of 0 in any case.
    EXPECT_EQ(Program().steps.at(0).Y1, 0.0f) << "no depth without tables";
  }
}

TEST_F(InputTrapsTest, AConversionFileThatIsNoBoundedFileLeavesTheNamesUnchanged) {
  // This run with the readable file shows that conversion works, so the plain names below can only
  // come from the trap. Names are padded to six characters: XP1 and three spaces.
  ASSERT_TRUE(Generate());
  EXPECT_EQ(std::string(Program().header.ConvPunchName.data(), 6), "XP1   ") << "the file converts when it is readable";
  for (const TrapCase& c : AllTraps()) {
    SCOPED_TRACE(c.name);
    TrapFile trap(c.trap, dir.File("tools.txt"));
    ASSERT_TRUE(Generate());
    EXPECT_FALSE(trap.Rescued()) << "the reader waited on the FIFO";
    EXPECT_EQ(std::string(Program().header.ConvPunchName.data(), 6), "P1    ");
    EXPECT_EQ(std::string(Program().header.ConvDieName.data(), 6), "D16   ");
  }
}

TEST_F(InputTrapsTest, AnOperatorScriptThatIsNoBoundedFileIsRefusedWithTheReason) {
  const std::string path = dir.File("script.json");
  for (const TrapCase& c : AllTraps()) {
    SCOPED_TRACE(c.name);
    TrapFile trap(c.trap, path);
    std::string error;
    EXPECT_EQ(ScriptInterface::Load(path.c_str(), &error), nullptr);
    EXPECT_FALSE(trap.Rescued()) << "the reader waited on the FIFO";
    // The sparse file is a regular one and fails on size, 16 * 1024 * 1024 bytes being the limit;
    // the other traps fail on their kind.
    const std::string reason = c.trap == Trap::kSparse ? "it is larger than 16777216 bytes" : "it is not a regular file";
    EXPECT_EQ(error, "operator script \"" + path + "\": cannot be read: " + reason);
  }
}

}  // namespace
}  // namespace pp::test
