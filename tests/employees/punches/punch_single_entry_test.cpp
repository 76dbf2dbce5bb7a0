/*
 * Drives the single-punch entry opened with Alt+Ins, which asks for a date, then a type on a menu
 * whose bar starts on the type opposite to the punch before, then a time. The first test chains
 * four entries on one date and checks the list on screen, latest time first, and the rows read
 * back after reopening, earliest first. The second has the server refuse a 02:30 punch and checks
 * the error shown and that nothing is kept.
 */
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

using namespace platform::literals;
using SinglePunch = PunchListTest;

constexpr int kEntryRow = 17;
constexpr int kExitRow = 18;
constexpr int kTypeCol = 61;

TEST_F(SinglePunch, ProposesTheOtherTypeEachTimeAndKeepsTheDate) {
  struct Step {
    const char* date;  // typed over the proposed one; empty keeps it
    const char* proposed_date;
    int proposed_row;       // where the type menu starts
    int move;               // a key that moves the bar, or none
    const char* time;       // empty: the entry is left with Esc on the type menu
  };
  // Traced: the date typed first stays proposed; after the 08:05 entry the bar starts on Salida;
  // after that exit it starts on Entrada and Down moves it to Salida for 17:30; the last step sees
  // Entrada again and leaves with Esc.
  const Step steps[] = {
      {"05062019", "27/07/2019", kEntryRow, key::kNone, "0805"},
      {"", "05/06/2019", kExitRow, key::kNone, "0130"},  // before the entry, still on its date
      {"", "05/06/2019", kEntryRow, key::kDown, "1730"},
      {"", "05/06/2019", kEntryRow, key::kNone, ""},
  };
  for (const Step& step : steps) {
    hc().keys({key::kAltIns});
    hc().checkpoint([&] { EXPECT_EQ(hc().text(16, 41, 17), "Fecha: " + std::string(step.proposed_date)); });
    hc().type(step.date);
    hc().keys({key::kEnter});
    hc().checkpoint([&] {
      EXPECT_EQ(hc().text(kEntryRow, kTypeCol, 7), "Entrada");
      EXPECT_EQ(hc().text(kExitRow, kTypeCol, 7), "Salida ");
      EXPECT_EQ(hc().attr(step.proposed_row, kTypeCol), "+w/r"_color) << step.proposed_date;
    });
    if (step.move != key::kNone) hc().keys({step.move});
    // An empty time ends the step on the type menu, so this entry stores nothing.
    if (*step.time == '\0') {
      hc().keys({key::kEsc});
      continue;
    }
    hc().keys({key::kEnter});
    hc().checkpoint([&] { EXPECT_EQ(hc().text(16, 70, 11), "Hora:   :  "); });
    hc().type(step.time);
    hc().keys({key::kEnter});
  }
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "05/06/2019 17:30 Salida  *");
    EXPECT_EQ(line(2), "05/06/2019 08:05 Entrada *");
    EXPECT_EQ(line(3), "05/06/2019 01:30 Salida  *");
  });
  // Leaving and reopening reads the punches back from the database rather than from the screen.
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (std::vector<std::string>{"05/06/2019 01:30 S *", "05/06/2019 08:05 E *", "05/06/2019 17:30 S *"}));
}

TEST_F(SinglePunch, FailedInsertShowsTheErrorAndAddsNoLine) {
  refuse_punches_at_0230();
  // Enter twice accepts the proposed date and type, leaving only the refused 02:30 time to type.
  hc().keys({key::kAltIns, key::kEnter, key::kEnter});
  hc().type("0230");
  hc().keys({key::kEnter});
  expect_write_error("marcas_sin_0230");
  // A blank first line as wide as the list means no line was added.
  hc().checkpoint([&] { EXPECT_EQ(line(1), std::string(kLineWidth, ' ')); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

}  // namespace
}  // namespace punchtest
