/*
 * Keeps a byte string in a malloc buffer that it owns, or points at one shared static empty string
 * when it holds nothing. A capacity of 0 marks the shared case, so m_data is freed only when
 * m_capacity is not 0. Assign and Append do the copying for the constructors, assignments and +=,
 * while FormatV prints into a new buffer and swaps it in. An owned buffer is one byte larger than
 * its capacity, for the terminating zero.
 */
#include "ppdriver/CString.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "resources/StringTable.h"

namespace {

// Strings without a buffer point here, so it must never be written to or freed. It lets them hand
// out a valid zero-terminated text without allocating.
char g_empty[1] = {0};

// The range covers codes 9 to 13: tab, line feed, vertical tab, form feed and carriage return. The
// result does not depend on the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CString::CString() noexcept : m_data(g_empty), m_length(0), m_capacity(0) {}

CString::CString(const char* text) : CString() {
  if (text != nullptr) Assign(text, static_cast<int32_t>(std::strlen(text)));
}

// The text needs no terminator, but `length` bytes must be readable, as the count is taken as
// given.
CString::CString(const char* text, int32_t length) : CString() {
  if (text != nullptr && length > 0) Assign(text, length);
}

CString::CString(const CString& other) : CString() { Assign(other.m_data, other.m_length); }

CString::CString(CString&& other) noexcept
    : m_data(other.m_data), m_length(other.m_length), m_capacity(other.m_capacity) {
  // The source goes back to the shared empty string; otherwise both destructors would free the
  // same buffer.
  other.m_data = g_empty;
  other.m_length = 0;
  other.m_capacity = 0;
}

CString::~CString() {
  if (m_capacity != 0) std::free(m_data);
}

CString& CString::operator=(const CString& other) {
  if (this != &other) Assign(other.m_data, other.m_length);
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    if (m_capacity != 0) std::free(m_data);
    m_data = other.m_data;
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    other.m_data = g_empty;
    other.m_length = 0;
    other.m_capacity = 0;
  }
  return *this;
}

// The range test includes the terminator, so a pointer to this string's own end also takes the
// copying path. The copy is complete before the move frees the old buffer that `text` points into.
CString& CString::operator=(const char* text) {
  if (text == nullptr) {
    Empty();
  } else if (text >= m_data && text <= m_data + m_length) {
    CString copy(text);  // the text lives inside this string
    *this = std::move(copy);
  } else {
    Assign(text, static_cast<int32_t>(std::strlen(text)));
  }
  return *this;
}

void CString::Empty() noexcept {
  if (m_capacity != 0) std::free(m_data);
  m_data = g_empty;
  m_length = 0;
  m_capacity = 0;
}

char CString::GetAt(int32_t index) const noexcept {
  return index >= 0 && index < m_length ? m_data[index] : '\0';
}

// Replaces the contents and reuses the buffer when the new text fits. `text` may point into this
// string, as it does when TrimLeft calls.
void CString::Assign(const char* text, int32_t length) {
  if (length <= 0) {
    Empty();
    return;
  }
  if (length > m_capacity) {
    char* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (fresh == nullptr) throw std::bad_alloc();
    // Copying comes before the free because `text` may lie in the old buffer. A failed malloc
    // throws before anything has changed, so the string keeps its old contents.
    std::memcpy(fresh, text, static_cast<size_t>(length));
    if (m_capacity != 0) std::free(m_data);
    m_data = fresh;
    m_capacity = length;
  } else {
    // Source and destination can overlap here. TrimLeft on "  ab" moves two bytes from offset 2 to
    // offset 0.
    std::memmove(m_data, text, static_cast<size_t>(length));
  }
  m_length = length;
  m_data[length] = '\0';
}

void CString::Append(const char* text, int32_t length) {
  if (length <= 0) return;
  const int32_t total = m_length + length;
  if (total > m_capacity) {
    // Doubling keeps repeated appends from reallocating each time. With capacity 10 and length 10,
    // adding 3 bytes gives total 13 and capacity 20; from the empty string, the capacity is just
    // the total.
    int32_t capacity = m_capacity * 2 > total ? m_capacity * 2 : total;
    char* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(capacity) + 1));
    if (fresh == nullptr) throw std::bad_alloc();
    std::memcpy(fresh, m_data, static_cast<size_t>(m_length));
    std::memcpy(fresh + m_length, text, static_cast<size_t>(length));  // text may be our own
    if (m_capacity != 0) std::free(m_data);
    m_data = fresh;
    m_capacity = capacity;
  } else {
    std::memmove(m_data + m_length, text, static_cast<size_t>(length));
  }
  m_length = total;
  m_data[total] = '\0';
}

// Stops at the first zero byte and treats null as the empty string, so a null argument equals an
// empty CString.
int CString::Compare(const char* text) const noexcept {
  return std::strcmp(m_data, text != nullptr ? text : "");
}

// Folds only ASCII A to Z by adding 32, whatever the locale. Bytes are read as unsigned, so codes
// above 127 sort after the letters. "abc" against "ABD" gives 99 - 100 = -1.
int CString::CompareNoCase(const char* text) const noexcept {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_data);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  for (;; ++a, ++b) {
    const int ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
    const int cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
    if (ca != cb || ca == 0) return ca - cb;
  }
}

CString CString::Left(int32_t count) const { return CString(m_data, Clamp(count, 0, m_length)); }

// A count beyond the length yields the whole string and a negative one yields an empty string.
CString CString::Right(int32_t count) const {
  count = Clamp(count, 0, m_length);
  return CString(m_data + m_length - count, count);
}

CString CString::Mid(int32_t first) const { return Mid(first, m_length); }

// Both arguments are clamped instead of refused. On "abcdef", first 4 and count 10 give count 2
// and the result "ef".
CString CString::Mid(int32_t first, int32_t count) const {
  first = Clamp(first, 0, m_length);
  count = Clamp(count, 0, m_length - first);
  return CString(m_data + first, count);
}

// Searches by length, so it can look past an embedded zero byte, unlike the substring search.
int32_t CString::Find(char ch, int32_t start) const noexcept {
  if (start < 0 || start >= m_length) return -1;
  const void* hit = std::memchr(m_data + start, static_cast<unsigned char>(ch),
                                static_cast<size_t>(m_length - start));
  return hit == nullptr ? -1 : static_cast<int32_t>(static_cast<const char*>(hit) - m_data);
}

// Here `start` may equal the length, where the search sees only the terminator. An empty `sub`
// matches at `start` itself.
int32_t CString::Find(const char* sub, int32_t start) const noexcept {
  if (sub == nullptr || start < 0 || start > m_length) return -1;
  const char* hit = std::strstr(m_data + start, sub);
  return hit == nullptr ? -1 : static_cast<int32_t>(hit - m_data);
}

int32_t CString::ReverseFind(char ch) const noexcept {
  for (int32_t i = m_length - 1; i >= 0; --i)
    if (m_data[i] == ch) return i;
  return -1;
}

// strcspn counts the leading characters that are not in `chars`. A count equal to the length means
// that none was found.
int32_t CString::FindOneOf(const char* chars) const noexcept {
  if (chars == nullptr) return -1;
  const size_t n = std::strcspn(m_data, chars);
  return n < static_cast<size_t>(m_length) ? static_cast<int32_t>(n) : -1;
}

CString& CString::TrimRight() {
  int32_t end = m_length;
  while (end > 0 && IsSpace(m_data[end - 1])) --end;
  if (end != m_length) {
    // A string of nothing but white space gives up its buffer through Empty, which keeps capacity
    // 0 as the only form TrimRight leaves an emptied string in.
    if (end == 0) {
      Empty();
    } else {
      m_length = end;
      m_data[end] = '\0';
    }
  }
  return *this;
}

CString& CString::TrimLeft() {
  int32_t first = 0;
  while (first < m_length && IsSpace(m_data[first])) ++first;
  if (first > 0) Assign(m_data + first, m_length - first);
  return *this;
}

// Trimming the right end first leaves fewer bytes for TrimLeft to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::MakeUpper() {
  for (int32_t i = 0; i < m_length; ++i)
    if (m_data[i] >= 'a' && m_data[i] <= 'z') m_data[i] = static_cast<char>(m_data[i] - 32);
  return *this;
}

CString& CString::MakeLower() {
  for (int32_t i = 0; i < m_length; ++i)
    if (m_data[i] >= 'A' && m_data[i] <= 'Z') m_data[i] = static_cast<char>(m_data[i] + 32);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  Append(other.m_data, other.m_length);
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text != nullptr) Append(text, static_cast<int32_t>(std::strlen(text)));
  return *this;
}

CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Prints twice: once without a buffer to learn the length, then into a block of exactly that size.
// An empty result or a formatting error empties the string.
void CString::FormatV(const char* format, va_list args) {
  if (format == nullptr) {
    Empty();
    return;
  }
  va_list measure;
  // The measuring pass uses up its argument list, so it works on a copy and leaves `args` for the
  // real pass. The caller still ends `args`.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed <= 0) {
    Empty();
    return;
  }
  char* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(needed) + 1));
  if (fresh == nullptr) throw std::bad_alloc();
  std::vsnprintf(fresh, static_cast<size_t>(needed) + 1, format, args);
  // The old buffer is released only after printing, so the format or a %s argument may point into
  // this string.
  if (m_capacity != 0) std::free(m_data);
  m_data = fresh;
  m_length = needed;
  m_capacity = needed;
}

bool CString::LoadString(uint32_t id) {
  const char* text = pp::resources::FindString(id);
  if (text == nullptr) {
    Empty();
    return false;
  }
  *this = text;
  return true;
}

// When the id has no text, `format` stays empty and so does the result. The arguments must match
// the conversions in the stored text, which the compiler cannot check here.
void CString::FormatMessageId(uint32_t id, ...) {
  CString format;
  format.LoadString(id);
  va_list args;
  va_start(args, id);
  FormatV(format.GetString(), args);
  va_end(args);
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}

// Compares lengths and then raw bytes, so embedded zeros count here, while the comparisons with a
// char pointer stop at the first one.
bool operator==(const CString& a, const CString& b) noexcept {
  return a.GetLength() == b.GetLength() &&
         std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}

bool operator==(const CString& a, const char* b) noexcept { return a.Compare(b) == 0; }

bool operator==(const char* a, const CString& b) noexcept { return b.Compare(a) == 0; }
