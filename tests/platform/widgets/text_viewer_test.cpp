/*
 * Drives view_text through platformtest::ScriptedConsole: each test queues keys, typed text and
 * checkpoints first, then calls view_text, which consumes that script as it reads the keyboard.
 * Each test then checks the returned text or the cells drawn. A checkpoint runs at its place in
 * the script, so it sees the screen as it stands after the keys queued before it. As the checks
 * read them, the first four arguments are top row, left column, bottom row and right column, all
 * inclusive.
 */
#include "platform/widgets/text_viewer.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;

namespace {

Oem numbered_lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return Oem::raw(text);
}

}  // namespace

// Rows 2 to 4 by columns 3 to 10 give three rows of 8 columns: the first line wraps at blanks into
// all three, leaving no row for "cinco".
TEST(TextViewer, DisplayOnlyDrawsAndReturnsAtOnce) {
  platformtest::ScriptedConsole hc;
  const Oem text = Oem::raw("uno dos tres cuatro\r\ncinco");
  EXPECT_EQ(view_text(2, 3, 4, 10, text, ViewMode::kDisplayOnly), text);
  EXPECT_EQ(hc.text(2, 3, 8), "uno dos ");
  EXPECT_EQ(hc.text(3, 3, 8), "tres    ");
  EXPECT_EQ(hc.text(4, 3, 8), "cuatro  ");
  EXPECT_EQ(hc.script().keys_read(), 0);
}

TEST(TextViewer, ReadOnlyScrollsWithinTheText) {
  platformtest::ScriptedConsole hc;
  auto top_line = [&](const char* expected) {
    hc.checkpoint([&hc, expected] { EXPECT_EQ(hc.text(7, 3, 8), expected); });
  };
  top_line("line 1  ");
  hc.keys({key::kDown, key::kDown});
  top_line("line 3  ");
  hc.keys({key::kPgDn});                 // a page is 3 rows
  top_line("line 6  ");
  hc.keys({key::kCtrlPgDn});             // the last page: lines 8 to 10
  top_line("line 8  ");
  hc.keys({key::kDown});                 // cannot scroll past the end
  top_line("line 8  ");
  hc.keys({key::kHome, key::kUp});
  top_line("line 1  ");
  hc.keys({key::kEsc});
  const Oem text = numbered_lines(10);
  EXPECT_EQ(view_text(7, 3, 9, 10, text, ViewMode::kReadOnly), text);
}

TEST(TextViewer, LongerLinesScrollSideways) {
  platformtest::ScriptedConsole hc;
  hc.keys({key::kRight, key::kRight});
  hc.checkpoint([&] { EXPECT_EQ(hc.text(0, 0, 5), "cdefg"); });
  hc.keys({key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight});
  // Eight Rights would reach offset 8, but columns 0 to 4 are five wide, so the view stops at
  // offset 10 − 5 = 5.
  hc.checkpoint([&] { EXPECT_EQ(hc.text(0, 0, 5), "fghij"); });  // no further than the line length
  hc.keys({key::kEsc});
  view_text(0, 0, 0, 4, Oem::raw("abcdefghij"), ViewMode::kReadOnly, 10);
}

TEST(TextViewer, EditableKeepsWithCtrlWAndDiscardsWithEsc) {
  const Oem text = Oem::raw("hola\r\nmundo");
  {
    platformtest::ScriptedConsole hc;
    // End and "!" give "hola!"; Down and Home reach "mundo", Del drops its "m", Enter splits off
    // an empty line before "undo", and "M" completes "Mundo".
    hc.keys({key::kEnd});
    hc.type("!");
    hc.keys({key::kDown, key::kHome, key::kDel, key::kEnter});
    hc.type("M");
    hc.keys({key::kCtrlW});
    EXPECT_EQ(view_text(16, 23, 29, 89, text, ViewMode::kEditable).str(), "hola!\r\n\r\nMundo");
  }
  {
    platformtest::ScriptedConsole hc;
    hc.type("xyz");
    hc.keys({key::kEsc});
    EXPECT_EQ(view_text(16, 23, 29, 89, text, ViewMode::kEditable), text);
  }
}

TEST(TextViewer, EditingKeepsEveryLineEnd) {
  struct Case {
    const char* given;
    const char* kept;  // after typing "x" at the very end
  };
  for (const Case& c : {Case{"a\r\n", "a\r\nx"}, Case{"a\r\n\r\n", "a\r\n\r\nx"}, Case{"a\nb\n", "a\r\nb\r\nx"},
                        Case{"\r\n", "\r\nx"}}) {
    platformtest::ScriptedConsole hc;
    // The first view_text call takes only Ctrl+W and returns the text unedited; the second goes to
    // the end, types "x" and keeps it. A final line end leaves an empty last line, which is where
    // the "x" lands.
    hc.keys({key::kCtrlW, key::kCtrlPgDn, key::kEnd});
    hc.type("x");
    hc.keys({key::kCtrlW});
    const Oem given = Oem::raw(c.given);
    // Unedited, the text comes back byte for byte, lone line feeds included.
    EXPECT_EQ(view_text(0, 0, 3, 20, given, ViewMode::kEditable), given) << c.given;
    EXPECT_EQ(view_text(0, 0, 3, 20, given, ViewMode::kEditable).str(), c.kept) << c.given;
  }
}

TEST(TextViewer, EditingWrapsLongLinesAtTheWindow) {
  platformtest::ScriptedConsole hc;
  hc.type("uno dos tres");
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(0, 0, 8), "uno dos ");
    EXPECT_EQ(hc.text(1, 0, 8), "tres    ");
    EXPECT_EQ(console().row(), 1);
    EXPECT_EQ(console().col(), 4);
  });
  // The second Backspace, after End and Down, removes the final "s"; Ctrl+PgUp then goes to the
  // very start, where ">" is typed.
  hc.keys({key::kUp, key::kBackspace, key::kEnd, key::kDown, key::kBackspace, key::kCtrlPgUp});
  hc.type(">");
  hc.keys({key::kCtrlW});
  // Up keeps the column (4), so Backspace drops the blank before "dos".
  EXPECT_EQ(view_text(0, 0, 3, 7, Oem{}, ViewMode::kEditable).str(), ">unodos tre");
}
