/*
 * Drives the one-line text editor with keys, no terminal needed. Reset loads a text and optionally
 * selects it all, Handle applies one key under a length limit and reports the outcome, Sync takes
 * over text set from outside, and FirstVisible gives the scroll position for a field width. That
 * position is remembered between calls, so the order of the calls in the scrolling test matters.
 */
#include "operator/tty/TtyLineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pp::tty::CharKey;
using pp::tty::Key;
using pp::tty::KeyKind;
using pp::tty::LineEditor;
using pp::tty::MakeKey;
using Result = LineEditor::Result;

std::vector<Key> Typed(const char* text) {
  std::vector<Key> keys;
  for (const char* p = text; *p != '\0'; ++p) keys.push_back(CharKey(*p));
  return keys;
}

// One editing session: the start text, the keys, and the text and cursor expected afterwards. A
// limit of 0 means no limit. Without selectAll the cursor starts behind the last character, so
// Left followed by Ctrl-U on the 9 characters of "/tmp/out/" clears the first 8 and leaves "/".
struct EditCase {
  const char* name;
  const char* start;
  bool selectAll;
  int32_t limit;
  std::vector<Key> keys;
  const char* text;  // afterwards
  int32_t cursor;
};

TEST(LineEditor, EditsTheTextWithinTheLimit) {
  const EditCase cases[] = {
      {"typing replaces a selected text", "PRG001", true, 6, Typed("ABCDEFGHIJ"), "ABCDEF", 6},
      {"typing appends without a selection", "AB", false, 0, Typed("CD"), "ABCD", 4},
      {"a full field refuses more", "ABCDEF", false, 6, Typed("G"), "ABCDEF", 6},
      {"inserts at the cursor",
       "ACD",
       false,
       6,
       {MakeKey(KeyKind::kHome), MakeKey(KeyKind::kRight), CharKey('B')},
       "ABCD",
       2},
      {"Backspace deletes before the cursor",
       "ABCD",
       false,
       0,
       {MakeKey(KeyKind::kLeft), MakeKey(KeyKind::kBackspace)},
       "ABD",
       2},
      {"Delete deletes at the cursor",
       "ABCD",
       false,
       0,
       {MakeKey(KeyKind::kHome), MakeKey(KeyKind::kDelete)},
       "BCD",
       0},
      {"Backspace empties a selected text", "40", true, 0, {MakeKey(KeyKind::kBackspace)}, "", 0},
      {"Ctrl-U clears before the cursor",
       "/tmp/out/",
       false,
       0,
       {MakeKey(KeyKind::kLeft), MakeKey(KeyKind::kClearToStart)},
       "/",
       0},
      {"Ctrl-K clears from the cursor",
       "/tmp/out/",
       false,
       0,
       {MakeKey(KeyKind::kHome), MakeKey(KeyKind::kRight), MakeKey(KeyKind::kClearToEnd)},
       "/",
       1},
      {"Left drops the selection at the start", "40", true, 0, {MakeKey(KeyKind::kLeft), CharKey('1')}, "140", 1},
      {"End drops the selection at the end", "40", true, 0, {MakeKey(KeyKind::kEnd), CharKey('0')}, "400", 3},
  };
  for (const EditCase& c : cases) {
    LineEditor editor;
    editor.Reset(c.start, c.selectAll);
    for (const Key& key : c.keys) editor.Handle(key, c.limit);
    EXPECT_EQ(std::string(editor.Text().GetString()), c.text) << c.name;
    EXPECT_EQ(editor.Cursor(), c.cursor) << c.name;
  }
}

TEST(LineEditor, ReportsWhatAKeyDid) {
  LineEditor editor;
  editor.Reset("AB", false);
  // The calls build on each other: C fills the text to its limit of 3, so D is refused, and Home
  // puts the cursor where Backspace finds nothing to delete.
  EXPECT_EQ(editor.Handle(CharKey('C'), 3), Result::kChanged);
  EXPECT_EQ(editor.Handle(CharKey('D'), 3), Result::kRefused);
  EXPECT_EQ(editor.Handle(MakeKey(KeyKind::kDelete), 3), Result::kRefused);  // nothing after the cursor
  EXPECT_EQ(editor.Handle(MakeKey(KeyKind::kRight), 3), Result::kIgnored);   // already at the end
  EXPECT_EQ(editor.Handle(MakeKey(KeyKind::kHome), 3), Result::kMoved);
  EXPECT_EQ(editor.Handle(MakeKey(KeyKind::kBackspace), 3), Result::kRefused);
  EXPECT_EQ(editor.Handle(MakeKey(KeyKind::kTab), 3), Result::kIgnored);
  EXPECT_EQ(editor.Text(), "ABC");
}

TEST(LineEditor, SyncTakesTheProgramsTextAndKeepsTheCursorInside) {
  LineEditor editor;
  editor.Reset("BRACKET", true);
  editor.Sync("BRACKET");
  EXPECT_TRUE(editor.AllSelected());  // the same text changes nothing
  // A different text drops the selection and pulls the cursor back from 7 to the new end at 2.
  editor.Sync("AB");
  EXPECT_EQ(editor.Text(), "AB");
  EXPECT_EQ(editor.Cursor(), 2);
  EXPECT_FALSE(editor.AllSelected());
}

TEST(LineEditor, ScrollsJustEnoughToKeepTheCursorInView) {
  LineEditor editor;
  editor.Reset("/tmp/ppdriver/output/folder", false);  // 27 characters, cursor at the end
  EXPECT_EQ(editor.FirstVisible(10), 18);              // the cursor cell after the text is the last one shown
  // Twenty steps left from 27 reach 7, which is left of the view at 18, so the view moves to start
  // at the cursor.
  for (int i = 0; i < 20; ++i) editor.Handle(MakeKey(KeyKind::kLeft), 0);
  EXPECT_EQ(editor.Cursor(), 7);
  EXPECT_EQ(editor.FirstVisible(10), 7);
  editor.Handle(MakeKey(KeyKind::kRight), 0);
  EXPECT_EQ(editor.FirstVisible(10), 7);  // still in view: no jump
  // The cursor stands at 8, so 8 characters remain; with the cursor cell they need 9 of the 10
  // columns, and the view returns to the start.
  editor.Handle(MakeKey(KeyKind::kClearToEnd), 0);
  EXPECT_EQ(editor.FirstVisible(10), 0);  // the whole remaining text fits
}

}  // namespace
