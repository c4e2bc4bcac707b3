// What a PPDriverResult handle of the C interface is: the outcomes of one
// generation in their order, with their texts, and the part file path the
// library handed back.
#ifndef PPDRIVER_CAPI_RESULTHANDLE_H
#define PPDRIVER_CAPI_RESULTHANDLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ppdriver/ppdriver_c.h"

namespace pp::capi {

// One outcome with texts of its own; Fill hands it out as a PPDriverOutcome
// whose texts point into it.
struct Outcome {
  int32_t kind = 0;
  int32_t run = -1;
  int32_t value = 0;
  int32_t controlId = 0;
  int32_t setupIndex = 0;
  int32_t firstStep = 0;
  int32_t lastStep = 0;
  int32_t step = 0;
  int32_t messageId = 0;
  int32_t steps = 0;
  int32_t records = 0;
  int32_t systemError = 0;
  int32_t leftToHost = 0;
  std::string text;
  std::string operatorInterface;
  std::string path;
  std::string programName;  // UTF-8
  std::string partReference;  // UTF-8
  std::string call;
  std::string reason;

  void Fill(PPDriverOutcome* out) const;
};

}  // namespace pp::capi

struct PPDriverResult {
  std::vector<pp::capi::Outcome> outcomes;
  std::string partFile;
};

#endif
