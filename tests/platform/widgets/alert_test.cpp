/*
 * Checks alert, which draws a centred box from a text split on ';', waits on its buttons and
 * returns the chosen one counting from 1, or 0 for Esc. Keys are queued before the call, and
 * checkpoint inspects the screen while the box is still up. Afterwards every cell under the box
 * must match the snapshot taken before it was drawn.
 */
#include "platform/widgets/alert.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;

TEST(Alert, LinesAreCentredInABoxThatIsPutBackAfterwards) {
  platformtest::ScriptedConsole hc;
  // This text is written where the box will land, so the restore check below has something to
  // compare.
  console().say(17, 40, Oem::raw("under the box"));
  const Screen before = console().screen();
  hc.checkpoint([&] {
    // Three lines and the button row: a box of 7 rows centred on the screen.
    EXPECT_EQ(hc.text(14, 38, 24), "┌──────────────────────┐");
    EXPECT_EQ(hc.text(15, 38, 24), "│        ERROR         │");
    EXPECT_EQ(hc.text(16, 38, 24), "│ No se puede conectar │");
    EXPECT_EQ(hc.text(17, 38, 24), "│ base de datos brelvo │");
    EXPECT_EQ(hc.text(19, 38, 24), "│          Ok          │");
    EXPECT_EQ(hc.attr(15, 40), "+w/r"_color);
    EXPECT_EQ(hc.attr(19, 48), "+w/b"_color);
  });
  hc.keys({key::kEnter});
  // With no button list a single Ok button is used, so Enter returns 1.
  EXPECT_EQ(alert("ERROR;No se puede conectar;base de datos brelvo"_oem), 1);
  // Comparing every cell, not just the box area, proves that the whole screen is put back.
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) ASSERT_EQ(console().screen().cell(r, c), before.cell(r, c)) << r << "," << c;
}

TEST(Alert, ButtonsAreChosenByArrowsLettersAndEsc) {
  struct Case {
    std::vector<int> keys;
    int result;
  };
  // Right from the first of three buttons reaches the second, Left wraps round to the third, and
  // 'r' picks Reintentar by its first letter without Enter.
  const Case cases[] = {
      {{key::kEnter}, 1},
      {{key::kRight, key::kEnter}, 2},
      {{key::kLeft, key::kEnter}, 3},  // wraps
      {{'r'}, 3},
      {{key::kEsc}, 0},
  };
  for (const auto& c : cases) {
    platformtest::ScriptedConsole hc;
    for (int k : c.keys) hc.keys({k});
    EXPECT_EQ(alert("¿Qué hacer?"_oem, {"Aceptar"_oem, "Cancelar"_oem, "Reintentar"_oem}), c.result);
  }
}

TEST(Alert, LongServerTextsAreWrappedInsideTheScreen) {
  platformtest::ScriptedConsole hc;
  const std::string long_text(150, 'x');
  hc.checkpoint([&] {
    bool found_box = false;
    for (int r = 0; r < kScreenRows; ++r)
      if (hc.text(r).find("┌") != std::string::npos) found_box = true;
    EXPECT_TRUE(found_box);
    // A 150-character line cannot fit on one row, so row 16 must carry at least 70 of the x's as
    // one wrapped piece.
    EXPECT_NE(hc.text(16).find(std::string(70, 'x')), std::string::npos);
  });
  hc.keys({key::kEsc});
  EXPECT_EQ(alert(Oem::raw("Error:;" + long_text)), 0);
}
