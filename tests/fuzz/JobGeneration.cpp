// A job file read and then generated headless through the exports, as
// `ppdriver run --ui headless --output-folder` does, into a scratch folder:
// whatever the job holds, the generation ends, and the folder then holds
// exactly the program files the library reported, each a whole program
// file of the run's steps and one default step.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "jobfile/JobFile.h"
#include "input/JsonInput.h"
#include "ppdriver/ppdriver.h"
#include "progfile/ProgramFileReader.h"

using pp::fuzz::Check;
namespace fs = std::filesystem;

namespace {

// The job's folder, with a copy of the shipped tables and conversion file
// under the names the examples use.
const std::string& JobFolder() {
  static const std::string folder = [] {
    const std::string job = pp::fuzz::ScratchFolder() + "/job";
    pp::fuzz::MakeFolder(job);
    const fs::path examples = fs::path(PPDRIVER_SOURCE_DIR) / "examples";
    fs::copy(examples / "tables", job + "/tables", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(examples / "tools.txt", job + "/tools.txt", fs::copy_options::overwrite_existing);
    return job;
  }();
  return folder;
}

void PPDRIVER_CALL KeepWritten(const PPDriverEvent* event, void* context) {
  if (event->kind == PPDRIVER_EVENT_PROGRAM_WRITTEN)
    static_cast<std::vector<std::string>*>(context)->push_back(event->text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pp::fuzz::UseQuietPlatform();
  const std::string path = JobFolder() + "/job.json";
  pp::fuzz::WriteFile(path, data, size);
  pp::Job job;
  try {
    pp::ReadJobFile(path, &job);
  } catch (const pp::InputError&) {
    return 0;  // the reader's own target checks its messages
  }
  const std::string out = pp::fuzz::ScratchFolder() + "/out";
  pp::fuzz::MakeFolder(out);
  pp::fuzz::EmptyFolder(out);
  const std::string name = fs::path(job.partFile).filename().string();
  const std::string partFile = out + "/" + (name.empty() ? "part.kvt" : name);
  if (partFile.size() >= 260) return 0;  // `run` refuses a path it could not be handed back

  std::vector<std::string> written;
  PPDriverSetEventSink(KeepWritten, &written);
  Check(CreatePPDBInstance() != 0, "the job database can be created");
  SetUnit(job.unit);
  if (job.material.byName) {
    SetMaterial_2(job.material.thickness, job.material.tensile, CString(job.material.name.c_str()));
  } else {
    SetMaterial_1(job.material.thickness, job.material.tensile, job.material.code);
  }
  SetPathNames(CString(partFile.c_str()), CString(job.tableFolder.c_str()), CString(job.toolNameFile.c_str()));
  InitPPSequence(&job.steps);
  InitToolInfo(&job.tools);
  InitSetupInfo(&job.setups);
  InitMachineInfo(&job.machines);
  InitBkGaugeInfo(&job.backGauges);
  char returned[260] = {};
  GenerateMachineCodeFile(returned);
  DestroyPPDBInstance();
  PPDriverSetEventSink(nullptr, nullptr);

  std::set<std::string> reported;
  for (const std::string& program : written) reported.insert(fs::path(program).lexically_normal().string());
  std::set<std::string> present;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) present.insert(entry.path().string());
  Check(present == reported, "the output folder holds exactly the programs reported, and no temporary");
  for (const std::string& program : reported) {
    std::error_code ec;
    std::vector<uint8_t> bytes(static_cast<size_t>(fs::file_size(program, ec)));
    FILE* in = std::fopen(program.c_str(), "rb");
    Check(in != nullptr && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size(), "a program can be read",
          program);
    std::fclose(in);
    pp::progfile::ProgramFile file;
    CString problem;
    Check(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem) && problem.IsEmpty(),
          "a written program is a whole program file", problem.GetString());
    Check(!file.steps.empty(), "a program holds at least its default step");
  }
  return 0;
}
