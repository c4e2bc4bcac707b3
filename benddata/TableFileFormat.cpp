/*
 * Converts between material table files and CPPBendTable values. Reading goes through ByteReader,
 * which checks the remaining length before it touches a byte; ReadTable decodes one table with it
 * and advances the caller's offset, and ParseTableFile repeats that for up to four tables.
 * EncodeTableFile writes the same layout in the same order and applies the same limits on counts
 * and codes, so a change to the layout must be made on both sides. Both directions share the grid
 * chunk sizes.
 */
#include "benddata/TableFileFormat.h"

#include <cstring>
#include <limits>

namespace pp {

namespace {

// The grid's 187 floats are stored in chunks of these sizes, each after a skip word.
constexpr int32_t kGridChunks[] = {32, 32, 32, 32, 32, 27};
constexpr int32_t kGridCells = CPPBendTable::kGridRows * CPPBendTable::kGridColumns;
// 17 rows of 11 cells make 187, the same as 5 x 32 + 27. A changed grid size stops the build here
// instead of shifting what is read.
static_assert(kGridCells == 32 * 5 + 27, "grid chunks cover the grid");

// Reads little-endian values from a byte range, refusing to pass its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size, size_t offset) : m_data(data), m_size(size), m_offset(offset) {}

  size_t Offset() const { return m_offset; }
  // Compares by subtraction so that a large count cannot overflow a sum. The first test is needed
  // because an offset past the end would make the unsigned difference wrap.
  bool Has(size_t count) const { return m_offset <= m_size && m_size - m_offset >= count; }

  bool Int16(int32_t* value) {
    if (!Has(2)) return false;
    // Built from single bytes, so the host's byte order does not matter. Going through int16_t
    // restores the sign: FE FF becomes 0xFFFE and then -2.
    const uint16_t bits = static_cast<uint16_t>(m_data[m_offset] | (m_data[m_offset + 1] << 8));
    *value = static_cast<int16_t>(bits);
    m_offset += 2;
    return true;
  }

  bool Skip16() {
    int32_t ignored;
    return Int16(&ignored);
  }

  bool Float32(float* value) {
    if (!Has(4)) return false;
    const uint32_t bits = static_cast<uint32_t>(m_data[m_offset]) | (static_cast<uint32_t>(m_data[m_offset + 1]) << 8) |
                          (static_cast<uint32_t>(m_data[m_offset + 2]) << 16) |
                          (static_cast<uint32_t>(m_data[m_offset + 3]) << 24);
    // Copies the bit pattern without a numeric conversion, so NaN and infinity are read like other
    // values and are not refused here.
    std::memcpy(value, &bits, sizeof bits);
    m_offset += 4;
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_offset;
};

// A negative value wraps modulo 65536 into its two's-complement form: -2 is written as FE FF.
// Callers check the range first, since larger values would lose their upper bits.
void PutInt16(std::vector<uint8_t>* out, int32_t value) {
  const uint16_t bits = static_cast<uint16_t>(value);
  out->push_back(static_cast<uint8_t>(bits & 0xFF));
  out->push_back(static_cast<uint8_t>(bits >> 8));
}

void PutFloat32(std::vector<uint8_t>* out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
}

bool FitsInt16(int32_t value) {
  return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

void SetError(CString* error, const char* format, ...) PPDRIVER_PRINTF(2, 3);
void SetError(CString* error, const char* format, ...) {
  // Callers may pass null when they do not want the reason.
  if (error == nullptr) return;
  va_list args;
  va_start(args, format);
  error->FormatV(format, args);
  va_end(args);
}

void SetEndError(CString* error, int32_t tableNumber, size_t start, size_t size) {
  SetError(error, "table %d (from byte %zu): the file ends at byte %zu, inside the table", tableNumber, start, size);
}

}  // namespace

// Decodes into a local table and hands over the result and the new offset at the end, so each
// early return leaves the caller's values untouched. A kind other than polynomial or grid is
// accepted and takes just its four bytes.
bool ReadTable(const uint8_t* data, size_t size, size_t* offset, int32_t tableNumber, CPPBendTable* table,
               CString* error) {
  const size_t start = *offset;
  ByteReader in(data, size, start);
  CPPBendTable read;
  if (!in.Skip16() || !in.Int16(&read.Kind)) {
    SetEndError(error, tableNumber, start, size);
    return false;
  }
  if (read.Kind == kPolynomialTable) {
    if (!in.Skip16()) {
      SetEndError(error, tableNumber, start, size);
      return false;
    }
    // Remembered before the read moves on, so that the error names the count's own byte: 6 for a
    // table that starts at byte 0.
    const size_t countAt = in.Offset();
    if (!in.Int16(&read.TermCount) || !in.Skip16()) {
      SetEndError(error, tableNumber, start, size);
      return false;
    }
    // Must come before the loops below, which use the count as the bound for TermCodes and
    // Coefficients.
    if (read.TermCount < 0 || read.TermCount > CPPBendTable::kMaxTerms) {
      SetError(error, "table %d (from byte %zu): term count %d at byte %zu is outside 0..%d", tableNumber, start,
               read.TermCount, countAt, CPPBendTable::kMaxTerms);
      return false;
    }
    for (int32_t i = 0; i < read.TermCount; ++i) {
      const size_t codeAt = in.Offset();
      if (!in.Int16(&read.TermCodes[i])) {
        SetEndError(error, tableNumber, start, size);
        return false;
      }
      if (read.TermCodes[i] < kMinTermCode || read.TermCodes[i] > kMaxTermCode) {
        SetError(error, "table %d (from byte %zu): term code %d at byte %zu is outside %d..%d", tableNumber, start,
                 read.TermCodes[i], codeAt, kMinTermCode, kMaxTermCode);
        return false;
      }
    }
    if (!in.Skip16()) {
      SetEndError(error, tableNumber, start, size);
      return false;
    }
    // One more float than there are codes: the first is the constant term.
    for (int32_t i = 0; i <= read.TermCount; ++i) {
      if (!in.Float32(&read.Coefficients[i])) {
        SetEndError(error, tableNumber, start, size);
        return false;
      }
    }
  } else if (read.Kind == kGridTable) {
    // The cell number runs on across chunks, which do not line up with rows. The second chunk
    // starts at cell 32, which is row 2, column 10.
    int32_t cell = 0;
    for (int32_t chunk : kGridChunks) {
      if (!in.Skip16()) {
        SetEndError(error, tableNumber, start, size);
        return false;
      }
      for (int32_t i = 0; i < chunk; ++i, ++cell) {
        if (!in.Float32(&read.Grid[cell / CPPBendTable::kGridColumns][cell % CPPBendTable::kGridColumns])) {
          SetEndError(error, tableNumber, start, size);
          return false;
        }
      }
    }
  }
  *table = read;
  *offset = in.Offset();
  return true;
}

bool ParseTableFile(const uint8_t* data, size_t size, CPPBendTable out[kTablesPerFile], CString* error) {
  if (size == 0) {
    SetError(error, "the file is empty: it holds no table");
    return false;
  }
  // Filled apart from `out`, so a refusal in a later table does not leave the caller with a mix of
  // old and new tables.
  CPPBendTable tables[kTablesPerFile];
  size_t offset = 0;
  // Stops without an error when the data end exactly between two tables; ending inside one makes
  // ReadTable fail.
  for (int32_t i = 0; i < kTablesPerFile && offset < size; ++i) {
    if (!ReadTable(data, size, &offset, i + 1, &tables[i], error)) return false;
  }
  for (int32_t i = 0; i < kTablesPerFile; ++i) out[i] = tables[i];
  return true;
}

std::vector<uint8_t> EncodeTableFile(const CPPBendTable tables[kTablesPerFile]) {
  std::vector<uint8_t> out;
  for (int32_t t = 0; t < kTablesPerFile; ++t) {
    const CPPBendTable& table = tables[t];
    // Each check comes before the value is written, because PutInt16 would cut it silently. A
    // failure in a later table also discards the bytes of the earlier ones.
    if (!FitsInt16(table.Kind)) return {};
    PutInt16(&out, 0);
    PutInt16(&out, table.Kind);
    // Two terms give 10 bytes up to the codes, 4 for the codes, 2 for the skip word and 12 for
    // three floats: 28, as PolynomialTableBytes(2) says.
    if (table.Kind == kPolynomialTable) {
      if (table.TermCount < 0 || table.TermCount > CPPBendTable::kMaxTerms) return {};
      PutInt16(&out, 0);
      PutInt16(&out, table.TermCount);
      PutInt16(&out, 0);
      for (int32_t i = 0; i < table.TermCount; ++i) {
        if (table.TermCodes[i] < kMinTermCode || table.TermCodes[i] > kMaxTermCode) return {};
        PutInt16(&out, table.TermCodes[i]);
      }
      PutInt16(&out, 0);
      for (int32_t i = 0; i <= table.TermCount; ++i) PutFloat32(&out, table.Coefficients[i]);
    } else if (table.Kind == kGridTable) {
      int32_t cell = 0;
      for (int32_t chunk : kGridChunks) {
        PutInt16(&out, 0);
        for (int32_t i = 0; i < chunk; ++i, ++cell) 
          PutFloat32(&out, table.Grid[cell / CPPBendTable::kGridColumns][cell % CPPBendTable::kGridColumns]);
      }
    }
  }
  return out;
}

}  // namespace pp
