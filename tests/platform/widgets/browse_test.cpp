#include "platform/widgets/browse.h"

#include <gtest/gtest.h>

#include "platform/memory_browse_source.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/scripted_console.h"
#include "platform/console/keys.h"

using namespace platform;
using namespace platform::literals;
using platform::testing::MemoryBrowseSource;

namespace {

std::vector<std::string> names(int n) {
  std::vector<std::string> rows;
  for (int i = 1; i <= n; ++i) rows.push_back("Name " + std::to_string(i));
  return rows;
}

// A grid of 4 data rows (rows 3 and 4 are the heading and its separator) over `source`.
struct Grid {
  explicit Grid(MemoryBrowseSource& source) : source(source), grid(source, 3, 4, 8, 20) {
    grid.add_column(Oem::raw("Nombre"), [this] { return Oem::raw(this->source.current()); }, 10);
    grid.set_heading_separator("─┬─"_oem);
    grid.set_colors("w/bg"_color, "+w/r"_color);
  }
  // Runs keys through the grid as an owner loop would, stabilizing before each.
  void keys(std::initializer_list<int> codes) {
    for (int k : codes) {
      grid.stabilize();
      EXPECT_TRUE(grid.handle_key(k));
    }
    grid.stabilize();
  }
  MemoryBrowseSource& source;
  Browse grid;
};

}  // namespace

TEST(Browse, DrawsHeadingSeparatorAndRowsWithTheCurrentOneHighlighted) {
  platformtest::ScriptedConsole hc;
  MemoryBrowseSource source(names(3));
  Grid g(source);
  g.grid.stabilize();
  EXPECT_EQ(hc.text(3, 4, 17), "Nombre           ");
  EXPECT_EQ(hc.text(4, 4, 17), "─────────────────");
  EXPECT_EQ(hc.text(5, 4, 10), "Name 1    ");
  EXPECT_EQ(hc.text(7, 4, 10), "Name 3    ");
  EXPECT_EQ(hc.text(8, 4, 10), "          ");
  EXPECT_EQ(hc.attr(5, 4), "+w/r"_color);
  EXPECT_EQ(hc.attr(6, 4), "w/bg"_color);
  EXPECT_EQ(g.grid.current_screen_row(), 5);
}

TEST(Browse, MovementKeysKeepScreenAndSourceInStep) {
  struct Case {
    std::vector<int> keys;
    std::string current;
    int screen_row;
    std::string top_line;
  };
  const Case cases[] = {
      {{key::kDown, key::kDown}, "Name 3", 7, "Name 1"},
      {{key::kDown, key::kDown, key::kDown, key::kDown}, "Name 5", 8, "Name 2"},   // scrolls at the bottom
      {{key::kPgDn}, "Name 5", 5, "Name 5"},
      {{key::kPgDn, key::kPgDn, key::kPgDn}, "Name 10", 8, "Name 7"},              // stops on the last row
      {{key::kCtrlPgDn}, "Name 10", 8, "Name 7"},
      {{key::kCtrlPgDn, key::kUp, key::kUp, key::kUp, key::kUp}, "Name 6", 5, "Name 6"},
      {{key::kCtrlPgDn, key::kCtrlPgUp}, "Name 1", 5, "Name 1"},
      {{key::kDown, key::kPgUp}, "Name 1", 5, "Name 1"},
      {{key::kRight}, "Name 1", 5, "Name 1"},                                      // one column: nothing
  };
  for (const auto& c : cases) {
    platformtest::ScriptedConsole hc;
    MemoryBrowseSource source(names(10));
    Grid g(source);
    for (int k : c.keys) g.keys({k});
    EXPECT_EQ(source.current(), c.current) << c.keys.size();
    EXPECT_EQ(g.grid.current_screen_row(), c.screen_row) << c.current;
    EXPECT_EQ(hc.text(5, 4, static_cast<int>(c.top_line.size()) + 1), c.top_line + " ") << c.current;
    EXPECT_EQ(hc.text(g.grid.current_screen_row(), 4, static_cast<int>(c.current.size())), c.current);
    EXPECT_EQ(hc.attr(g.grid.current_screen_row(), 4), "+w/r"_color);
  }
}

TEST(Browse, HitTopAndBottomAreReported) {
  platformtest::ScriptedConsole hc;
  MemoryBrowseSource source(names(2));
  Grid g(source);
  g.keys({key::kUp});
  EXPECT_TRUE(g.grid.hit_top());
  g.keys({key::kDown});
  EXPECT_FALSE(g.grid.hit_top());
  EXPECT_FALSE(g.grid.hit_bottom());
  g.keys({key::kDown});
  EXPECT_TRUE(g.grid.hit_bottom());
  EXPECT_FALSE(g.grid.handle_key(key::kLeft));  // left to the owner screen
  EXPECT_FALSE(g.grid.handle_key(key::kEnter));
}

TEST(Browse, EmptySourceAndRowsChangedUnderTheGrid) {
  platformtest::ScriptedConsole hc;
  MemoryBrowseSource source({});
  Grid g(source);
  g.keys({key::kDown, key::kPgDn, key::kCtrlPgDn});
  EXPECT_EQ(hc.text(5, 4, 10), "          ");
  EXPECT_EQ(hc.text(3, 4, 6), "Nombre");

  source.rows() = names(6);
  source.go_top();
  g.grid.refresh_all();
  g.grid.stabilize();
  EXPECT_EQ(hc.text(8, 4, 6), "Name 4");
  source.rows().resize(1);  // the owner emptied most of its table
  source.go_top();
  g.keys({key::kRefresh});
  EXPECT_EQ(hc.text(5, 4, 6), "Name 1");
  EXPECT_EQ(hc.text(6, 4, 6), "      ");
}

// An owner that adds a row at the end and makes it current, or opens the grid on a late row,
// gets a full window with the rows above, not the current row alone on the top line.
TEST(Browse, ARedrawKeepsTheWindowFullAroundTheCurrentRow) {
  platformtest::ScriptedConsole hc;
  MemoryBrowseSource source(names(10));
  source.go_bottom();
  Grid g(source);
  g.grid.stabilize();
  EXPECT_EQ(hc.text(5, 4, 7), "Name 7 ");
  EXPECT_EQ(g.grid.current_screen_row(), 8);
  EXPECT_EQ(hc.text(8, 4, 7), "Name 10");

  g.keys({key::kCtrlPgUp});
  source.rows().push_back("Name 11");  // added: the owner moves onto it and redraws
  source.go_bottom();
  g.keys({key::kRefresh});
  EXPECT_EQ(source.current(), "Name 11");
  EXPECT_EQ(hc.text(5, 4, 7), "Name 8 ");
  EXPECT_EQ(g.grid.current_screen_row(), 8);
  EXPECT_EQ(hc.attr(8, 4), "+w/r"_color);

  g.keys({key::kCtrlPgUp});
  source.skip(8);  // Name 9: two rows below it, one more comes from above
  g.keys({key::kRefresh});
  EXPECT_EQ(hc.text(5, 4, 7), "Name 8 ");
  EXPECT_EQ(g.grid.current_screen_row(), 6);
}

TEST(Browse, SeveralColumnsWithSeparatorsAndMovingRight) {
  platformtest::ScriptedConsole hc;
  MemoryBrowseSource source(names(2));
  Browse grid(source, 0, 0, 4, 14);
  grid.add_column(Oem::raw("A"), [] { return Oem::raw("aaaa"); });
  grid.add_column(Oem::raw("B"), [] { return Oem::raw("bbbb"); });
  grid.add_column(Oem::raw("C"), [] { return Oem::raw("cccc"); });
  grid.set_heading_separator("─┬─"_oem);
  grid.set_column_separator(" │ "_oem);
  grid.stabilize();
  // Only whole columns are shown: the third does not fit.
  EXPECT_EQ(hc.text(0, 0, 15), "A    │ B       ");
  EXPECT_EQ(hc.text(1, 0, 15), "─────┬─────────");
  EXPECT_EQ(hc.text(2, 0, 15), "aaaa │ bbbb    ");
  EXPECT_EQ(hc.attr(2, 0), console().enhanced());
  EXPECT_EQ(hc.attr(2, 7), console().standard());
  grid.right();
  grid.right();
  grid.stabilize();  // the third column does not fit: the grid pans to it
  EXPECT_EQ(grid.column(), 2);
  EXPECT_EQ(hc.text(2, 0, 11), "bbbb │ cccc");
  EXPECT_EQ(hc.attr(2, 7), console().enhanced());
}
