// The exported C functions. Each catches everything: a failure inside never
// crosses into the host.
#include "ppdriver/Exports.h"

#include <new>

#include "driver/CPPDB.h"

namespace {

constexpr int32_t kDriverId = 4;
constexpr double kInch = 25.4;

// Replaces `target` with copies of the host's elements. Out of memory keeps
// the elements copied so far.
template <class T>
void Load(CArray<T> CPPDB::*member, const CArray<T>* source) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr || source == nullptr) return;
  CArray<T>& target = db->*member;
  try {
    target.RemoveAll();
    // Room for all elements at once; when that much is not to be had, they
    // are copied one by one as far as memory goes.
    try {
      target.Reserve(source->GetSize());
    } catch (const std::bad_alloc&) {
    }
    for (int32_t i = 0; i < source->GetSize(); ++i) {
      const T copy((*source)[i]);
      const int32_t n = target.GetSize();
      target.SetSize(n + 1);
      target[n] = copy;
    }
  } catch (...) {
  }
}

void StoreMaterial(CPPDB* db, float thickness, float tensile) {
  db->MaterialThickness =
      db->Unit == 1 ? static_cast<float>(static_cast<double>(thickness) * kInch) : thickness;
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
}

void InitPPSequence(CArray<CPPStepInfo>* sequence) { Load(&CPPDB::PPSequence, sequence); }
void InitToolInfo(CArray<CPPTool>* tools) { Load(&CPPDB::ToolInfo, tools); }
void InitSetupInfo(CArray<CPPSetup>* setups) { Load(&CPPDB::SetupInfo, setups); }
void InitMachineInfo(CArray<CPPMachine>* machines) { Load(&CPPDB::MachineInfo, machines); }
void InitBkGaugeInfo(CArray<CPPBGauge>* gauges) { Load(&CPPDB::BkGaugeInfo, gauges); }

void SetMaterial_1(float thickness, float tensile, int32_t materialCode) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) return;
  StoreMaterial(db, thickness, tensile);
  db->MaterialCode = materialCode;
}

void SetMaterial_2(float thickness, float tensile, CString materialName) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) return;
  StoreMaterial(db, thickness, tensile);
  db->MaterialCode = MaterialCodeOf(materialName);
}

void SetUnit(int32_t unit) {
  CPPDB* db = GetPPDBInstance();
  if (db != nullptr) db->Unit = unit;
}

void SetPathNames(CString partFilePath, CString tableFolder, CString toolNameFile) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) return;
  try {
    db->PartFilePath = partFilePath;
    db->TableFolder = tableFolder;
    db->ToolNameFile = toolNameFile;
  } catch (...) {
  }
}

}  // extern "C"
