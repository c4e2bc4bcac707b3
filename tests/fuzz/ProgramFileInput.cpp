// A program file as `dump` reads it: the reader never reads outside the
// bytes, the text form shows every byte of a text escaped (no control
// character but the line ends), and the JSON form is valid JSON that says
// the same size and holds one step per record read.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "ProgramFileJson.h"
#include "ProgramFileText.h"
#include "progfile/ProgramFileLayout.h"
#include "progfile/ProgramFileReader.h"

using pp::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  pp::progfile::ProgramFile file;
  CString problem;
  const bool read = pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem);
  pp::fuzz::CheckOneLine(problem.GetString(), 200, "the reader's problem is one line");
  if (!read) {
    Check(!problem.IsEmpty() && file.steps.empty(), "a refused program file says why and holds no steps");
    return 0;
  }
  Check(file.steps.size() * pp::progfile::record::kSize <= bytes.size(), "no more records than the bytes hold");
  std::vector<std::string> problems;
  if (!problem.IsEmpty()) problems.emplace_back(problem.GetString());

  std::ostringstream text;
  pp::tools::WriteProgramFileText(text, "fuzz.PRG", bytes.size(), file, problems);
  const std::string shown = text.str();
  for (char ch : shown) {
    const auto byte = static_cast<unsigned char>(ch);
    Check(ch == '\n' || (byte >= 0x20 && byte < 0x7F), "dump shows only printable ASCII and line ends", shown);
  }

  const std::string json =
      pp::tools::ProgramFileJson("fuzz.PRG", bytes.size(), file, problems)
          .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const nlohmann::ordered_json back = nlohmann::ordered_json::parse(json, nullptr, false);
  Check(!back.is_discarded(), "dump --json writes JSON", json);
  Check(back["size"] == bytes.size() && back["steps"].size() == file.steps.size(),
        "dump --json gives the size and every record read", json);
  // Every field has its value: a float that is no number is a text, never null.
  for (const auto& [name, value] : back["header"].items()) Check(!value.is_null(), "a field is never null", name);
  for (const auto& step : back["steps"]) {
    for (const auto& [name, value] : step.items()) Check(!value.is_null(), "a field is never null", name);
  }
  return 0;
}
