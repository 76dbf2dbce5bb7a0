// Each control's keys and clicks, in a window of its own on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/scripted_console.h"
#include "platform/window/buttons.h"
#include "platform/window/date_picker.h"
#include "platform/window/drop_down.h"
#include "platform/window/grid.h"
#include "platform/window/static_controls.h"
#include "platform/window/text_box.h"
#include "platform/window/window.h"

using namespace platform;
using namespace platform::literals;
namespace key = platform::key;

namespace {

// The window of a test: the control under test first (it gets the focus), and a button after it.
Window test_window() { return Window("w", "Controles", PixelRect{0, 0, 1000, 600}); }

}  // namespace

// The box takes at most 12 characters and counts each Enter in entered; the script queued below
// only runs once w.activate() reads the keys.
TEST(TextBox, TypesEditsAndKeepsItsMaximumLength) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  int entered = 0;
  auto& box = w.add<TextBox>("txt", PixelRect{100, 0, 100, 20}, 12, std::nullopt, [&] { ++entered; });
  hc.type(Oem::raw("ana\xA4 roj"));  // "anañ roj", ñ as the terminal types it
  hc.checkpoint([&] { EXPECT_EQ(box.value(), "ana\xF1 roj"); });
  // Home and Del drop the first "a", End and Backspace drop the "j", and Left steps back before
  // "o", where "X" goes in.
  hc.keys({key::kHome, key::kDel, key::kEnd, key::kBackspace, key::kLeft});
  hc.type("X");
  hc.checkpoint([&] { EXPECT_EQ(box.value(), "na\xF1 rXo"); });
  hc.type("1234567890");  // five more fit; the rest is refused, and nothing is pushed out
  // Seven characters stand, so five of the twelve remain: "12345" goes in before "o", which stays
  // last.
  hc.checkpoint([&] { EXPECT_EQ(box.value(), "na\xF1 rX12345o"); });
  hc.keys({key::kEnter, key::kEsc});
  w.activate();
  EXPECT_EQ(entered, 1);
}

TEST(TextBox, ShowsTheTypedTextThatScrollsInItsColumns) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  auto& box = w.add<TextBox>("txt", PixelRect{100, 0, 50, 20}, 50);
  box.set_value(std::string("Peña"_ansi));
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(1, 10, 5), "Peña ");
    EXPECT_EQ(hc.console().col(), 10);
  });
  hc.keys({key::kEnd});
  hc.type(" Rojas Solar");
  // "Peña Rojas Solar" has 16 characters; the five columns show the last four and the blank where
  // the cursor waits after the end.
  hc.checkpoint([&] { EXPECT_EQ(hc.text(1, 10, 5), "olar "); });
  hc.keys({key::kEsc});
  w.activate();
  EXPECT_EQ(box.value(), "Pe\xF1" "a Rojas Solar");
}

TEST(TextBox, PushedRightByItsLabelScrollsWithinTheColumnsItIsDrawnIn) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  w.add<Label>("lbl", 200, 60, "Operario");
  auto& box = w.add<TextBox>("txt", PixelRect{260, 60, 250, 20}, 50);
  hc.type("ABCDEFGHIJKLMNOPQRSTUVWXY");
  hc.checkpoint([&] {
    // The label takes columns 20 to 28: the box is drawn from 29 to 50, 22 columns.
    EXPECT_EQ(hc.text(4, 20, 9), "Operario ");
    // With one column kept for the cursor after "Y", 21 of the 25 letters show, from the fifth,
    // "E", on.
    EXPECT_EQ(hc.text(4, 29, 22), "EFGHIJKLMNOPQRSTUVWXY ");
    EXPECT_EQ(hc.console().col(), 50);
  });
  hc.keys({key::kHome});
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(4, 29, 22), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(hc.console().col(), 29);
  });
  hc.keys({key::kEsc});
  w.activate();
  EXPECT_EQ(box.value(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(DatePicker, ComingBackWithTabTypesFromTheDay) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  auto& picker = w.add<DatePicker>("dpk", PixelRect{100, 0, 95, 24}, Date::ymd(2020, 1, 15));
  w.add<Button>("btn", 300, 0, 100, "Otro");
  // These are seven of the eight digits of the dd/mm/yyyy field.
  hc.type("1501202");  // the cursor is left on the year's last digit
  hc.keys({key::kTab, key::kShiftTab});
  // Shift+Tab brings the cursor back to column 10, the day's first digit, so "31" rewrites only
  // the day.
  hc.checkpoint([&] { EXPECT_EQ(hc.console().col(), 10); });
  hc.type("31");
  hc.checkpoint([&] { EXPECT_EQ(picker.value(), Date::ymd(2020, 1, 31)); });
  hc.keys({key::kEsc});
  w.activate();
}

TEST(DatePicker, ArrowsMoveTheDateAndTypedDigitsSettleWhenTheyMakeOne) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  auto& picker = w.add<DatePicker>("dpk", PixelRect{100, 0, 95, 24}, Date::ymd(2020, 1, 31));
  w.add<Button>("btn", 300, 0, 100, "Otro");
  hc.keys({key::kUp});
  hc.checkpoint([&] { EXPECT_EQ(picker.value(), Date::ymd(2020, 2, 1)); });
  hc.keys({key::kDown, key::kPgDn});  // a month on from 31 January: the last day of February
  hc.checkpoint([&] {
    EXPECT_EQ(picker.value(), Date::ymd(2020, 2, 29));
    EXPECT_EQ(hc.text(1, 10, 10), "29/02/2020");
  });
  // PgUp goes back a month to 29 January, and Home returns to the day, where "15" is typed.
  hc.keys({key::kPgUp, key::kHome});
  hc.type("15");
  hc.checkpoint([&] { EXPECT_EQ(picker.value(), Date::ymd(2020, 1, 15)); });
  hc.keys({key::kHome});
  hc.type("3002");  // 30/01 is a date, 30/02 none: the picker keeps 30/01 and shows it on leaving
  hc.checkpoint([&] {
    EXPECT_EQ(picker.value(), Date::ymd(2020, 1, 30));
    EXPECT_EQ(hc.text(1, 10, 10), "30/02/2020");
  });
  // Leaving the field redraws the date it kept, and one tone is recorded for the 30/02 it refused.
  hc.keys({key::kTab});
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(1, 10, 10), "30/01/2020");
    EXPECT_EQ(hc.tones().size(), 1u);
  });
  hc.keys({key::kEsc});
  w.activate();
}

TEST(DropDown, ArrowsLettersAndTheOpenListChangeTheSelection) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  std::vector<int> changes;
  w.add<Button>("btn", 700, 0, 100, "Otro");
  // Declared before the add so that the callback, capturing it by reference, can read the
  // selection it reports.
  DropDown* list = nullptr;
  list = &w.add<DropDown>("cbm", 100, 0, 200, 100, std::vector<std::string>{"TODOS", "Licencia m\xE9" "dica", "Vacaciones"},
                          1, Rgb{232, 223, 191}, [&] { changes.push_back(list->value()); });
  // Selection 1 is the first item; the field spans columns 10 to 29, and its last column holds the
  // arrow.
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(1, 10, 19), "TODOS              ");
    EXPECT_EQ(hc.console().screen().cell(1, 29).ch, 0x1F);  // ▼
    EXPECT_EQ(hc.attr(1, 10), Attr(0, 15));  // black on the white nearest to the asked colour
  });
  // The button, added first, holds the focus, so Tab reaches the list. Down gives 2, Down gives 3,
  // a third Down at the last item changes nothing, Up gives 2, "v" jumps to "Vacaciones" (3), and
  // Home gives 1.
  hc.keys({key::kTab, key::kDown, key::kDown, key::kDown, key::kUp, 'v', key::kHome});
  hc.keys({key::kEnter});  // the list opens under the field
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(3, 10, 15), "TODOS          ");
    EXPECT_EQ(hc.text(4, 10, 15), "Licencia médica");
  });
  // Down and Enter choose 2; the second Enter reopens the list, and Esc closes it with no change.
  hc.keys({key::kDown, key::kEnter, key::kEnter, key::kEsc});  // choose, open again, keep it
  // The list opens on row 3, so a click on row 5 chooses its third item.
  hc.keys({key::click(1, 15), key::click(5, 12)});  // a click opens the list, a click chooses
  hc.keys({key::kEsc});
  w.activate();
  EXPECT_EQ(changes, (std::vector<int>{2, 3, 2, 3, 1, 2, 3}));
}

TEST(Button, EnterSpaceAndAClickRunItsCallbackWhichOthersCanReuse) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  int clicks = 0;
  auto& button = w.add<Button>("btn", 100, 0, 100, "Buscar", [&] { ++clicks; });
  auto& box = w.add<TextBox>("txt", PixelRect{300, 0, 100, 20}, 10);
  // The box's Enter now runs the same callback as the button.
  box.set_on_enter(button.on_click());
  hc.checkpoint([&] { EXPECT_EQ(hc.text(1, 10, 10), "  Buscar  "); });
  // Enter, Space and the click make three, "x" makes none, and Enter in the box reached by Tab
  // makes four.
  hc.keys({key::kEnter, key::kSpace, 'x', key::click(1, 12), key::kTab, key::kEnter, key::kEsc});
  w.activate();
  EXPECT_EQ(clicks, 4);
  button.press();
  EXPECT_EQ(clicks, 5);
}

TEST(CheckBox, SpaceAndAClickTurnItOver) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  auto& check = w.add<CheckBox>("chk", 100, 0, "Estricto ", false, "Modo Estricto de periodo");
  hc.keys({key::kSpace});
  hc.checkpoint([&] {
    EXPECT_TRUE(check.value());
    EXPECT_EQ(hc.text(1, 10, 13), "[X] Estricto ");
  });
  hc.keys({key::click(1, 12)});
  hc.checkpoint([&] { EXPECT_FALSE(check.value()); });
  hc.keys({key::kEsc});
  w.activate();
}

namespace {

// Each row holds its number and a two-line text; the callback counts double clicks through the
// pointer it copies.
Grid& grid_of_rows(Window& w, int rows, int* double_clicks) {
  auto& grid = w.add<Grid>("grd", PixelRect{10, 0, 500, 100}, std::vector<std::string>{"Nro", "Texto"},
                           std::vector<int>{60, 200}, std::nullopt, [double_clicks] { ++*double_clicks; });
  for (int i = 1; i <= rows; ++i) grid.add_row({std::to_string(i), "fila\r\n" + std::to_string(i)});
  return grid;
}

}  // namespace

TEST(Grid, KeysMoveTheSelectedRowAndScrollTheRows) {
  platformtest::ScriptedConsole hc;
  Window w = test_window();
  int double_clicks = 0;
  auto& grid = grid_of_rows(w, 12, &double_clicks);  // rows 1..6 of the screen: heading and 5 rows
  hc.checkpoint([&] {
    // No row is selected until a key or a click picks one.
    EXPECT_EQ(grid.selected_row(), 0);
    EXPECT_EQ(hc.text(1, 1, 12), "Nro   Texto ");
    EXPECT_EQ(hc.text(2, 1, 15), "1     fila  1  ");  // the line end shows as blanks
  });
  hc.keys({key::kDown});
  hc.checkpoint([&] {
    EXPECT_EQ(grid.selected_row(), 1);
    EXPECT_EQ(hc.attr(2, 1), "+w/b"_color);
  });
  // PgDn moves five rows, to 6, and Down moves to 7; the view scrolls just enough to show row 7
  // last, so rows 3 to 7 are on screen.
  hc.keys({key::kPgDn, key::kDown});
  hc.checkpoint([&] {
    EXPECT_EQ(grid.selected_row(), 7);
    EXPECT_EQ(hc.text(2, 1, 2), "3 ");
    EXPECT_EQ(hc.text(6, 1, 2), "7 ");
  });
  hc.keys({key::kEnd});
  hc.checkpoint([&] { EXPECT_EQ(hc.text(6, 1, 2), "12"); });
  // Home goes back to row 1 at the top, and Enter runs the double-click callback, one of the two
  // counted.
  hc.keys({key::kHome, key::kEnter});
  // Screen row 4 then holds row 3. The double click on screen row 5 selects row 4 and counts, and
  // the click on the heading leaves row 4 selected.
  hc.keys({key::click(4, 5), key::double_click(5, 5), key::click(1, 5), key::kEsc});
  w.activate();
  EXPECT_EQ(grid.selected_row(), 4);
  EXPECT_EQ(double_clicks, 2);
  EXPECT_EQ(grid.cell(4, 2), "fila\r\n4");
  EXPECT_EQ(grid.cell(13, 1), "");
}

TEST(Grid, RowsAreRemovedAndTheSelectionFollows) {
  Window w = test_window();
  int double_clicks = 0;
  auto& grid = grid_of_rows(w, 3, &double_clicks);
  grid.set_selected_row(3);
  EXPECT_EQ(grid.selected_row(), 3);
  grid.set_selected_row(9);
  // A row number past the last clears the selection to 0.
  EXPECT_EQ(grid.selected_row(), 0);
  grid.add_row({"solo"});
  EXPECT_EQ(grid.cell(4, 1), "solo");
  // A row added with fewer cells reads its missing ones as empty.
  EXPECT_EQ(grid.cell(4, 2), "");
  grid.remove_all_rows();
  EXPECT_EQ(grid.row_count(), 0);
  EXPECT_EQ(grid.selected_row(), 0);
}
