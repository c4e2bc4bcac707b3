// random_jobs_host: generates the golden tests' random jobs (support/RandomJob.h,
// 16,400 steps) through the library's exports, as a host does, with the
// headless operator, and writes for each job a folder OUTPUT_FOLDER/seed-N
// with its programs and record.txt: every event in order (each message box
// with its style and text, each dialog closed with its result, each program
// written), what GenerateMachineCodeFile returned and handed back, and the
// daily serial counter's values afterwards. It is built for Linux and for
// Windows; tests/winhost/CompareRandomJobs.cmake runs both on the same date
// and compares the two folders byte for byte.
//
//   random_jobs_host OUTPUT_FOLDER TABLE_FOLDER
//
// The counter starts from its key without values: on Windows the registry's,
// elsewhere the one below $XDG_CONFIG_HOME, which must be set (the host
// removes the counter's values there). Prints one line per job and exits 0
// when every generation succeeded, 1 when one failed, 2 when it cannot run.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "ppdriver/ppdriver.h"
#include "support/JobHandOver.h"
#include "support/RandomJob.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCounterValues[] = {"Serial Number", "Serial Month", "Serial Day"};

// `text` with every byte outside printable ASCII (and the backslash) as \xNN.
std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    if (ch >= 0x20 && ch < 0x7F && ch != '\\') {
      out += static_cast<char>(ch);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", ch);
      out += escape;
    }
  }
  return out;
}

// The file name of a path the library built (its folder is the job's own,
// named differently on each platform).
std::string FileName(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

void PPDRIVER_CALL Record(const PPDriverEvent* event, void* context) {
  std::string& record = *static_cast<std::string*>(context);
  switch (event->kind) {
    case PPDRIVER_EVENT_MESSAGE_BOX:
      record += "message box " + std::to_string(event->value) + ": " + Escaped(event->text) + "\n";
      break;
    case PPDRIVER_EVENT_DIALOG_CLOSED:
      record += "dialog closed " + std::to_string(event->value) + " " + std::to_string(event->controlId) + ": " +
                Escaped(event->text) + "\n";
      break;
    case PPDRIVER_EVENT_PROGRAM_WRITTEN:
      record += "program written: " + Escaped(FileName(event->text)) + "\n";
      break;
    default:
      record += "event " + std::to_string(event->kind) + "\n";
      break;
  }
}

// Each counter value's bytes in hex, "missing" when there is none.
#ifdef _WIN32
constexpr const char* kCounterKey = "Software\\Grendavik\\QuarnelixCommon\\Default";

bool ClearCounter() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCounterKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
  for (const char* name : kCounterValues) ::RegDeleteValueA(key, name);
  ::RegCloseKey(key);
  return true;
}

std::string CounterValue(const char* name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCounterKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "no key";
  BYTE data[64];
  DWORD size = sizeof data;
  DWORD type = REG_NONE;
  const LONG status = ::RegQueryValueExA(key, name, nullptr, &type, data, &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return "missing";
  if (type != REG_SZ) return "not text";
  return std::string(reinterpret_cast<const char*>(data), size);
}
#else
fs::path CounterFolder() {
  return fs::path(std::getenv("XDG_CONFIG_HOME")) / "Software/Grendavik/QuarnelixCommon/Default";
}

bool ClearCounter() {
  std::error_code ec;
  for (const char* name : kCounterValues) fs::remove(CounterFolder() / name, ec);
  return fs::is_directory(CounterFolder(), ec);
}

std::string CounterValue(const char* name) {
  std::ifstream file(CounterFolder() / name, std::ios::binary);
  if (!file) return "missing";
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
#endif

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char ch : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, " %02x", ch);
    out += digits;
  }
  return out;
}

// Generates `job` through the exports; its record.
std::string Generate(pp::Job& job) {
  std::string record;
  PPDriverSetEventSink(Record, &record);
  std::string returned;
  const bool generated = pp::test::GenerateThroughExports(job, &returned);
  PPDriverSetEventSink(nullptr, nullptr);
  record += std::string("result: ") + (generated ? "true" : "false") + "\n";
  record += "returned: " + Escaped(FileName(returned)) + "\n";
  for (const char* name : kCounterValues) {
    const std::string value = CounterValue(name);
    record += std::string("counter ") + name + ":" +
              (value == "missing" || value == "no key" || value == "not text" ? " " + value : Hex(value)) + "\n";
  }
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: random_jobs_host OUTPUT_FOLDER TABLE_FOLDER\n");
    return 2;
  }
#ifndef _WIN32
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config == nullptr || config[0] != '/') {
    std::fprintf(stderr, "random_jobs_host: set XDG_CONFIG_HOME to a folder of its own\n");
    return 2;
  }
#endif
  if (PPDriverSetOperatorInterface("headless") != 1) {
    std::fprintf(stderr, "random_jobs_host: headless: %s\n", PPDriverLastError());
    return 2;
  }
  if (PPDriverCreateSerialKey() != 1 || !ClearCounter()) {
    std::fprintf(stderr, "random_jobs_host: cannot make the serial counter's key\n");
    return 2;
  }
  bool allGenerated = true;
  for (const pp::test::RandomCase& c : pp::test::RandomCases()) {
    const fs::path folder = fs::path(argv[1]) / ("seed-" + std::to_string(c.seed));
    std::error_code ec;
    fs::create_directories(folder, ec);
    pp::Job job;
    try {
      pp::test::RandomJob(c.seed).Build(c, folder.string(), argv[2], &job);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "random_jobs_host: seed %u: %s\n", c.seed, error.what());
      return 2;
    }
    const std::string record = Generate(job);
    std::ofstream file(folder / "record.txt", std::ios::binary);
    file << record;
    if (!file.flush()) {
      std::fprintf(stderr, "random_jobs_host: cannot write %s\n", (folder / "record.txt").string().c_str());
      return 2;
    }
    allGenerated = allGenerated && record.find("result: true\n") != std::string::npos;
    std::printf("seed %u: %d steps\n", c.seed, c.steps);
  }
  return allGenerated ? 0 : 1;
}
