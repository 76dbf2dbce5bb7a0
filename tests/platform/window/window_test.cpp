// The window drawn in the console: its place and its controls' cells, Tab order, closing, the
// system menu, clicks, and the screen it gives back.
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "platform/scripted_console.h"
#include "platform/window/buttons.h"
#include "platform/window/date_picker.h"
#include "platform/window/grid.h"
#include "platform/window/rgb_color.h"
#include "platform/window/static_controls.h"
#include "platform/window/text_box.h"

using namespace platform;
using namespace platform::literals;
namespace key = platform::key;

// Each case converts a pixel rectangle on the 1000×600 desktop to cells, at 10 pixels a column. A
// zero-height rectangle at y 35 still takes row 2, and a 100-pixel width gives columns 54 to 63.
TEST(WindowGeometry, PixelsFallOnTheCellsThatHoldThem) {
  struct Case {
    PixelRect pixels;
    CellRect cells;
  };
  const Case cases[] = {
      {{0, 0, 1000, 600}, {0, 0, 35, 99}},     {{10, 5, 975, 90}, {0, 1, 5, 98}},
      {{65, 25, 95, 24}, {1, 6, 2, 15}},       {{10, 105, 975, 460}, {6, 1, 33, 98}},
      {{540, 35, 100, 0}, {2, 54, 2, 54 + 9}}, {{-10, -16, 10, 16}, {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(cells_of(c.pixels, 0, 0), c.cells) << c.pixels.x << "," << c.pixels.y;
  // A zero width still takes one column. With 1 as the third argument, the rows come out as 2 to
  // 3.
  EXPECT_EQ(cells_of({20, 25, 0, 20}, 1, 0), (CellRect{2, 2, 3, 2}));
}

TEST(WindowColors, RgbTakesTheNearestConsoleColour) {
  struct Case {
    Rgb rgb;
    int color;
  };
  // Each case pairs a colour with the console colour index expected. Pale tones land on index 15,
  // and a mid grey lands on 7.
  const Case cases[] = {{{0, 0, 0}, 0},      {{255, 0, 0}, 4},       {{232, 223, 191}, 15}, {{222, 240, 222}, 15},
                        {{0, 0, 200}, 1},    {{90, 90, 255}, 9},     {{180, 170, 160}, 7},  {{255, 255, 90}, 14}};
  for (const auto& c : cases) EXPECT_EQ(nearest_console_color(c.rgb), c.color) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
}

namespace {

// A window like the report's: a frame around labelled fields, two buttons, a check box, a grid.
struct SampleWindow {
  // Placed at the desktop's size, so the window's cells should cover the whole 36×100 screen.
  Window window{"w_prueba", "Prueba de ventana", PixelRect{0, 0, 1000, 600}, WindowStyle{.maximize_box = true}};
  // Counts the button's clicks, so the tests can see that it ran.
  int pressed = 0;
  SampleWindow() {
    window.add<GroupBox>("frm", PixelRect{10, 5, 975, 90});
    window.add<Label>("lbl_desde", 20, 25, "Desde");
    window.add<DatePicker>("dpk", PixelRect{65, 25, 95, 24}, Date::ymd(2019, 7, 27));
    window.add<Label>("lbl_nombre", 200, 60, "Operario");
    window.add<TextBox>("txt", PixelRect{260, 60, 250, 20}, 50, Rgb{255, 0, 0});
    window.add<Button>("btn", 540, 35, 100, "Buscar", [this] { ++pressed; });
    window.add<CheckBox>("chk", 540, 70, "Estricto ", false, "Modo Estricto de periodo");
    auto& grid = window.add<Grid>("grd", PixelRect{10, 105, 975, 460}, std::vector<std::string>{"Inicio", "Operario"},
                                  std::vector<int>{120, 310});
    grid.add_row({"01/02/2019", std::string("Muñoz Peña José"_ansi)});
  }
};

}  // namespace

TEST(Window, LaysItsControlsOutCellByCell) {
  platformtest::ScriptedConsole hc;
  SampleWindow sample;
  auto& w = sample.window;
  // The checkpoint runs when the window first waits for a key during activate, so the screen below
  // is the fully drawn window.
  hc.checkpoint([&] {
    EXPECT_EQ(w.cells(), (CellRect{0, 0, 35, 99}));
    EXPECT_EQ(hc.text(0, 0, 23), " [■] Prueba de ventana ");
    EXPECT_EQ(hc.console().screen().cell(0, 93).ch, 0x18);  // the maximise box's arrow
    EXPECT_EQ(hc.text(0, 92, 8), "[\x18] [X] ");
    EXPECT_EQ(hc.attr(0, 50), "+w/b"_color);
    // Controls sit one row below the cells of their pixels, beneath the title bar. cells_of puts
    // the frame at rows 0 to 5, and it is drawn at 1 to 6.
    EXPECT_EQ(w.get<GroupBox>("frm").cells(), (CellRect{1, 1, 6, 98}));
    EXPECT_EQ(hc.text(1, 1, 3), "┌──");
    EXPECT_EQ(hc.text(6, 98, 1), "┘");
    // A label is as wide as its text; the field right of it moves on to leave a blank after it.
    EXPECT_EQ(w.get<Label>("lbl_desde").cells(), (CellRect{2, 2, 2, 6}));
    EXPECT_EQ(w.get<DatePicker>("dpk").cells(), (CellRect{2, 8, 2, 17}));
    EXPECT_EQ(hc.text(2, 1, 17), "│Desde 27/07/2019");
    EXPECT_EQ(w.get<Label>("lbl_nombre").cells(), (CellRect{4, 20, 4, 27}));
    EXPECT_EQ(w.get<TextBox>("txt").cells(), (CellRect{4, 29, 4, 50}));
    EXPECT_EQ(hc.attr(4, 29), Attr(4, 15));  // red text on the field's white
    EXPECT_EQ(w.get<Button>("btn").cells(), (CellRect{3, 54, 3, 63}));
    EXPECT_EQ(hc.text(3, 54, 10), "  Buscar  ");
    EXPECT_EQ(hc.text(5, 54, 13), "[ ] Estricto ");
    EXPECT_EQ(w.get<Grid>("grd").cells(), (CellRect{7, 1, 34, 98}));
    // The 120-pixel first column takes 12 cells: "Inicio" plus six blanks, then the next heading
    // starts.
    EXPECT_EQ(hc.text(7, 1, 14), "Inicio      Op");
    EXPECT_EQ(hc.text(8, 1, 27), "01/02/2019  Muñoz Peña José");
    EXPECT_EQ(hc.text(35, 0, 3), "└──");
  });
  // Queued after the checkpoint, Esc closes the window so that activate returns and the test can
  // end.
  hc.keys({key::kEsc});
  w.activate();
}

TEST(Window, TabAndShiftTabGoRoundTheControlsThatTakeFocus) {
  platformtest::ScriptedConsole hc;
  SampleWindow sample;
  auto& w = sample.window;
  // Gives "-" when nothing has focus, so a missing focus shows up in the sequence instead of
  // crashing.
  auto focused = [&] { return w.focused() ? w.focused()->name() : std::string("-"); };
  std::vector<std::string> seen;
  // Each checkpoint runs later, while activate replays the keys. That is why seen is only compared
  // after activate.
  auto note = [&] { hc.checkpoint([&] { seen.push_back(focused()); }); };
  note();
  for (int i = 0; i < 5; ++i) {
    hc.keys({key::kTab});
    note();
  }
  hc.keys({key::kShiftTab});
  note();
  hc.keys({key::kShiftTab});
  note();
  hc.keys({key::kEsc});
  w.activate();
  // Focus starts on the date picker, skipping the frame and the labels. Five Tabs wrap from the
  // grid back to it, and Shift-Tab walks the same ring backwards.
  EXPECT_EQ(seen, (std::vector<std::string>{"dpk", "txt", "btn", "chk", "grd", "dpk", "grd", "chk"}));
}

TEST(Window, ClosesOnEscAndGivesTheScreenBackWithTheMouseOff) {
  platformtest::ScriptedConsole hc;
  platformtest::fill_screen(hc, "w/b", 4, 7);
  // Taken before the window opens, so it can be compared once the window has closed.
  const std::string before = platformtest::snapshot(hc);
  SampleWindow sample;
  hc.checkpoint([&] { EXPECT_TRUE(hc.script().mouse_reported()); });
  hc.keys({key::kEsc});
  sample.window.activate();
  EXPECT_FALSE(sample.window.active());
  EXPECT_FALSE(hc.script().mouse_reported());
  EXPECT_EQ(platformtest::snapshot(hc), before);
}

TEST(Window, TheCloseBoxAndTheSystemMenuCloseIt) {
  {
    platformtest::ScriptedConsole hc;
    SampleWindow sample;
    // Column 97 on row 0 is the 'X' of "[X]", which spans columns 96 to 98.
    hc.keys({key::click(0, 97)});
    sample.window.activate();
  }
  {
    platformtest::ScriptedConsole hc;
    SampleWindow sample;
    hc.keys({key::kF10});
    hc.checkpoint([&] {
      EXPECT_EQ(hc.text(2, 2, 12), " Maximizar  ");
      EXPECT_EQ(hc.text(3, 2, 12), " Cerrar     ");
    });
    // "Cerrar" is the second menu item, one Down from "Maximizar". Each block passes only if
    // activate returns.
    hc.keys({key::kDown, key::kEnter});
    sample.window.activate();
  }
  {
    platformtest::ScriptedConsole hc;
    SampleWindow sample;
    hc.keys({key::click(0, 2)});  // the system-menu box; Esc leaves the menu, then the window
    hc.checkpoint([&] { EXPECT_EQ(hc.text(3, 2, 12), " Cerrar     "); });
    hc.keys({key::kEsc});
    // The first Esc closes only the menu, and the window is drawn again under it.
    hc.checkpoint([&] { EXPECT_EQ(hc.text(3, 54, 10), "  Buscar  "); });
    hc.keys({key::kEsc});
    sample.window.activate();
  }
}

TEST(Window, AClickFocusesAndWorksTheControlUnderIt) {
  platformtest::ScriptedConsole hc;
  SampleWindow sample;
  auto& w = sample.window;
  // Row 3, column 58 lies inside the button's cells, columns 54 to 63.
  hc.keys({key::click(3, 58)});  // the button
  hc.checkpoint([&] {
    EXPECT_EQ(sample.pressed, 1);
    EXPECT_EQ(w.focused()->name(), "btn");
  });
  // Clicking a label takes no focus, so focus stays on the check box.
  hc.keys({key::click(5, 55), key::click(2, 3)});  // the check box, then a label: nothing
  hc.checkpoint([&] {
    EXPECT_TRUE(w.get<CheckBox>("chk").value());
    EXPECT_EQ(w.focused()->name(), "chk");
    EXPECT_EQ(hc.text(35, 2, 26), " Modo Estricto de periodo ");  // the focused check box's tooltip
  });
  // Row 8 is the grid's first data row, and selected_row counts from 1. Once focus leaves the
  // check box, the tooltip is gone and the bottom border shows again.
  hc.keys({key::click(8, 40)});
  hc.checkpoint([&] {
    EXPECT_EQ(w.get<Grid>("grd").selected_row(), 1);
    EXPECT_EQ(hc.text(35, 2, 5), "─────");
  });
  hc.keys({key::kEsc});
  w.activate();
}

TEST(Window, ControlsAreFoundByNameAndKind) {
  SampleWindow sample;
  EXPECT_EQ(sample.window.get<Button>("btn").caption(), "Buscar");
  // A name of another kind, an unknown name and a duplicate name each raise logic_error.
  EXPECT_THROW(sample.window.get<Button>("txt"), std::logic_error);
  EXPECT_THROW(sample.window.get<Button>("nada"), std::logic_error);
  EXPECT_THROW(sample.window.add<Label>("btn", 0, 0, "x"), std::logic_error);
}

TEST(Window, CentresOnTheDesktop) {
  Window w("w", "Chica", PixelRect{0, 0, 400, 300});
  // A 400×300 window is centred at x (1000 - 400) / 2 = 300, which is column 30, with its right
  // edge at 699, column 69. Vertically it spans y 150 to 449.
  w.center();
  EXPECT_EQ(w.cells(), (CellRect{cell_row(150), 30, cell_row(449), 69}));
  EXPECT_EQ(desktop_width(), 1000);
  EXPECT_EQ(desktop_height(), 600);
}
