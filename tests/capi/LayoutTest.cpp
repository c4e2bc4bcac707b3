// The structs of ppdriver_c.h as a C compiler lays them out are the ones the
// library (built as C++) reads: every size and offset the C compiler gives
// (CLayout.c) is the C++ compiler's and the header's number; and each record
// built field by field in C is added to a job, read back and checked field
// by field in C again, so that every field reaches the library and returns.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "capi/CLayout.h"
#include "ppdriver/ppdriver_c.h"

namespace {

struct JobDeleter {
  void operator()(PPDriverJob* job) const { PPDriverJobDestroy(job); }
};

template <class Record>
struct Case {
  void (*fill)(Record*);
  PPDriverStatus (*add)(PPDriverJob*, const Record*);
  PPDriverStatus (*get)(PPDriverJob*, int32_t, Record*);
  const char* (*check)(const Record*);
  size_t (*sizeInC)();
};

template <class Record>
void RoundTrip(const Case<Record>& c) {
  EXPECT_EQ(c.sizeInC(), sizeof(Record));
  PPDriverJob* made = nullptr;
  ASSERT_EQ(PPDriverJobCreate(&made), PPDRIVER_OK);
  const std::unique_ptr<PPDriverJob, JobDeleter> job(made);
  auto given = std::make_unique<Record>();
  c.fill(given.get());
  ASSERT_EQ(c.check(given.get()), nullptr);
  ASSERT_EQ(c.add(job.get(), given.get()), PPDRIVER_OK) << PPDriverErrorMessage();
  auto back = std::make_unique<Record>();
  back->size = sizeof(Record);
  ASSERT_EQ(c.get(job.get(), 0, back.get()), PPDRIVER_OK) << PPDriverErrorMessage();
  const char* wrong = c.check(back.get());
  EXPECT_EQ(wrong, nullptr) << "the library read " << wrong << " elsewhere than the C compiler put it";
}

TEST(CLayout, TheCCompilerLaysOutEveryStructAsCPlusPlusAndTheHeaderDo) {
  std::map<std::pair<std::string, std::string>, size_t> inCpp;
#define PPDRIVER_SIZE_IN_CPP(type, size) inCpp[{#type, ""}] = sizeof(type);
#define PPDRIVER_FIELD_IN_CPP(type, field, offset) inCpp[{#type, #field}] = offsetof(type, field);
  PPDRIVER_C_SIZES(PPDRIVER_SIZE_IN_CPP)
  PPDRIVER_C_FIELDS(PPDRIVER_FIELD_IN_CPP)
  size_t count = 0;
  const PPDriverLayoutEntry* inC = PPDriverLayoutInC(&count);
  ASSERT_EQ(count, inCpp.size());
  EXPECT_GT(count, 200u);  // every field of the eight structs
  for (size_t i = 0; i < count; ++i) {
    const std::string what = std::string(inC[i].type) + (inC[i].field[0] != '\0' ? "." : "") + inC[i].field;
    EXPECT_EQ(inC[i].value, inC[i].documented) << what;
    const std::pair<std::string, std::string> key(inC[i].type, inC[i].field);
    EXPECT_EQ(inC[i].value, inCpp[key]) << what;
  }
}

TEST(CLayout, EveryFieldOfEveryRecordBuiltInCIsReadBackInItsPlace) {
  RoundTrip(Case<PPDriverStep>{PPDriverFillStep, PPDriverJobAddStep, PPDriverJobGetStep, PPDriverCheckStep,
                               PPDriverSizeOfStep});
  RoundTrip(Case<PPDriverTool>{PPDriverFillTool, PPDriverJobAddTool, PPDriverJobGetTool, PPDriverCheckTool,
                               PPDriverSizeOfTool});
  RoundTrip(Case<PPDriverSetup>{PPDriverFillSetup, PPDriverJobAddSetup, PPDriverJobGetSetup, PPDriverCheckSetup,
                                PPDriverSizeOfSetup});
  RoundTrip(Case<PPDriverMachine>{PPDriverFillMachine, PPDriverJobAddMachine, PPDriverJobGetMachine,
                                  PPDriverCheckMachine, PPDriverSizeOfMachine});
  RoundTrip(Case<PPDriverBackGauge>{PPDriverFillBackGauge, PPDriverJobAddBackGauge, PPDriverJobGetBackGauge,
                                    PPDriverCheckBackGauge, PPDriverSizeOfBackGauge});
}

}  // namespace
