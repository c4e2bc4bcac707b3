// PPDriverStructSize: the library's size of every struct of the C interface
// by its name, against which a host that declares the structs in its own
// language checks its declarations.
#include <gtest/gtest.h>

#include <string>

#include "ppdriver/ppdriver_c.h"

namespace {

// The expected sizes come from sizeof on the header this test is compiled with, so a struct that
// the library sizes differently fails under its own name.
TEST(StructSize, EveryStructByItsName) {
  const struct {
    const char* name;
    size_t size;
  } cases[] = {
      {"PPDriverStep", sizeof(PPDriverStep)},
      {"PPDriverTool", sizeof(PPDriverTool)},
      {"PPDriverSetup", sizeof(PPDriverSetup)},
      {"PPDriverMachine", sizeof(PPDriverMachine)},
      {"PPDriverBackGauge", sizeof(PPDriverBackGauge)},
      {"PPDriverRun", sizeof(PPDriverRun)},
      {"PPDriverOutcome", sizeof(PPDriverOutcome)},
      {"PPDriverGenerateOptions", sizeof(PPDriverGenerateOptions)},
  };
  for (const auto& c : cases) {
    // No struct has size 0, so a call that returns PPDRIVER_OK without writing the size still
    // fails.
    uint32_t size = 0;
    EXPECT_EQ(PPDriverStructSize(c.name, &size), PPDRIVER_OK) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_STREQ(PPDriverErrorMessage(), "");
  }
}

TEST(StructSize, RefusesWhatIsNoStructOfTheInterface) {
  // The 7 is a marker: a refused call must leave the caller's variable as it was.
  uint32_t size = 7;
  EXPECT_EQ(PPDriverStructSize("PPDriverJob", &size), PPDRIVER_ERROR_ARGUMENT);
  EXPECT_EQ(size, 7u);
  const std::string message = PPDriverErrorMessage();
  EXPECT_NE(message.find("PPDriverStructSize: name \"PPDriverJob\" is no struct of the C interface"),
            std::string::npos)
      << message;
  // The refusal also lists the accepted names, which tells a host what it could have asked for.
  EXPECT_NE(message.find("PPDriverStep, PPDriverTool"), std::string::npos) << message;
  // Names match by exact case.
  EXPECT_EQ(PPDriverStructSize("ppdriverstep", &size), PPDRIVER_ERROR_ARGUMENT);

  // Each null argument has its own message, so the other argument is valid in both calls.
  EXPECT_EQ(PPDriverStructSize(nullptr, &size), PPDRIVER_ERROR_ARGUMENT);
  EXPECT_STREQ(PPDriverErrorMessage(), "PPDriverStructSize: name is NULL");
  EXPECT_EQ(PPDriverStructSize("PPDriverStep", nullptr), PPDRIVER_ERROR_ARGUMENT);
  EXPECT_STREQ(PPDriverErrorMessage(), "PPDriverStructSize: size is NULL");
}

}  // namespace
