/*
 * Tests ScreenKeeper, which on leaving its scope puts back the cells it saved, the colour setting
 * and the cursor position and shape. Given a rectangle, it restores only the cells inside it. When
 * an exception leaves the scope, the screen stays as the code left it.
 */
#include "platform/console/screen_keeper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/console/headless_console.h"

using namespace platform;
using namespace platform::literals;

namespace {

// Draws over the whole screen and moves everything a keeper puts back.
void scribble(Console& con) {
  con.set_colors("+gr/r,n/w");
  con.clear(0, 0, kLastRow, kLastCol);
  con.say(10, 10, "dentro"_oem);
  con.say(30, 80, "fuera"_oem);
  con.set_cursor(5, 5);
  con.set_cursor_shape(CursorShape::kHidden);
}

}  // namespace

TEST(ScreenKeeper, PutsBackTheScreenColoursAndCursorItFound) {
  HeadlessConsole hc;
  Console& con = console();
  con.set_colors("w/b,r/w");
  con.clear_screen();
  con.say(10, 10, "Versión"_oem);
  con.set_cursor(2, 3);
  con.set_cursor_shape(CursorShape::kBlock);
  const ColorSetting colors = con.colors();
  {
    ScreenKeeper keeper;
    scribble(con);
  }
  EXPECT_EQ(hc.text(10, 10, 7), "Versión");
  // Nothing was written at row 30, column 80 before scribble, so its restored colour is the
  // standard one from the earlier clear.
  EXPECT_EQ(hc.attr(30, 80), "w/b"_color);
  EXPECT_EQ(con.colors(), colors);
  EXPECT_EQ(con.screen().cursor(), (Cursor{2, 3, CursorShape::kBlock}));
}

TEST(ScreenKeeper, KeepsOnlyTheRectangleItIsGiven) {
  HeadlessConsole hc;
  Console& con = console();
  con.set_colors("w/b,r/w");
  con.clear_screen();
  con.set_cursor(2, 3);
  {
    ScreenKeeper keeper(8, 8, 12, 40);
    scribble(con);
  }
  // The rectangle, rows 8 to 12 and columns 8 to 40, contains cell 10,10, so the text scribble put
  // there is gone.
  EXPECT_EQ(hc.text(10, 10, 6), "      ") << "inside the rectangle: as it was";
  EXPECT_EQ(hc.attr(10, 10), "w/b"_color);
  EXPECT_EQ(hc.text(30, 80, 5), "fuera") << "outside it: as the routine left it";
  EXPECT_EQ(con.colors().standard(), "w/b"_color);
  EXPECT_EQ(con.screen().cursor(), (Cursor{2, 3, CursorShape::kNormal}));
}

TEST(ScreenKeeper, LeavesTheScreenAsItIsWhenAnExceptionPassesThrough) {
  HeadlessConsole hc;
  Console& con = console();
  try {
    ScreenKeeper keeper;
    scribble(con);
    // Unwinding through the keeper must not restore, so the cursor stays hidden at 5,5.
    throw std::runtime_error("the program ends");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(hc.text(30, 80, 5), "fuera");
  EXPECT_EQ(con.screen().cursor(), (Cursor{5, 5, CursorShape::kHidden}));
}
