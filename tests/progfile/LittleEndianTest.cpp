/*
 * Checks the byte layout and bounds checks of the little-endian field encoders and decoders. The
 * layout tests put a value into a small buffer at a nonzero offset, compare the bytes with ones
 * written out by hand, and then read the value back through the matching getter. Expected bytes
 * and round trip are both needed, since a putter and getter sharing the same wrong byte order
 * would still agree with each other. The last test covers fields that do not fit.
 */
#include "progfile/LittleEndian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace pp::progfile;
using Bytes = std::vector<uint8_t>;

// The caller keeps offset + width within b.size(); nothing is checked here, and iterators past the
// end would be undefined behaviour.
Bytes Slice(const Bytes& b, size_t offset, size_t width) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
               b.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

TEST(LittleEndian, IntegersAreTwosComplementLowByteFirst) {
  struct Case16 {
    int16_t value;
    Bytes bytes;
  };
  // 9999 is 0x270F, so 0F comes first and 27 second; -2 is 0xFFFE, stored as FE FF.
  const Case16 cases16[] = {{9999, {0x0F, 0x27}},   {300, {0x2C, 0x01}},  {-2, {0xFE, 0xFF}},
                            {INT16_MIN, {0x00, 0x80}}, {INT16_MAX, {0xFF, 0x7F}}, {0, {0x00, 0x00}}};
  for (const Case16& c : cases16) {
    // The field fills bytes 1 and 2 of three, so comparing the whole buffer also shows that byte 0
    // keeps its 0xAA.
    Bytes buf(3, 0xAA);
    ASSERT_TRUE(PutFixed16({buf.data(), buf.size()}, 1, c.value));
    EXPECT_EQ(buf, (Bytes{0xAA, c.bytes[0], c.bytes[1]})) << c.value;
    int16_t back = 0;
    ASSERT_TRUE(GetFixed16({buf.data(), buf.size()}, 1, &back));
    EXPECT_EQ(back, c.value);
  }

  struct Case32 {
    int32_t value;
    Bytes bytes;
  };
  // 123456 is 0x0001E240, stored as 40 E2 01 00.
  const Case32 cases32[] = {{0x12345678, {0x78, 0x56, 0x34, 0x12}},
                            {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
                            {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
                            {123456, {0x40, 0xE2, 0x01, 0x00}}};
  for (const Case32& c : cases32) {
    Bytes buf(5, 0xAA);
    ASSERT_TRUE(PutFixed32({buf.data(), buf.size()}, 1, c.value));
    EXPECT_EQ(Slice(buf, 1, 4), c.bytes) << c.value;
    EXPECT_EQ(buf[0], 0xAA);
    int32_t back = 0;
    ASSERT_TRUE(GetFixed32({buf.data(), buf.size()}, 1, &back));
    EXPECT_EQ(back, c.value);
  }
}

TEST(LittleEndian, FloatsAreSinglePrecisionBitsLowByteFirst) {
  struct Case {
    float value;
    Bytes bytes;
  };
  // 2.34f has the bits 0x4015C28F, stored as 8F C2 15 40.
  const Case cases[] = {{2.34f, {0x8F, 0xC2, 0x15, 0x40}},
                        {0.2f, {0xCD, 0xCC, 0x4C, 0x3E}},
                        {0.9906f, {0xF6, 0x97, 0x7D, 0x3F}},
                        {-1.0f, {0x00, 0x00, 0x80, 0xBF}},
                        {-0.0f, {0x00, 0x00, 0x00, 0x80}}};
  for (const Case& c : cases) {
    Bytes buf(7, 0);
    ASSERT_TRUE(PutFloat32({buf.data(), buf.size()}, 3, c.value));  // unaligned on purpose
    EXPECT_EQ(Slice(buf, 3, 4), c.bytes) << c.value;
    float back = 1;
    ASSERT_TRUE(GetFloat32({buf.data(), buf.size()}, 3, &back));
    // -0.0f == 0.0f holds, so the value comparison alone would miss a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    EXPECT_EQ(back, c.value);
  }
  // A NaN keeps its exact bits.
  const Bytes nanBits{0x01, 0x00, 0xC0, 0x7F};
  float nan = 0;
  ASSERT_TRUE(GetFloat32({nanBits.data(), nanBits.size()}, 0, &nan));
  EXPECT_TRUE(std::isnan(nan));
  // A NaN compares unequal even to itself, so the round trip is judged by the bytes it encodes
  // back to.
  Bytes again(4, 0);
  ASSERT_TRUE(PutFloat32({again.data(), again.size()}, 0, nan));
  EXPECT_EQ(again, nanBits);
}

TEST(LittleEndian, TextIsCutOrPaddedToItsWidthWithoutTerminator) {
  struct Case {
    const char* text;
    size_t width;
    char pad;
    const char* expected;  // `width` bytes
  };
  const Case cases[] = {
      {"BRACKET", 13, ' ', "BRACKET      "},
      {"", 6, ' ', "      "},
      {"P24017X", 6, ' ', "P24017"},
      {"AB", 6, '\0', "AB\0\0\0\0"},
      {"000000", 6, '\0', "000000"},
  };
  for (const Case& c : cases) {
    // One guard byte on each side of the field: a write that strays by one changes an 0xAA.
    Bytes buf(c.width + 2, 0xAA);
    ASSERT_TRUE(PutText({buf.data(), buf.size()}, 1, c.width, c.text, std::strlen(c.text), c.pad));
    EXPECT_EQ(buf.front(), 0xAA);
    EXPECT_EQ(buf.back(), 0xAA) << "no terminator after the field";
    EXPECT_EQ(Slice(buf, 1, c.width), Bytes(c.expected, c.expected + c.width)) << '"' << c.text << '"';
    // GetText hands back the padding too and the array has no room for a terminator, so the string
    // is built from the full width.
    std::vector<char> raw(c.width);
    ASSERT_TRUE(GetText({buf.data(), buf.size()}, 1, c.width, raw.data()));
    EXPECT_EQ(std::string(raw.begin(), raw.end()), std::string(c.expected, c.width));
  }
}

TEST(LittleEndian, RefusesFieldsOutsideTheBuffer) {
  struct Case {
    size_t size;
    size_t offset;
    size_t width;
    bool fits;
  };
  const size_t kHuge = std::numeric_limits<size_t>::max();
  // An empty field may start right at the end (4, 4, 0) but not beyond it (4, 5, 0). In the kHuge
  // rows offset + width wraps round: kHuge + 2 gives 1, which a plain comparison with size 8 would
  // accept.
  const Case cases[] = {
      {4, 0, 4, true},    {4, 1, 4, false},    {4, 4, 0, true},     {4, 5, 0, false},
      {2, 1, 2, false},   {0, 0, 1, false},    {8, kHuge, 2, false}, {8, 2, kHuge, false},
      {8, kHuge - 1, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsInside(c.size, c.offset, c.width), c.fits) << c.size << " " << c.offset << " " << c.width;
  }

  // Each encoder refuses a field that crosses the end and leaves the buffer as it was.
  Bytes buf(5, 0xAA);
  const MutableBytes out{buf.data(), buf.size()};
  EXPECT_FALSE(PutByte(out, 5, 1));
  EXPECT_FALSE(PutFixed16(out, 4, 1));
  EXPECT_FALSE(PutFixed32(out, 2, 1));
  EXPECT_FALSE(PutFloat32(out, 2, 1.0f));
  EXPECT_FALSE(PutText(out, 3, 3, "abc", 3));
  EXPECT_FALSE(PutFixed16(out, kHuge, 1));
  // The claimed size of 8 would hold the field, so the refusal here comes from the null pointer.
  EXPECT_FALSE(PutFixed16({nullptr, 8}, 0, 1));
  EXPECT_EQ(buf, Bytes(5, 0xAA));

  // Each decoder refuses too, yields 0 and reads nothing past the end: the
  // buffer is exactly the 5 bytes, so AddressSanitizer sees any overrun.
  const ConstBytes in{buf.data(), buf.size()};
  // Nonzero starting values, so that the zeros expected below must have been stored by the refused
  // calls. GetText differs: its destination keeps "xyz".
  uint8_t b = 1;
  int16_t s = 1;
  int32_t l = 1;
  float f = 1;
  char text[3] = {'x', 'y', 'z'};
  EXPECT_FALSE(GetByte(in, 5, &b));
  EXPECT_FALSE(GetFixed16(in, 4, &s));
  EXPECT_FALSE(GetFixed32(in, 2, &l));
  EXPECT_FALSE(GetFloat32(in, 2, &f));
  EXPECT_FALSE(GetText(in, 3, 3, text));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(std::string(text, 3), "xyz");
  EXPECT_TRUE(GetFixed16(in, 3, &s));  // the last two bytes are still reachable
  EXPECT_EQ(s, static_cast<int16_t>(0xAAAA));
}

}  // namespace
