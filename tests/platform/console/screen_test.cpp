/*
 * Tests Screen on its own: writes clipped at the edges of 36 rows and 100 columns, boxes in
 * single, double and joining frames with an optional fill, and saving and restoring a rectangle of
 * cells.
 */
#include "platform/console/screen.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::literals;

TEST(Screen, WritesAreClippedAtTheEdges) {
  Screen s;
  s.write(0, 97, Oem::raw("abcdef"), "w/b"_color);
  EXPECT_EQ(s.text(0, 95, 5).str(), "  abc");
  EXPECT_EQ(s.cell(0, 99).attr, "w/b"_color);
  // Writes wholly off screen do nothing; a write starting left of column 0 keeps only its visible
  // tail, so xyz at -2 leaves z.
  s.write(-1, 0, Oem::raw("x"), Attr());
  s.write(36, 0, Oem::raw("x"), Attr());
  s.write(5, -2, Oem::raw("xyz"), Attr());
  EXPECT_EQ(s.text(5, 0, 2).str(), "z ");
  // Reading a cell off screen throws, unlike writing to one.
  EXPECT_THROW(s.cell(36, 0), std::out_of_range);
}

TEST(Screen, BoxDrawsFrameAndFillAndJoiningLines) {
  Screen s;
  s.fill(0, 0, kLastRow, kLastCol, 'x', Attr());
  s.box(2, 5, 4, 9, kSingleFrame, "+g/n"_color);
  EXPECT_EQ(s.text(2, 5, 5), "┌───┐"_oem);
  EXPECT_EQ(s.text(3, 4, 7), "x│   │x"_oem);
  EXPECT_EQ(s.text(4, 5, 5), "└───┘"_oem);
  EXPECT_EQ(s.cell(3, 6).attr, "+g/n"_color);

  s.box(10, 0, 12, 3, kDoubleFrame, Attr(), std::nullopt);  // no fill keeps the interior
  EXPECT_EQ(s.text(11, 0, 4), "║xx║"_oem);

  // A one-row box on row 3 with the row-join frame draws tee ends onto the earlier box's sides.
  s.box(3, 5, 3, 9, kRowJoinFrame, Attr());
  EXPECT_EQ(s.text(3, 5, 5), "├───┤"_oem);
  s.box(20, 7, 23, 7, kColumnJoinFrame, Attr());
  EXPECT_EQ(s.text(20, 7, 1) + s.text(21, 7, 1) + s.text(22, 7, 1) + s.text(23, 7, 1), "┬││┴"_oem);

  // Rows past 35 and columns past 99 are dropped, so the right side at column 104 never shows.
  s.box(30, 95, 37, 104, kSingleFrame, Attr());  // partly off screen: the visible part only
  EXPECT_EQ(s.text(30, 95, 5), "┌────"_oem);
  EXPECT_EQ(s.text(35, 95, 5), "│    "_oem);
}

TEST(Screen, SaveAndRestoreARectangle) {
  Screen s;
  s.write(1, 1, Oem::raw("hello"), "r/w"_color);
  SavedRect saved = s.save(0, 0, 2, 10);
  s.clear(0, 0, kLastRow, kLastCol, "w/b"_color);
  s.write(5, 0, Oem::raw("keep"), Attr());
  s.restore(saved);
  EXPECT_EQ(s.text(1, 0, 7).str(), " hello ");
  EXPECT_EQ(s.cell(1, 1).attr, "r/w"_color);
  EXPECT_EQ(s.cell(3, 0).attr, "w/b"_color);  // outside the rectangle: untouched
  EXPECT_EQ(s.text(5, 0, 4).str(), "keep");
}
