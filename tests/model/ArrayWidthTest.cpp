// What a host relies on when it hands buffers to the array getters: each
// writes exactly the field's full size, at the exported widths (a long is 4
// bytes, also on LP64 systems).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ppdriver/CPPBGauge.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CPPTool.h"

namespace {

// Hands each array getter of a default record a byte buffer prefilled with 0xEE and a little
// longer than the field, then counts the zero bytes at its start. A default array is all zeros, so
// that count is the number of bytes the getter wrote, and whatever is left of the 0xEE tail shows
// where it stopped.
TEST(ArrayGetters, WriteExactlyTheFieldsFullSize) {
  // Default records: every array holds zeros.
  const auto step = std::make_unique<CPPStepInfo>();
  const auto tool = std::make_unique<CPPTool>();
  const auto machine = std::make_unique<CPPMachine>();
  const auto gauge = std::make_unique<CPPBGauge>();
  struct Case {
    const char* what;
    std::function<void(unsigned char*)> get;
    // A literal instead of a sizeof, so that a changed element type shows: RayID with 8-byte
    // elements would write 48 bytes, not 24.
    size_t bytes;
  };
  const Case cases[] = {
      {"RayID, 6 x 4", [&](unsigned char* b) { step->GetRayID(reinterpret_cast<int32_t*>(b)); }, 24},
      {"ToolReverse, 6 x 1", [&](unsigned char* b) { step->GetToolReverse(reinterpret_cast<bool*>(b)); }, 6},
      {"ToolID, 6 x 32", [&](unsigned char* b) { step->GetToolID(reinterpret_cast<char(*)[32]>(b)); }, 192},
      {"XX, 4 x 8", [&](unsigned char* b) { step->GetXX(reinterpret_cast<double*>(b)); }, 32},
      {"tool Profile, 64 x 2 x 8",
       [&](unsigned char* b) { tool->GetProfile(reinterpret_cast<double(*)[2]>(b)); }, 1024},
      {"NumUpBeamPoint, 32 x 4",
       [&](unsigned char* b) { machine->GetNumUpBeamPoint(reinterpret_cast<int32_t*>(b)); }, 128},
      {"NumLowerBeamPoint, 32 x 4",
       [&](unsigned char* b) { machine->GetNumLowerBeamPoint(reinterpret_cast<int32_t*>(b)); }, 128},
      {"ExtrusionVectorBlockOfLowerBeam, 32 x 3 x 4",
       [&](unsigned char* b) {
         machine->GetExtrusionVectorBlockOfLowerBeam(reinterpret_cast<float(*)[3]>(b));
       },
       384},
      {"LowBeamProfile, 32 x 64 x 3 x 8",
       [&](unsigned char* b) { machine->GetLowBeamProfile(reinterpret_cast<double(*)[64][3]>(b)); }, 49152},
      {"PHLPunchAttach, 2 x 2 x 8",
       [&](unsigned char* b) { machine->GetPHLPunchAttach(reinterpret_cast<double(*)[2]>(b)); }, 32},
      {"MotorProfile, 64 x 3 x 8",
       [&](unsigned char* b) { gauge->GetMotorProfile(reinterpret_cast<double(*)[3]>(b)); }, 1536},
  };
  // Room for one double or two 4-byte elements too many, so such an overrun stays inside the
  // buffer and is reported.
  constexpr size_t kSlack = 8;
  for (const Case& c : cases) {
    // The fill has to be nonzero, or untouched bytes would count as written.
    std::vector<unsigned char> buffer(c.bytes + kSlack, 0xEE);
    c.get(buffer.data());
    // The count ends at the first nonzero byte, so a skipped element shortens it: a RayID getter
    // that left out the last element would give 20.
    size_t written = 0;
    while (written < buffer.size() && buffer[written] == 0) ++written;
    EXPECT_EQ(written, c.bytes) << c.what;
    for (size_t i = c.bytes; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xEE) << c.what << ", byte " << i;
  }
}

}  // namespace
