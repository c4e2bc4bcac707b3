/*
 * Checks that EscapedText turns a raw value into one short line: control characters become
 * escapes, and a long result is cut and ends in three dots.
 */
#include "platform/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapedText, WritesControlCharactersAsEscapesAndCutsLongValues) {
  struct Case {
    std::string raw;
    size_t most;
    std::string shown;
  };
  // Escapes are kept whole: with a limit of 5, two of the four newlines take 4 characters and a
  // third would make 6. The text with a NUL states its length, 12, or it would end at the NUL.
  const Case cases[] = {
      {"P88S-SEC", 60, "P88S-SEC"},
      {"two\nlines", 60, "two\\nlines"},
      {"a\r\nb\tc", 60, "a\\r\\nb\\tc"},
      {std::string("nul\0esc\x1b" "del\x7f", 12), 60, "nul\\x00esc\\x1Bdel\\x7F"},
      {"C:\\Jobs\\bracket.kvt", 60, "C:\\Jobs\\bracket.kvt"},  // a backslash is no control character
      {"caf\xc3\xa9 \xe9", 60, "caf\xc3\xa9 \xe9"},              // UTF-8 and Latin-1 bytes stay
      {"abcdefghij", 10, "abcdefghij"},
      {"abcdefghijk", 10, "abcdefghij..."},
      {"abcdefgh\xc3\xa9z", 9, "abcdefgh..."},  // never half a UTF-8 sequence
      {"\n\n\n\n", 5, "\\n\\n..."},             // the cut counts the characters shown
      {std::string(100, '\x01'), 9, "\\x01\\x01..."},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pp::EscapedText(c.raw, c.most), c.shown) << c.shown;
}

TEST(EscapedText, AnyValueBecomesOneShortLine) {
  std::string every;
  for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  const std::string shown = pp::EscapedText(every + every, 10000);
  for (char ch : shown) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << int(ch);
  EXPECT_EQ(pp::EscapedText(std::string(100000, 'x')).size(), pp::kShownValueBytes + 3);
  // The sum is exact for 4-character escapes because the default limit is a multiple of 4.
  EXPECT_EQ(pp::EscapedText(std::string(100000, '\x7f')).size(), pp::kShownValueBytes + 3);
}

}  // namespace
