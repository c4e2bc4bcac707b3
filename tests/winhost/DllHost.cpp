// dll_host: a Windows host that loads ppdriver.dll at run time, as the
// bending-planning application does. It finds every C export by name with
// GetProcAddress, loads a job file (the format of `ppdriver run`) through
// them, generates its programs headlessly into OUTPUT_FOLDER and prints the
// serial counter as the registry then holds it.
//
//   dll_host JOB.json OUTPUT_FOLDER
//
// The counter's key is created first (through PPDriverCreateSerialKey, as a
// host's installer does) and starts without values. Prints
//   missing export: NAME        for each C export the DLL lacks (exit 2)
//   version: TEXT               what PPDriverVersion returns
//   result: true|false          what GenerateMachineCodeFile returned
//   returned path: TEXT         the part file path it handed back
//   NAME: TYPE SIZE HEX...      each counter value ("missing" when absent)
// and exits 0 when the generation succeeded, 1 when it failed, 2 when it
// cannot run.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "jobfile/JobFile.h"
#include "ppdriver/ppdriver.h"

namespace {

constexpr const char* kCounterKey = "Software\\Grendavik\\QuarnelixCommon\\Default";
constexpr const char* kCounterValues[] = {"Serial Number", "Serial Month", "Serial Day"};

struct Exports {
  decltype(&CreatePPDBInstance) createPPDBInstance;
  decltype(&GetDriverID) getDriverID;
  decltype(&DestroyPPDBInstance) destroyPPDBInstance;
  decltype(&InitPPSequence) initPPSequence;
  decltype(&InitToolInfo) initToolInfo;
  decltype(&InitSetupInfo) initSetupInfo;
  decltype(&InitMachineInfo) initMachineInfo;
  decltype(&InitBkGaugeInfo) initBkGaugeInfo;
  decltype(&SetMaterial_1) setMaterial1;
  decltype(&SetMaterial_2) setMaterial2;
  decltype(&SetUnit) setUnit;
  decltype(&SetPathNames) setPathNames;
  decltype(&GenerateMachineCodeFile) generateMachineCodeFile;
  decltype(&PPDriverCreateSerialKey) createSerialKey;
  decltype(&PPDriverLastError) lastError;
  decltype(&PPDriverSetEventSink) setEventSink;
  decltype(&PPDriverSetOperatorInterface) setOperatorInterface;
  decltype(&PPDriverVersion) version;
};

template <class F>
bool Find(HMODULE dll, const char* name, F* function) {
  *function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, name)));
  if (*function == nullptr) std::printf("missing export: %s\n", name);
  return *function != nullptr;
}

bool FindAll(HMODULE dll, Exports* e) {
  bool all = true;
  all = Find(dll, "CreatePPDBInstance", &e->createPPDBInstance) && all;
  all = Find(dll, "GetDriverID", &e->getDriverID) && all;
  all = Find(dll, "DestroyPPDBInstance", &e->destroyPPDBInstance) && all;
  all = Find(dll, "InitPPSequence", &e->initPPSequence) && all;
  all = Find(dll, "InitToolInfo", &e->initToolInfo) && all;
  all = Find(dll, "InitSetupInfo", &e->initSetupInfo) && all;
  all = Find(dll, "InitMachineInfo", &e->initMachineInfo) && all;
  all = Find(dll, "InitBkGaugeInfo", &e->initBkGaugeInfo) && all;
  all = Find(dll, "SetMaterial_1", &e->setMaterial1) && all;
  all = Find(dll, "SetMaterial_2", &e->setMaterial2) && all;
  all = Find(dll, "SetUnit", &e->setUnit) && all;
  all = Find(dll, "SetPathNames", &e->setPathNames) && all;
  all = Find(dll, "GenerateMachineCodeFile", &e->generateMachineCodeFile) && all;
  all = Find(dll, "PPDriverCreateSerialKey", &e->createSerialKey) && all;
  all = Find(dll, "PPDriverLastError", &e->lastError) && all;
  all = Find(dll, "PPDriverSetEventSink", &e->setEventSink) && all;
  all = Find(dll, "PPDriverSetOperatorInterface", &e->setOperatorInterface) && all;
  all = Find(dll, "PPDriverVersion", &e->version) && all;
  return all;
}

void PrintCounterValue(HKEY key, const char* name) {
  BYTE data[16];
  DWORD size = sizeof data;
  DWORD type = REG_NONE;
  if (::RegQueryValueExA(key, name, nullptr, &type, data, &size) != ERROR_SUCCESS) {
    std::printf("%s: missing\n", name);
    return;
  }
  std::printf("%s: %s %lu", name, type == REG_SZ ? "REG_SZ" : type == REG_BINARY ? "REG_BINARY" : "other",
              static_cast<unsigned long>(size));
  for (DWORD i = 0; i < size; ++i) std::printf(" %02x", data[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dll_host JOB.json OUTPUT_FOLDER\n");
    return 2;
  }
  const HMODULE dll = ::LoadLibraryA("ppdriver.dll");
  if (dll == nullptr) {
    std::printf("cannot load ppdriver.dll: error %lu\n", static_cast<unsigned long>(::GetLastError()));
    return 2;
  }
  Exports e{};
  if (!FindAll(dll, &e)) return 2;

  pp::Job job;
  try {
    pp::ReadJobFile(argv[1], &job);
  } catch (const std::exception& error) {
    std::printf("%s: %s\n", argv[1], error.what());
    return 2;
  }
  // The programs go to OUTPUT_FOLDER, as `ppdriver run --output-folder` puts them.
  job.partFile = (std::filesystem::path(argv[2]) / std::filesystem::path(job.partFile).filename()).string();

  std::printf("version: %s\n", e.version());
  int32_t id = 0;
  if (e.getDriverID(&id) != &id || id != 4) {
    std::printf("driver identifier %d\n", id);
    return 2;
  }
  if (e.setOperatorInterface("headless") != 1) {
    std::printf("headless: %s\n", e.lastError());
    return 2;
  }
  if (e.createSerialKey() != 1) {
    std::printf("cannot create the serial counter key\n");
    return 2;
  }
  HKEY counter = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCounterKey, 0, KEY_WRITE, &counter) != ERROR_SUCCESS) return 2;
  for (const char* name : kCounterValues) ::RegDeleteValueA(counter, name);
  ::RegCloseKey(counter);
  if (!e.createPPDBInstance()) return 2;
  e.setUnit(job.unit);
  if (job.material.byName)
    e.setMaterial2(job.material.thickness, job.material.tensile, CString(job.material.name.c_str()));
  else
    e.setMaterial1(job.material.thickness, job.material.tensile, job.material.code);
  e.setPathNames(CString(job.partFile.c_str()), CString(job.tableFolder.c_str()), CString(job.toolNameFile.c_str()));
  e.initPPSequence(&job.steps);
  e.initToolInfo(&job.tools);
  e.initSetupInfo(&job.setups);
  e.initMachineInfo(&job.machines);
  e.initBkGaugeInfo(&job.backGauges);
  char returned[260] = {};
  const bool generated = e.generateMachineCodeFile(returned);
  e.destroyPPDBInstance();
  std::printf("result: %s\nreturned path: %s\n", generated ? "true" : "false", returned);

  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCounterKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    for (const char* name : kCounterValues) PrintCounterValue(key, name);
    ::RegCloseKey(key);
  } else {
    std::printf("no serial counter key\n");
  }
  std::fflush(stdout);
  ::FreeLibrary(dll);
  return generated ? 0 : 1;
}
