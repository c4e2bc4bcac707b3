// The exports of ppdriver/Exports.h. Each catches everything: a failure
// inside never crosses into the host. A load that fails is remembered
// (JobLoadFailure.h); a generation that fails is told once, here
// (ProgramFailed.h).
#include "ppdriver/Exports.h"

#include <exception>
#include <new>

#include "driver/CPPCodeGenerator.h"
#include "driver/CPPDB.h"
#include "driver/JobLoadFailure.h"
#include "driver/ProgramFailed.h"
#include "operator/OperatorInterfaceFactory.h"
#include "model/InchFactors.h"

namespace {

constexpr int32_t kDriverId = 4;

// What an exception that ended a load says.
const char* ReasonOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "not enough memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unexpected failure";
  }
}

// The database, for setting `part`; null, with the failure remembered, when
// it cannot be allocated: a value the host set must not go missing unnoticed.
CPPDB* Database(pp::JobPart part) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) pp::RememberLoadFailure(part, "not enough memory for the job database", 0, -1);
  return db;
}

// Replaces `target` with copies of the host's elements. A load that fails
// part way keeps nothing: the target is left empty and the failure is
// remembered, so that no program is made from part of a job.
template <class T>
void Load(CArray<T> CPPDB::*member, const CArray<T>* source, pp::JobPart part) {
  CPPDB* db = Database(part);
  if (db == nullptr || source == nullptr) return;
  CArray<T>& target = db->*member;
  target.RemoveAll();
  const int32_t count = source->GetSize();
  int32_t copied = 0;
  try {
    // Room for all elements at once: an array too large for memory fails
    // here, before anything is copied.
    target.Reserve(count);
    // `copied` counts only the elements copied whole: one whose copy
    // throws is not counted.
    for (; copied < count; ++copied) {
      target.SetSize(copied + 1);
      target[copied] = (*source)[copied];
    }
  } catch (...) {
    target.RemoveAll();
    pp::RememberLoadFailure(part, ReasonOf(std::current_exception()), copied, count);
    return;
  }
  pp::ForgetLoadFailure(part);
}

void StoreMaterial(CPPDB* db, float thickness, float tensile) {
  db->MaterialThickness =
      db->Unit == 1 ? static_cast<float>(static_cast<double>(thickness) * pp::kMillimetresPerInch) : thickness;
  db->MaterialTensile = tensile;
}

int32_t MaterialCodeOf(const CString& name) {
  struct Row {
    const char* name;
    int32_t code;
  };
  static const Row kRows[] = {
      {"Aluminium", 3}, {"Hot Rolled Steel", 7}, {"Cold Rolled Steel", 1}, {"Stainless Steel", 5}};
  for (const Row& row : kRows)
    if (name == row.name) return row.code;
  return 1;
}

}  // namespace

extern "C" {

bool CreatePPDBInstance() { return GetPPDBInstance() != nullptr; }

int32_t* GetDriverID(int32_t* id) {
  if (id != nullptr) *id = kDriverId;
  return id;
}

void DestroyPPDBInstance() {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) return;
  db->PPSequence.RemoveAll();
  db->ToolInfo.RemoveAll();
  db->SetupInfo.RemoveAll();
  db->MachineInfo.RemoveAll();
  db->BkGaugeInfo.RemoveAll();
  // Empty arrays are a whole (empty) job again.
  for (pp::JobPart part : {pp::JobPart::Sequence, pp::JobPart::Tools, pp::JobPart::Setups, pp::JobPart::Machines,
                           pp::JobPart::BackGauges})
    pp::ForgetLoadFailure(part);
}

void InitPPSequence(CArray<CPPStepInfo>* sequence) { Load(&CPPDB::PPSequence, sequence, pp::JobPart::Sequence); }
void InitToolInfo(CArray<CPPTool>* tools) { Load(&CPPDB::ToolInfo, tools, pp::JobPart::Tools); }
void InitSetupInfo(CArray<CPPSetup>* setups) { Load(&CPPDB::SetupInfo, setups, pp::JobPart::Setups); }
void InitMachineInfo(CArray<CPPMachine>* machines) { Load(&CPPDB::MachineInfo, machines, pp::JobPart::Machines); }
void InitBkGaugeInfo(CArray<CPPBGauge>* gauges) { Load(&CPPDB::BkGaugeInfo, gauges, pp::JobPart::BackGauges); }

void SetMaterial_1(float thickness, float tensile, int32_t materialCode) {
  CPPDB* db = Database(pp::JobPart::Material);
  if (db == nullptr) return;
  StoreMaterial(db, thickness, tensile);
  db->MaterialCode = materialCode;
  pp::ForgetLoadFailure(pp::JobPart::Material);
}

void SetMaterial_2(float thickness, float tensile, CString materialName) {
  CPPDB* db = Database(pp::JobPart::Material);
  if (db == nullptr) return;
  StoreMaterial(db, thickness, tensile);
  db->MaterialCode = MaterialCodeOf(materialName);
  pp::ForgetLoadFailure(pp::JobPart::Material);
}

void SetUnit(int32_t unit) {
  CPPDB* db = Database(pp::JobPart::Unit);
  if (db == nullptr) return;
  db->Unit = unit;
  pp::ForgetLoadFailure(pp::JobPart::Unit);
}

void SetPathNames(CString partFilePath, CString tableFolder, CString toolNameFile) {
  CPPDB* db = Database(pp::JobPart::PathNames);
  if (db == nullptr) return;
  try {
    db->PartFilePath = partFilePath;
    db->TableFolder = tableFolder;
    db->ToolNameFile = toolNameFile;
  } catch (...) {
    // No mix of old and new paths: a program must not go to a folder the host did not give.
    db->PartFilePath.Empty();
    db->TableFolder.Empty();
    db->ToolNameFile.Empty();
    pp::RememberLoadFailure(pp::JobPart::PathNames, ReasonOf(std::current_exception()), 0, -1);
    return;
  }
  pp::ForgetLoadFailure(pp::JobPart::PathNames);
}

// Nothing escapes the generation: every failure, exhausted memory included,
// ends it with the operator's message, the failure outcome and false, and
// PPDriverLastError then names it. A job whose loading failed is refused.
bool GenerateMachineCodeFile(char* partPathBuffer) {
  pp::Status status;
  if (const char* failure = pp::PendingLoadFailure()) {
    // A job loaded in part is no job: nothing is written for it.
    status = pp::Status::FailureOrOutOfMemory(failure);
  } else {
    try {
      // A host that chose no operator interface gets the one PPDRIVER_UI names.
      pp::InstallDefaultOperatorInterface();
      CPPCodeGenerator generator;
      status = generator.CreatePrograms(1, partPathBuffer);
    } catch (const std::bad_alloc&) {
      status = pp::Status::OutOfMemory();
    } catch (const std::exception& e) {
      status = pp::Status::FailureOrOutOfMemory(e.what());
    } catch (...) {
      status = pp::Status::FailureOrOutOfMemory("Unexpected failure.");
    }
  }
  if (status.Ok()) return true;
  pp::ReportFailure(status);
  return false;
}

}  // extern "C"
