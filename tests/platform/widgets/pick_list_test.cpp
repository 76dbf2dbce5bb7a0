/*
 * Checks pick_list, which shows items in a window given by its top, left, bottom and right
 * corners, moves a bar over them and returns the chosen item counting from 1, or 0 when abandoned.
 * An optional handler is called with a mode, the current item and the window row, and its answer
 * decides how the list goes on. An empty list returns 0 at once unless a handler is given.
 */
#include "platform/widgets/pick_list.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;

namespace {

std::vector<Oem> sections() {
  return {"TODOS"_oem, "Administración"_oem, "Bodega"_oem, "Mantención"_oem, "Producción"_oem, "Bodega norte"_oem};
}

}  // namespace

TEST(PickList, WithoutHandlerKeysMoveChooseAndAbandon) {
  struct Case {
    std::vector<int> keys;
    int result;
  };
  // Rows 13 to 15 give a three-row window, so PgDn moves three items, from 1 to 4. Up at the top
  // and Down at the bottom stay put, and repeated letters cycle through the items starting with
  // that letter, in either case. Without a handler, Right abandons with 0.
  const Case cases[] = {
      {{key::kEnter}, 1},
      {{key::kDown, key::kDown, key::kEnter}, 3},
      {{key::kUp, key::kEnter}, 1},                       // the top stops the bar
      {{key::kEnd, key::kDown, key::kEnter}, 6},
      {{key::kPgDn, key::kEnter}, 4},                      // a page is three rows
      {{key::kCtrlPgDn, key::kPgUp, key::kEnter}, 3},
      {{'b', 'B', 'b', key::kEnter}, 3},                   // letters cycle: Bodega, Bodega norte, Bodega
      {{'p', key::kEnter}, 5},
      {{key::kDown, key::kEsc}, 0},
      {{key::kRight}, 0},
  };
  for (const auto& c : cases) {
    platformtest::ScriptedConsole hc;
    for (int k : c.keys) hc.keys({k});
    EXPECT_EQ(pick_list(13, 39, 15, 57, sections()), c.result) << c.keys.size();
  }
}

TEST(PickList, ShowsItsWindowWithTheCurrentLineHighlighted) {
  platformtest::ScriptedConsole hc;
  console().set_colors("w/n,+w/r");
  // Three Downs bring the bar to Mantención, item 4, on the bottom row, so the window has scrolled
  // one line and starts at Administración.
  hc.keys({key::kDown, key::kDown, key::kDown});
  hc.checkpoint([&] {
    EXPECT_EQ(hc.text(13, 39, 19), "Administración     ");
    EXPECT_EQ(hc.text(15, 39, 19), "Mantención         ");
    // The highlight reaches the right edge at column 57, not just the end of the text.
    EXPECT_EQ(hc.attr(15, 57), "+w/r"_color);
    EXPECT_EQ(hc.attr(14, 39), "w/n"_color);
    EXPECT_EQ(hc.text(16, 39, 3), "   ");  // nothing drawn outside the window
  });
  hc.keys({key::kEsc});
  pick_list(13, 39, 15, 57, sections());
}

TEST(PickList, HandlerGetsModeItemAndRowAndAnswers) {
  platformtest::ScriptedConsole hc;
  std::vector<Oem> items = sections();
  std::vector<std::tuple<int, int, int, int>> calls;  // mode, item, row, last key
  auto handler = [&](int mode, int item, int row) {
    calls.emplace_back(mode, item, row, console().last_key());
    switch (console().last_key()) {
      case key::kDel:
        items.erase(items.begin() + item - 1);  // the handler may change the array
        return pick::kGoOn;
      case 'm': return pick::kJump;
      case key::kEnter: return pick::kChoose;
      default: return pick::kGoOn;
    }
  };
  // Down moves the bar without calling the handler, and the Up at the top is reported as kHitTop
  // instead of kKey.
  hc.keys({key::kUp, key::kDown, key::kDel, 'm', key::kF2});
  hc.checkpoint([&] { EXPECT_EQ(hc.text(13, 39, 6), "TODOS "); });
  hc.keys({key::kEnter});
  EXPECT_EQ(pick_list(13, 39, 15, 57, items, handler), 3);
  using Call = std::tuple<int, int, int, int>;
  // Item counts from 1 and row from 0 within the window. After 'm' answered kJump, the bar is on
  // item 3, the entry starting with M in the shortened list, and Enter's kChoose returns it.
  EXPECT_EQ(calls, (std::vector<Call>{{pick::kHitTop, 1, 0, key::kUp},
                                      {pick::kKey, 2, 1, key::kDel},
                                      {pick::kKey, 2, 1, 'm'},
                                      {pick::kKey, 3, 2, key::kF2},
                                      {pick::kKey, 3, 2, key::kEnter}}));
  EXPECT_EQ(items.size(), 5u);
}

TEST(PickList, AnEmptyArrayAsksTheHandlerOrReturnsAtOnce) {
  platformtest::ScriptedConsole hc;
  // Without a handler an empty list returns 0 without waiting for a key.
  EXPECT_EQ(pick_list(1, 1, 5, 20, {}), 0);
  int mode_seen = -1;
  hc.keys({key::kIns});
  // With a handler the empty list calls it once in kNoItem mode, and kAbandon makes the result 0.
  EXPECT_EQ(pick_list(1, 1, 5, 20, {}, [&](int mode, int, int) {
              mode_seen = mode;
              return pick::kAbandon;
            }),
            0);
  EXPECT_EQ(mode_seen, pick::kNoItem);
}

TEST(PickList, AClickChoosesTheLineItFallsOnAndAbandonsElsewhere) {
  struct Case {
    int click;
    int result;
  };
  // The window is rows 5 to 8, columns 10 to 29; the list starts on its fourth line.
  const Case cases[] = {{key::click(5, 10), 3}, {key::click(7, 29), 5}, {key::click(4, 12), 0}, {key::click(6, 30), 0}};
  // With these arguments window row 5 holds item 3 and row 7 holds item 5, as the first two cases
  // show; row 4 and column 30 lie just outside the window and abandon.
  for (const auto& c : cases) {
    platformtest::ScriptedConsole hc;
    hc.keys({c.click});
    // The message turns the click back into its row and column.
    EXPECT_EQ(pick_list(5, 10, 8, 29, sections(), {}, 4, 1), c.result) << key::click_row(c.click) << "," << key::click_col(c.click);
  }
}
