/*
 * Gives the fuzz targets a scratch folder per process and builds on it a user store, a silent
 * operator interface and a ready dialog, aborting with a report when a check or a set-up step
 * fails. The folder appears on first use and the other paths lie below it. MakeDialog puts the
 * platform in place before it resets the shared database and fills it for one step. Platform,
 * folder and database belong to the process, so files and settings pass from one input to the next
 * unless they are reset.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
#include "driver/JobForRun.h"
#include "operator/HeadlessInterface.h"
#include "platform/EscapedText.h"
#include "platform/Platform.h"
#include "platform/SerialCounterKey.h"
#include "platform/posix/PosixUserStore.h"

namespace pp::fuzz {

namespace fs = std::filesystem;

void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  if (!detail.empty()) std::fprintf(stderr, "  %s\n", EscapedText(detail, 2000).c_str());
  std::fflush(stderr);
  // abort() runs no exit handlers, so the scratch folder of a failed run stays on disk.
  std::abort();
}

void CheckOneLine(std::string_view message, size_t most, const char* what) {
  for (char ch : message) {
    // Where char is signed, a byte such as 0xC3 would be negative and count as a control
    // character; as 195 it passes, so UTF-8 text is accepted.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) Fail(what, message);
  }
  if (message.size() > most) Fail(what, message);
}

namespace {

// Never deleted, so the path still exists when RemoveScratch runs at exit.
std::string* g_scratch = nullptr;

void RemoveScratch() {
  std::error_code ec;
  if (g_scratch != nullptr) fs::remove_all(*g_scratch, ec);
}

}  // namespace

const std::string& ScratchFolder() {
  if (g_scratch == nullptr) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "ppdriver-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs the string's own buffer, and
    // `pattern` holds the folder's path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder", pattern);
    g_scratch = new std::string(pattern);
    std::atexit(RemoveScratch);
  }
  return *g_scratch;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late write error shows in the stream's state only after it.
  out.close();
  if (!out) Fail("cannot write the input file", path);
}

void MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The outcome is tested, not `ec`: a folder that already exists is fine.
  if (!fs::is_directory(path)) Fail("cannot make a folder", path);
}

std::string StoreFolder() { return ScratchFolder() + "/store"; }

std::string CounterKeyFolder() { return StoreFolder() + "/Software/Grendavik/QuarnelixCommon/Default"; }

void UseQuietPlatform() {
  static bool done = false;
  if (done) return;
  done = true;
  MakeFolder(StoreFolder());
  // Static, like the interface below, because the platform is handed their addresses and uses them
  // after this function returns.
  static PosixUserStore store(StoreFolder());
  if (!store.CreateKey(SerialCounterKeyPath(false)).Ok()) Fail("cannot create the counter's key", CounterKeyFolder());
  static std::FILE* nowhere = std::fopen("/dev/null", "w");
  static HeadlessInterface headless(nowhere);
  SetUserStore(&store);
  SetOperatorInterface(&headless);
}

std::string ToolNameFile() { return ScratchFolder() + "/tools.txt"; }

std::unique_ptr<CPPProgramDlg> MakeDialog(CArray<CPPStepInfo>* steps) {
  UseQuietPlatform();
  // Comes before the instance is fetched, so that nothing of an earlier input's job remains in it.
  pp::testing::ResetPPDBInstance();
  CPPDB& db = *GetPPDBInstance();
  MakeFolder(ScratchFolder() + "/out");
  db.Unit = 0;
  db.PartFilePath = (ScratchFolder() + "/out/part.kvt").c_str();
  db.ToolNameFile = ToolNameFile().c_str();
  db.MaterialThickness = 2.0f;
  db.MaterialTensile = 40.0f;
  db.MaterialCode = 1;
  CPPSetup setup;
  setup.SetSetupIndex(0);
  setup.SetControlType(7);
  db.SetupInfo.Add(setup);
  steps->RemoveAll();
  CPPStepInfo step;
  step.SetBendType(2);  // coined: no bend data to compute
  step.SetNumberInSquence(1);
  steps->Add(step);
  // The dialog gets the address of the first element, so `steps` must not be resized either while
  // the dialog is in use.
  return std::make_unique<CPPProgramDlg>(DialogJobOf(db, db.SetupInfo[0]), 0, 0, &(*steps)[0], steps->GetSize(), 1);
}

void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  // Errors are ignored: a missing folder counts as empty, and an entry that cannot be removed
  // stays.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace pp::fuzz
