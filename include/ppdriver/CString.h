// CString: the library's owned 8-bit text, deep-copied on every copy.
//
// Texts are bytes in the system code page; comparisons and case changes work
// on those bytes (ASCII letters only change case). A CString is passed by
// value across the exported interface, so the callee always owns its copy.
#ifndef PPDRIVER_CSTRING_H
#define PPDRIVER_CSTRING_H

#include <cstdarg>
#include <cstdint>

#include "Export.h"

// mingw's printf is the GNU one (C99 formats such as %lld and %zu), which the
// plain "printf" attribute would check against the Microsoft runtime's.
#if defined(__MINGW32__)
#  define PPDRIVER_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#elif defined(__GNUC__)
#  define PPDRIVER_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#  define PPDRIVER_PRINTF(fmt, args)
#endif

class PPDRIVER_API CString {
 public:
  CString() noexcept;
  CString(const char* text);  // NOLINT(google-explicit-constructor): texts convert freely
  CString(const char* text, int32_t length);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);

  // The text, always NUL-terminated; never null.
  const char* GetString() const noexcept { return m_data; }
  operator const char*() const noexcept { return m_data; }  // NOLINT
  int32_t GetLength() const noexcept { return m_length; }
  bool IsEmpty() const noexcept { return m_length == 0; }
  void Empty() noexcept;
  // Byte at `index`; 0 outside the text.
  char GetAt(int32_t index) const noexcept;

  // Byte-wise comparison (<0, 0, >0), and the same ignoring ASCII case.
  int Compare(const char* text) const noexcept;
  int CompareNoCase(const char* text) const noexcept;

  // Substrings; counts and positions are clamped to the text.
  CString Left(int32_t count) const;
  CString Right(int32_t count) const;
  CString Mid(int32_t first) const;
  CString Mid(int32_t first, int32_t count) const;

  // Searches return the 0-based position, or -1 when not found.
  int32_t Find(char ch, int32_t start = 0) const noexcept;
  int32_t Find(const char* sub, int32_t start = 0) const noexcept;
  int32_t ReverseFind(char ch) const noexcept;
  int32_t FindOneOf(const char* chars) const noexcept;

  // White space is space, tab, line feed, carriage return, vertical tab and form feed.
  CString& TrimRight();
  CString& TrimLeft();
  CString& Trim();
  CString& MakeUpper();
  CString& MakeLower();

  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  // printf-style formatting into this string.
  void Format(const char* format, ...) PPDRIVER_PRINTF(2, 3);
  void FormatV(const char* format, va_list args);
  // Loads text `id` of the library's string table; false (and empty) when unknown.
  // <windows.h> renames LoadString to LoadStringA or LoadStringW with a macro:
  // the member keeps its name whether that header comes before or after this
  // one, and the renamed spellings forward to it.
#pragma push_macro("LoadString")
#undef LoadString
  bool LoadString(uint32_t id);
  bool LoadStringA(uint32_t id) { return LoadString(id); }
  bool LoadStringW(uint32_t id) { return LoadString(id); }
#pragma pop_macro("LoadString")
  // Loads text `id` and uses it as the printf-style template.
  void FormatMessageId(uint32_t id, ...);

 private:
  void Assign(const char* text, int32_t length);
  void Append(const char* text, int32_t length);

  char* m_data;      // heap text, or the shared empty text when m_capacity is 0
  int32_t m_length;  // bytes before the terminator
  int32_t m_capacity;
};

PPDRIVER_API CString operator+(const CString& a, const CString& b);
PPDRIVER_API CString operator+(const CString& a, const char* b);
PPDRIVER_API CString operator+(const char* a, const CString& b);
PPDRIVER_API CString operator+(const CString& a, char b);

PPDRIVER_API bool operator==(const CString& a, const CString& b) noexcept;
PPDRIVER_API bool operator==(const CString& a, const char* b) noexcept;
PPDRIVER_API bool operator==(const char* a, const CString& b) noexcept;
inline bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) noexcept { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) noexcept { return !(a == b); }

#endif
