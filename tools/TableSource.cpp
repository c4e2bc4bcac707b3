/*
 * Converts the four tables of a file between JSON and CPPBendTable. ReadTableSource hands each
 * listed table to ReadTable, which reads the kind first and then lets ReadTerms or ReadGrid fill
 * the matching part; TableSourceJson goes the other way with the same field names. Both directions
 * rely on one layout: the constant is Coefficients[0] and term i has its coefficient at i + 1,
 * while a grid keeps its ratios in row 0, its angles in column 0 and its cells from [1][1] on.
 */
#include "TableSource.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "FloatJson.h"
#include "TermNames.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

constexpr int32_t kRatios = CPPBendTable::kGridColumns - 1;  // c1..c10
constexpr int32_t kAngles = CPPBendTable::kGridRows - 1;     // A1..A16

std::string Ordinal(int32_t tableNumber) { return "table " + std::to_string(tableNumber); }

// A table value: a number, or "nan", "inf" or "-inf", the texts
// `tables dump --json` writes for values that are no finite number.
float TableFloat(const JsonNode& node) {
  if (node.value().is_string()) {
    const std::string& text = node.value().get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return node.Float();
}

// Compares bits because -0.0 == 0.0 is true. TableSourceJson leaves out a corner of +0 only, so a
// corner of -0 is still written.
bool IsPositiveZero(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == 0;
}

// Accepts a name or any whole number that fits 16 bits, so a kind without a name, such as 5, keeps
// its code.
int32_t ReadKind(const JsonNode& node) {
  const Json& kind = node.value();
  if (kind.is_string()) {
    const std::string name = kind.get<std::string>();
    if (name == "polynomial") return kPolynomialTable;
    if (name == "grid") return kGridTable;
    if (name == "empty") return 0;
    node.Fail("the kind " + Shown(kind) + " is none of \"polynomial\", \"grid\", \"empty\" or a kind code");
  }
  if (!kind.is_number()) node.Fail("the kind must be \"polynomial\", \"grid\", \"empty\" or a kind code");
  return static_cast<int32_t>(node.Integer(INT16_MIN, INT16_MAX));
}

void ReadTerms(const JsonNode& node, CPPBendTable* table) {
  const size_t count = node.ExpectArray(CPPBendTable::kMaxTerms, "terms");
  table->TermCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    const JsonNode entry = node.Element(i);
    entry.ExpectObject({"term", "coefficient"}, "a term");
    const JsonNode term = entry.Required("term");
    int32_t code = 0;
    if (term.value().is_string()) {
      // TermCode gives 0 for a text that names no term, which is why 0 cannot be a valid code
      // here.
      code = TermCode(term.value().get<std::string>());
      if (code == 0)
        term.Fail("the term " + Shown(term.value()) +
                  " is no product such as X, X^2, Y, X*Y or X^2*Y^3 of total degree 1 to 5");
    } else {
      // A numeric code is the way in for terms written without a name; it must lie between
      // kMinTermCode and kMaxTermCode.
      code = static_cast<int32_t>(term.Integer(kMinTermCode, kMaxTermCode));
    }
    table->TermCodes[i] = code;
    table->Coefficients[i + 1] = TableFloat(entry.Required("coefficient"));
  }
}

// An array of exactly `count` numbers that ascend.
void ReadHeaders(const JsonNode& node, int32_t count, const char* what, float* out, size_t stride) {
  if (node.ExpectArray(static_cast<size_t>(count), what) != static_cast<size_t>(count))
    node.Fail("a grid needs " + std::to_string(count) + " " + what + ", this one has " +
              std::to_string(node.value().size()));
  for (int32_t i = 0; i < count; ++i) {
    const JsonNode value = node.Element(static_cast<size_t>(i));
    // The stride lets one loop fill a row or a column. Ratios use 1 and run along row 0; angles
    // use the 11 grid columns, so the angle at index 2 lands 22 floats after the first, two rows
    // further down.
    out[static_cast<size_t>(i) * stride] = TableFloat(value);
    // Written as a negated "greater than" so that a NaN on either side is refused, as are equal
    // neighbours: 6, 8, 8 fails at the third value.
    if (i > 0 && !(out[static_cast<size_t>(i) * stride] > out[static_cast<size_t>(i - 1) * stride]))
      value.Fail(std::string("the ") + what + " must ascend: " + Shown(value.value()) + " does not follow " +
                 Shown(node.Element(static_cast<size_t>(i - 1)).value()));
  }
}

void ReadGrid(const JsonNode& node, CPPBendTable* table) {
  ReadHeaders(node.Required("ratios"), kRatios, "ratios", &table->Grid[0][1], 1);
  ReadHeaders(node.Required("angles"), kAngles, "angles", &table->Grid[1][0], CPPBendTable::kGridColumns);
  const JsonNode cells = node.Required("cells");
  if (cells.ExpectArray(kAngles, "rows") != kAngles)
    cells.Fail("a grid needs 16 rows of cells, one per angle; this one has " + std::to_string(cells.value().size()));
  for (int32_t i = 0; i < kAngles; ++i) {
    const JsonNode row = cells.Element(static_cast<size_t>(i));
    if (row.ExpectArray(kRatios, "cells") != kRatios)
      row.Fail("a row needs 10 cells, one per ratio; this one has " + std::to_string(row.value().size()));
    for (int32_t j = 0; j < kRatios; ++j) table->Grid[i + 1][j + 1] = TableFloat(row.Element(static_cast<size_t>(j)));
  }
  // Without a corner, Grid[0][0] keeps the value the reset in ReadTable gave it.
  if (std::optional<JsonNode> corner = node.Member("corner")) table->Grid[0][0] = TableFloat(*corner);
}

void ReadTable(const JsonNode& node, int32_t tableNumber, CPPBendTable* table) {
  // Tested here because the kind is looked up before ExpectObject gets to check the node.
  if (!node.value().is_object()) node.Fail("expected an object (a table)");
  *table = CPPBendTable();
  table->Kind = ReadKind(node.Required("kind"));
  // The fields a table may have depend on its kind, so the list is built after the kind is known.
  // A polynomial table with "cells" is refused, and a table of an unnamed kind may hold just its
  // title and kind.
  std::vector<std::string> keys = {"title", "kind"};
  if (table->Kind == kPolynomialTable) keys.insert(keys.end(), {"constant", "terms"});
  if (table->Kind == kGridTable) keys.insert(keys.end(), {"ratios", "angles", "cells", "corner"});
  const char* what = table->Kind == kPolynomialTable ? "a polynomial table"
                     : table->Kind == kGridTable      ? "a grid table"
                                                      : "an empty table";
  node.ExpectObject(keys, what);
  // The title is checked and not stored. It catches tables listed in the wrong order, since the
  // position in the list alone decides which table is meant.
  if (std::optional<JsonNode> title = node.Member("title")) {
    if (title->Text() != TableTitle(tableNumber))
      title->Fail(Ordinal(tableNumber) + " is the " + TableTitle(tableNumber) + ", not " + Shown(title->value()));
  }
  if (table->Kind == kPolynomialTable) {
    // Both fields may be missing; the table then keeps the values of a fresh CPPBendTable for
    // them.
    if (std::optional<JsonNode> constant = node.Member("constant")) table->Coefficients[0] = TableFloat(*constant);
    if (std::optional<JsonNode> terms = node.Member("terms")) ReadTerms(*terms, table);
  } else if (table->Kind == kGridTable) {
    ReadGrid(node, table);
  }
}

Json FloatsJson(const float* values, int32_t count, size_t stride) {
  Json list = Json::array();
  for (int32_t i = 0; i < count; ++i) list.push_back(FloatJson(values[static_cast<size_t>(i) * stride]));
  return list;
}

}  // namespace

void ReadTableSource(const Json& source, CPPBendTable tables[kTablesPerFile]) {
  const JsonNode root(source, "");
  root.ExpectObject({"description", "tables"}, "a table source");
  if (std::optional<JsonNode> description = root.Member("description")) description->Text();
  const JsonNode list = root.Required("tables");
  const size_t count = list.ExpectArray(kTablesPerFile, "tables");
  // Everything is read into a local array first, so a fault in the third table leaves the caller's
  // four as they were. Entries past the end of the list stay freshly constructed.
  CPPBendTable read[kTablesPerFile];
  for (size_t i = 0; i < count; ++i) ReadTable(list.Element(i), static_cast<int32_t>(i + 1), &read[i]);
  for (int32_t i = 0; i < kTablesPerFile; ++i) tables[i] = read[i];
}

Json TableSourceJson(const CPPBendTable tables[kTablesPerFile]) {
  Json list = Json::array();
  for (int32_t t = 0; t < kTablesPerFile; ++t) {
    const CPPBendTable& table = tables[t];
    Json entry = Json::object();
    entry["title"] = TableTitle(t + 1);
    if (table.Kind == kPolynomialTable) {
      entry["kind"] = "polynomial";
      entry["constant"] = FloatJson(table.Coefficients[0]);
      Json terms = Json::array();
      // Stops at kMaxTerms even if TermCount is larger, which is also the longest list ReadTerms
      // takes.
      for (int32_t i = 0; i < table.TermCount && i < CPPBendTable::kMaxTerms; ++i) {
        const std::string name = TermName(table.TermCodes[i]);
        Json term = Json::object();
        // TermName returns an empty text for a code it cannot name; such a code goes out as a
        // number, the other form ReadTerms understands.
        term["term"] = name.empty() ? Json(table.TermCodes[i]) : Json(name);
        term["coefficient"] = FloatJson(table.Coefficients[i + 1]);
        terms.push_back(term);
      }
      entry["terms"] = terms;
    } else if (table.Kind == kGridTable) {
      entry["kind"] = "grid";
      entry["ratios"] = FloatsJson(&table.Grid[0][1], kRatios, 1);
      entry["angles"] = FloatsJson(&table.Grid[1][0], kAngles, CPPBendTable::kGridColumns);
      Json cells = Json::array();
      for (int32_t i = 1; i <= kAngles; ++i) cells.push_back(FloatsJson(&table.Grid[i][1], kRatios, 1));
      entry["cells"] = cells;
      if (!IsPositiveZero(table.Grid[0][0])) entry["corner"] = FloatJson(table.Grid[0][0]);
    } else {
      // For any other kind the code alone is written, without coefficients or grid values.
      entry["kind"] = table.Kind == 0 ? Json("empty") : Json(table.Kind);
    }
    list.push_back(entry);
  }
  Json source = Json::object();
  source["tables"] = list;
  return source;
}

}  // namespace pp::tools
