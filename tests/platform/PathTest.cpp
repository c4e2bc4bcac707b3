/*
 * Checks that trailing separators are dropped from a path except where one makes it a root:
 * "/tmp/out//" gives "/tmp/out", "//" gives "/", and "C:/" stays whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Path.h"

namespace {

TEST(Path, WithoutTrailingSeparatorsKeepsRoots) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/tmp/out/", "/tmp/out"},  {"/tmp/out//", "/tmp/out"}, {"/tmp/out", "/tmp/out"},
      {"C:\\Jobs\\", "C:\\Jobs"}, {"/", "/"},                  {"//", "/"},
      {"C:\\", "C:\\"},           {"C:/", "C:/"},              {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(pp::path::WithoutTrailingSeparators(c.path).GetString()), c.folder) << c.path;
}

}  // namespace
