// Construction, accessors and copies, alike for the five exported records.
#include <gtest/gtest.h>

#include <memory>

#include "RecordFields.h"

namespace pp::test {
namespace {

// Each test body below is compiled once per type in `Records`. The base class depends on the type
// there, so `Filled` has to be reached through `TestFixture::`.
template <class Record>
class RecordTest : public ::testing::Test {
 protected:
  // On the heap: a machine is about 100 KB.
  static std::unique_ptr<Record> Filled(int seed) {
    auto record = std::make_unique<Record>();
    FillRecord(*record, seed);
    return record;
  }
};

using Records = ::testing::Types<CPPStepInfo, CPPTool, CPPMachine, CPPBGauge, CPPSetup>;
TYPED_TEST_SUITE(RecordTest, Records);

TYPED_TEST(RecordTest, ConstructorSetsEveryDefaultEvenInDirtyStorage) {
  // A field the constructor forgot could pass by luck in fresh memory that happens to be zero.
  InDirtyStorage<TypeParam> record;
  ExpectRecordDefaults(*record);
}

TYPED_TEST(RecordTest, EveryFieldKeepsWhatItsSetterStored) {
  const auto record = TestFixture::Filled(1);
  ExpectRecord(*record, 1);
}

TYPED_TEST(RecordTest, CopyConstructorCopiesEveryFieldDeeply) {
  const auto source = TestFixture::Filled(1);
  auto copy = std::make_unique<TypeParam>(*source);
  ExpectRecord(*copy, 1);
  // A copy sharing its strings would pass the check above, but this change would then show in the
  // source.
  ChangeStrings(*copy);
  ExpectRecord(*source, 1);
}

TYPED_TEST(RecordTest, AssignmentOverwritesEveryFieldDeeply) {
  const auto source = TestFixture::Filled(1);
  // A field the assignment skipped would still hold its seed 2 value.
  auto target = TestFixture::Filled(2);
  EXPECT_EQ(&(*target = *source), target.get());
  ExpectRecord(*target, 1);
  ChangeStrings(*target);
  ExpectRecord(*source, 1);
}

TYPED_TEST(RecordTest, SelfAssignmentKeepsEveryField) {
  auto record = TestFixture::Filled(3);
  // Going through a reference avoids compiler warnings about plain self-assignment.
  const TypeParam& same = *record;
  EXPECT_EQ(&(*record = same), record.get());
  ExpectRecord(*record, 3);
}

}  // namespace
}  // namespace pp::test
