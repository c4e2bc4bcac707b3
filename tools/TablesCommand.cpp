// `tables build SOURCE.json -o FILE` and `tables dump FILE [--json]`:
// material table files from and to their readable form.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "CompactJson.h"
#include "input/InputFile.h"
#include "input/JsonInput.h"
#include "OutputFile.h"
#include "ProgramFileFields.h"
#include "TableFileProblems.h"
#include "TableSource.h"
#include "TermNames.h"
#include "benddata/TableFileFormat.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

// Far above the largest table file (4 grid tables: 3056 bytes).
constexpr size_t kLargestSource = 16u * 1024u * 1024u;
constexpr size_t kLargestTableFile = kTableFileLimit;

struct BuildOptions {
  std::string source;
  std::string output;
};

struct DumpOptions {
  std::string file;
  bool json = false;
};

// Reading and encoding both finish before the output is touched, so a source that is refused
// cannot leave a half-written or emptied table file behind.
int RunBuild(const BuildOptions& options) {
  const std::string source = InputName(options.source);
  CPPBendTable tables[kTablesPerFile];
  try {
    ReadTableSource(ReadJsonFile(options.source, kLargestSource), tables);
  } catch (const InputError& e) {
    std::cerr << "ppdriver tables build: " << DescribeInputError(source, e) << "\n";
    return kExitUnreadable;
  }
  const std::vector<uint8_t> bytes = EncodeTableFile(tables);
  // An empty result is how EncodeTableFile reports failure. It counts as a fault of the source,
  // hence the same status as a source that cannot be read.
  if (bytes.empty()) {
    std::cerr << "ppdriver tables build: " << source << ": the tables cannot be encoded\n";
    return kExitUnreadable;
  }
  if (options.output == "-") {
    std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the stream is tested, because an error such as a full disk may show up only
    // when the buffer is written out.
    std::cout.flush();
    if (std::cout) return kExitOk;
    std::cerr << "ppdriver tables build: standard output cannot be written\n";
    return kExitFailure;
  }
  std::string error;
  // The string is built from an iterator pair, so zero bytes in the table data are kept and do not
  // end it early.
  if (!WriteOutputFile(options.output, std::string(bytes.begin(), bytes.end()), OutputPath::kNamedByUser, &error)) {
    std::cerr << "ppdriver tables build: " << EscapedText(error, SIZE_MAX) << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

// Pads on the left up to `width`. A longer text is kept whole, so it pushes its row to the right
// and loses no digits: at width 10 a text of 3 characters gets 7 spaces, one of 12 gets none.
std::string Cell(float value, int width) {
  std::string text = FloatText(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

void WriteTableText(std::ostream& out, int32_t number, const CPPBendTable& table) {
  out << "\nTable " << number << "  " << TableTitle(number) << ": ";
  if (table.Kind == kPolynomialTable) {
    out << "polynomial, " << table.TermCount << (table.TermCount == 1 ? " term\n" : " terms\n");
    // std::left stays in force on the stream until changed, so std::right restores the alignment
    // after the name. setw holds for the next item only and is repeated for each name.
    out << "  " << std::left << std::setw(14) << "constant" << std::right << Cell(table.Coefficients[0], 14) << "\n";
    for (int32_t i = 0; i < table.TermCount; ++i) {
      // The code is shown beside the name, so a term that TermName cannot name can still be
      // identified by its number.
      const std::string name = TermName(table.TermCodes[i]) + " (" + std::to_string(table.TermCodes[i]) + ")";
      out << "  " << std::left << std::setw(14) << name << std::right << Cell(table.Coefficients[i + 1], 14) << "\n";
    }
  } else if (table.Kind == kGridTable) {
    // The 9 blanks stand above the angle column, which is padded to 9 below, so that each ratio
    // sits over its own column of width 10. The loops start at 1 because index 0 holds the
    // headers; the corner value is not shown in this form.
    out << "grid, angle (rows) by V/t (columns)\n  " << std::setw(9) << "";
    for (int32_t j = 1; j < CPPBendTable::kGridColumns; ++j) out << Cell(table.Grid[0][j], 10);
    out << "\n";
    for (int32_t i = 1; i < CPPBendTable::kGridRows; ++i) {
      out << "  " << Cell(table.Grid[i][0], 9);
      for (int32_t j = 1; j < CPPBendTable::kGridColumns; ++j) out << Cell(table.Grid[i][j], 10);
      out << "\n";
    }
  } else {
    out << "empty (kind " << table.Kind << "), contributes 0\n";
  }
}

int RunDump(const DumpOptions& options) {
  const std::string name = InputName(options.file);
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(options.file, kLargestTableFile, &bytes, &error)) {
    std::cerr << "ppdriver tables dump: cannot read " << name << ": " << error << "\n";
    return kExitUnreadable;
  }
  // A file that is no well-formed table file is still shown as far as the
  // engine's reader goes.
  CPPBendTable tables[kTablesPerFile];
  size_t faults = 0;
  // This call also fills `tables`, so it has to come before either form is written. `faults`
  // counts the leading entries of the list that make the file malformed.
  const std::vector<std::string> problems = TableFileProblems(bytes, tables, &faults);

  if (options.json) {
    // Exactly the source form, so that `tables build` reads it back; the
    // problems go to standard error.
    std::cout << CompactJson(TableSourceJson(tables)) << "\n";
    for (const std::string& p : problems) std::cerr << "ppdriver tables dump: " << name << ": " << p << "\n";
  } else {
    std::cout << "File      " << name << "\nSize      " << bytes.size() << " bytes\nProblems  ";
    if (problems.empty()) std::cout << "none\n";
    // The first problem follows its label on the same line; later ones are indented by 10 spaces,
    // the width of the label.
    for (size_t i = 0; i < problems.size(); ++i) std::cout << (i == 0 ? "" : "          ") << problems[i] << "\n";
    for (int32_t t = 0; t < kTablesPerFile; ++t) WriteTableText(std::cout, t + 1, tables[t]);
  }
  std::cout.flush();
  // A failed write outranks the state of the file: a malformed file whose listing could not be
  // written gives kExitFailure.
  if (!std::cout) return kExitFailure;
  // Faults alone decide here. A file whose single finding is that a rebuild would give other bytes
  // has that problem listed and still ends with kExitOk.
  return faults == 0 ? kExitOk : kExitMalformed;
}

}  // namespace

// Only registers the commands. CLI11 runs the callback of the chosen one while it parses the
// command line, and the callback stores the exit status through `status`, so that pointer must
// stay valid until parsing is over.
void AddTablesCommand(CLI::App& app, int* status) {
  CLI::App* tables = app.add_subcommand("tables", "Build material table files (f_1 ... f_4) and show what they hold");
  // Exactly one of build and dump must be given; `tables` alone is a command line error.
  tables->require_subcommand(1);
  tables->footer(
      "Exit status: 0 done, 2 the command line could not be understood or an input file cannot be read or is "
      "wrong, 3 an output cannot be written, 5 (dump) the file is no well-formed table file; see the help of "
      "build and dump.\n");

  // CLI11 keeps references to the option fields and fills them after this function has returned.
  // The callback's copy of the shared pointer keeps them alive until then, which a local struct
  // would not; dump does the same.
  auto build = std::make_shared<BuildOptions>();
  CLI::App* buildCommand = tables->add_subcommand("build", "Write a table file from its readable form (JSON)");
  buildCommand->footer(
      "The readable form is described in docs/tables.md. Nothing is written when the source is wrong.\n"
      "Exit status: 0 written, 2 the command line could not be understood or the source cannot be read or is "
      "wrong, 3 the file (or standard output) cannot be written.\n");
  buildCommand->add_option("source", build->source, "The readable form (JSON); - reads standard input")->required();
  buildCommand->add_option("-o,--output", build->output, "The table file to write; - writes standard output, and a device or FIFO is written as a stream")
      ->required();
  buildCommand->callback([build, status] { *status = RunBuild(*build); });

  auto dump = std::make_shared<DumpOptions>();
  CLI::App* dumpCommand = tables->add_subcommand("dump", "Show what a table file holds");
  dumpCommand->footer(
      "--json writes the readable form that `tables build` reads back to the same bytes; what the engine would "
      "not expect (short files, bytes after the fourth table, grid headers that do not ascend) goes to standard "
      "error then.\n"
      "Exit status: 0 shown, 2 the command line could not be understood or the file cannot be read, 3 standard "
      "output cannot be written, 5 shown as far as it goes, but the file is no well-formed table file (what "
      "makes it none is listed with the problems; `run` refuses such a file).\n");
  dumpCommand->add_option("file", dump->file, "The table file; - reads standard input")->required();
  dumpCommand->add_flag("--json", dump->json, "Write the readable form (JSON)");
  dumpCommand->callback([dump, status] { *status = RunDump(*dump); });
}

}  // namespace pp::tools
