/*
 * Prints a decoded program file for people: size and problems first, then the header as name and
 * value lines, then the step records as tables. HeaderFields and StepFields supply names, kinds
 * and order, CellText makes each value a string, and Padded aligns it. All step cells are
 * formatted before the first table line goes out, since the column widths, and through them the
 * split into blocks, depend on the widest cell.
 */
#include "ProgramFileText.h"

#include <algorithm>
#include <cstdio>

#include "ProgramFileFields.h"

namespace pp::tools {

namespace {

using Kind = FieldValue::Kind;

std::string CellText(const FieldValue& f) {
  switch (f.kind) {
    case Kind::kInteger:
      return std::to_string(f.integer);
    case Kind::kFloat:
      return FloatText(f.real);
    case Kind::kText:
      return QuotedText(f.text);
    case Kind::kBytes: {
      std::string hex;
      for (int64_t b : f.list) {
        char pair[4];
        // The mask keeps the value to two digits, so `pair` has room for it and the terminator; 0
        // and 255 give "00 FF".
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(b & 0xFF));
        if (!hex.empty()) hex += ' ';
        hex += pair;
      }
      return hex;
    }
    case Kind::kIntegers: {
      std::string run;
      for (int64_t v : f.list) {
        if (!run.empty()) run += ' ';
        run += std::to_string(v);
      }
      return run;
    }
  }
  return std::string();
}

// Numbers line up on the right, texts and byte runs on the left.
bool AlignsRight(Kind kind) { return kind == Kind::kInteger || kind == Kind::kFloat; }

std::string Padded(const std::string& text, size_t width, bool right) {
  // Longer text is returned whole, not cut, and the check keeps the unsigned subtraction below
  // from wrapping.
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

void WriteHeader(std::ostream& out, const progfile::ProgramHeader& header) {
  const std::vector<FieldValue> fields = HeaderFields(header);
  size_t nameWidth = 0;
  for (const FieldValue& f : fields) nameWidth = std::max(nameWidth, std::string(f.name).size());
  out << "Header\n";
  for (const FieldValue& f : fields) out << "  " << Padded(f.name, nameWidth, false) << "  " << CellText(f) << "\n";
}

void WriteSteps(std::ostream& out, const std::vector<progfile::StepRecord>& steps) {
  out << "Steps (" << steps.size() << (steps.size() == 1 ? " record)\n" : " records)\n");
  // Without records there are no columns to take names from, and `steps.size() - 1` below would
  // wrap.
  if (steps.empty()) return;

  // cells[row][column], one column per field; widths fit the name and every cell.
  std::vector<std::vector<std::string>> cells;
  std::vector<FieldValue> columns;
  for (const progfile::StepRecord& step : steps) {
    std::vector<FieldValue> fields = StepFields(step);
    std::vector<std::string> row;
    for (const FieldValue& f : fields) row.push_back(CellText(f));
    cells.push_back(std::move(row));
    // The first record supplies the names and kinds; its fields are moved away only after its row
    // has been made from them.
    if (columns.empty()) columns = std::move(fields);
  }
  std::vector<size_t> widths;
  for (size_t c = 0; c < columns.size(); ++c) {
    size_t width = std::string(columns[c].name).size();
    for (const auto& row : cells) width = std::max(width, row[c].size());
    widths.push_back(width);
  }
  // Rows count from 0, so 10 records need one digit and 11 need two.
  const size_t indexWidth = std::max<size_t>(1, std::to_string(steps.size() - 1).size());

  const size_t indent = 2;
  size_t first = 0;
  while (first < columns.size()) {
    size_t last = first;  // one past the block's last column
    size_t line = indent + indexWidth;
    // A block's first column is taken whatever its width, so every pass advances and the outer
    // loop ends. With a one-digit index `line` starts at 3; widths 40 and 50 bring it to 45 and
    // 97, and a third of 10 would make 109, so it opens the next block.
    while (last < columns.size() && (last == first || line + 2 + widths[last] <= kTextLineWidth)) {
      line += 2 + widths[last];
      ++last;
    }
    if (first > 0) out << "\n";
    out << std::string(indent, ' ') << Padded("#", indexWidth, true);
    for (size_t c = first; c < last; ++c) {
      out << "  " << Padded(columns[c].name, widths[c], AlignsRight(columns[c].kind));
    }
    out << "\n";
    for (size_t r = 0; r < cells.size(); ++r) {
      // The row number is repeated in every block, so that a record can be followed from one to
      // the next.
      out << std::string(indent, ' ') << Padded(std::to_string(r), indexWidth, true);
      for (size_t c = first; c < last; ++c) out << "  " << Padded(cells[r][c], widths[c], AlignsRight(columns[c].kind));
      out << "\n";
    }
    first = last;
  }
}

}  // namespace

std::string QuotedText(const std::string& raw) {
  std::string quoted = "\"";
  for (char ch : raw) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      quoted += '\\';
      quoted += ch;
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += ch;
    } else {
      // Holds the backslash, the x, two digits and the terminator exactly; `byte` is unsigned, so
      // 0xE9 prints as E9 without sign extension.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    }
  }
  quoted += '"';
  return quoted;
}

void WriteProgramFileText(std::ostream& out, const std::string& path, size_t size,
                          const progfile::ProgramFile& file, const std::vector<std::string>& problems) {
  out << "File      " << path << "\n";
  out << "Size      " << size << " bytes\n";
  if (problems.empty()) out << "Problems  none\n";
  for (const std::string& problem : problems) out << "Problem   " << problem << "\n";
  out << "\n";
  WriteHeader(out, file.header);
  out << "\n";
  WriteSteps(out, file.steps);
}

}  // namespace pp::tools
