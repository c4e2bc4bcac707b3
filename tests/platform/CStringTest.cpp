/*
 * Checks the value semantics and text operations of `CString`, then the storage rules of `CArray`.
 * The array tests use an element type that counts constructions and destructions in static
 * members, so an element leaked, destroyed twice or built too early shows as a wrong count. Tests
 * that read these counts reset them first, because the counters outlive each test.
 */
#include "ppdriver/CString.h"

#include <gtest/gtest.h>

#include "ppdriver/CArray.h"

namespace {

TEST(CString, CopiesAreDeep) {
  CString a("bracket");
  CString b(a);
  b.MakeUpper();
  EXPECT_EQ(a, "bracket");
  EXPECT_EQ(b, "BRACKET");
  CString c;
  c = a;
  c += ".kvt";
  EXPECT_EQ(a, "bracket");
  EXPECT_EQ(c, "bracket.kvt");
  CString& self = c;
  c = self;  // self-assignment keeps the text
  EXPECT_EQ(c, "bracket.kvt");
  // The argument points into the buffer being replaced, so the bytes must be copied before that
  // buffer is released or overwritten.
  c = c.GetString() + 2;  // assignment from its own bytes
  EXPECT_EQ(c, "acket.kvt");
}

TEST(CString, SubstringsClampToTheText) {
  // Indexes count from 0: the last backslash is at 7, `bracket` fills 8 to 14 and the dot is at
  // 15.
  const CString s("C:\\Jobs\\bracket.kvt");
  EXPECT_EQ(s.Left(3), "C:\\");
  EXPECT_EQ(s.Left(100), s);
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Right(3), "kvt");
  EXPECT_EQ(s.Mid(8), "bracket.kvt");
  EXPECT_EQ(s.Mid(8, 7), "bracket");
  EXPECT_EQ(s.Mid(50, 2), "");
  EXPECT_EQ(s.ReverseFind('\\'), 7);
  EXPECT_EQ(s.ReverseFind('/'), -1);
  EXPECT_EQ(s.Find('.'), 15);
  EXPECT_EQ(s.Find("Jobs"), 3);
  EXPECT_EQ(s.Find("jobs"), -1);
  EXPECT_EQ(s.FindOneOf(" \t"), -1);
}

TEST(CString, TrimAndCase) {
  struct Case {
    const char* in;
    const char* right;
    const char* both;
  };
  const Case cases[] = {
      {"  ab c \t\r\n", "  ab c", "ab c"}, {"", "", ""}, {" \t ", "", ""}, {"x", "x", "x"}};
  for (const Case& c : cases) {
    CString r(c.in), b(c.in);
    EXPECT_EQ(r.TrimRight(), c.right) << '"' << c.in << '"';
    EXPECT_EQ(b.Trim(), c.both) << '"' << c.in << '"';
  }
  // The byte 0xE4 lies outside ASCII and has to pass through unchanged.
  CString m("abc9-z\xe4");
  EXPECT_EQ(m.MakeUpper(), "ABC9-Z\xe4");
  EXPECT_EQ(CString("P123").CompareNoCase("p123"), 0);
  EXPECT_NE(CString("P123").CompareNoCase("p1234"), 0);
}

TEST(CString, FormatsAndLoadsTexts) {
  CString s;
  // 2.25 is exact in binary, so one decimal is a tie, which goes to the even digit: 2.2, not 2.3.
  s.Format("%02d/%s/%.1f", 7, "x", 2.25);
  EXPECT_EQ(s, "07/x/2.2");
  s.FormatMessageId(51023, 12);
  EXPECT_EQ(s, "Please note: [for step number: 12]");
  EXPECT_TRUE(s.LoadString(51010));
  EXPECT_EQ(s, "program created failed !");
  // A failed load also clears the text loaded before.
  EXPECT_FALSE(s.LoadString(1));
  EXPECT_TRUE(s.IsEmpty());
}

// Copying counts as a construction, assignment does not, since it creates no object.
struct Counted {
  static int constructed;
  static int destroyed;
  int value;     // zero-filled storage shows through: the constructor leaves it alone
  int marker = 42;
  Counted() { ++constructed; }
  Counted(const Counted& o) : value(o.value), marker(o.marker) { ++constructed; }
  Counted& operator=(const Counted& o) = default;
  ~Counted() { ++destroyed; }
};
int Counted::constructed = 0;
int Counted::destroyed = 0;

TEST(CArray, NewElementsAreZeroFilledThenConstructed) {
  CArray<Counted> a;
  a.SetSize(3);
  ASSERT_EQ(a.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i].value, 0);
    EXPECT_EQ(a[i].marker, 42);
  }
  a[1].value = 7;
  a.SetSize(40);  // grows past the first capacity: elements move, values stay
  EXPECT_EQ(a.ElementAt(1).value, 7);
  EXPECT_EQ(a[39].value, 0);
  EXPECT_EQ(a.GetData(), &a[0]);
}

TEST(CArray, RemoveAllDestroysEachElementOnce) {
  Counted::constructed = Counted::destroyed = 0;
  {
    CArray<Counted> a;
    Counted c;
    c.value = 5;
    for (int i = 0; i < 100; ++i) a.Add(c);
    // Adding may move the elements to larger storage, so the referenced element must still be
    // readable when it is copied.
    a.Add(a[0]);  // an element of the array itself
    EXPECT_EQ(a.GetSize(), 101);
    EXPECT_EQ(a[100].value, 5);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
    // Leaves two live elements for the array's destructor, so the balance below covers it as well
    // as `RemoveAll`.
    a.SetSize(2);
  }
  EXPECT_EQ(Counted::constructed, Counted::destroyed);
}

// Room made beforehand: growing up to it moves nothing, builds nothing
// early, and new elements are still zero-filled; room never shrinks.
TEST(CArray, ReservedRoomTakesTheElementsInPlace) {
  Counted::constructed = Counted::destroyed = 0;
  CArray<Counted> a;
  a.Reserve(1000);
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(Counted::constructed, 0);
  Counted c;
  c.value = 3;
  a.Add(c);
  // Taken after the first element; the same address later proves that the storage never moved.
  const Counted* first = a.GetData();
  for (int i = 1; i < 1000; ++i) a.Add(c);
  a.SetSize(1000);
  EXPECT_EQ(a.GetData(), first);
  a.Reserve(10);
  EXPECT_EQ(a.GetData(), first);
  EXPECT_EQ(a.GetSize(), 1000);
  EXPECT_EQ(a[999].value, 3);
  // Slot 998 held the value 3. Shrinking to 998 and growing to 999 reuses it, so the 0 below shows
  // that storage is cleared again on reuse.
  a.SetSize(998);
  a.SetSize(999);
  EXPECT_EQ(a.GetData(), first);
  EXPECT_EQ(a[998].value, 0);
  EXPECT_EQ(a[998].marker, 42);
  a.RemoveAll();
  EXPECT_EQ(Counted::constructed, Counted::destroyed + 1);  // `c` remains
}

TEST(CArray, ShrinkingDestroysTheTail) {
  Counted::constructed = Counted::destroyed = 0;
  CArray<Counted> a;
  a.SetSize(5);
  a.SetSize(2);
  EXPECT_EQ(a.GetSize(), 2);
  // Going from 5 to 2 destroys three elements at once, without waiting for the array to end.
  EXPECT_EQ(Counted::destroyed, 3);
  a.SetSize(0);
  EXPECT_EQ(Counted::destroyed, 5);
}

}  // namespace
