/*
 * Drives the punch list's per-day entry (Ins) on the headless console. Each test queues keys,
 * typed text and checkpoints, which check the screen when the script reaches them. It then runs
 * the list with open_list, which must use up the whole script, and compares stored() with the rows
 * expected. After the last time of a day is confirmed, the entry reopens by itself on the next
 * day, so each test needs one Esc for that entry and one for the list.
 */
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "punch_fixture.h"

namespace punchtest {
namespace {

using PerDayEntry = PunchListTest;

// Opens the per-day entry on the list and gives it a date.
void open_day(platform::HeadlessConsole& hc, const std::string& ddmmyyyy) {
  hc.keys({key::kIns});
  hc.type(ddmmyyyy);
  hc.keys({key::kEnter});
}

// Each time goes into the next field and is confirmed with Enter, so four times fill entry, lunch
// exit, lunch entry and exit, in that order.
void type_times(platform::HeadlessConsole& hc, const std::vector<std::string>& times) {
  for (const std::string& time : times) {
    hc.type(time);
    hc.keys({key::kEnter});
  }
}

// The cases show how the day is chosen. Night shift: 22:00 stays on 10/06. 02:00, 02:30 and 06:00
// are each earlier than the 22:00 entry, so they land on 11/06. Day shift: every time is after the
// 08:00 entry, so all four stay on 10/06, even the 10:30 lunch exit.
TEST_F(PerDayEntry, LaterPunchesEarlierThanTheEntryGoOnTheNextDay) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::vector<std::string> stored;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"night shift",
       {"2200", "0200", "0230", "0600"},
       {"10/06/2019 22:00 E *", "11/06/2019 02:00 S *", "11/06/2019 02:30 E *", "11/06/2019 06:00 S *"},
       {"11/06/2019 06:00 Salida  *", "11/06/2019 02:30 Entrada *", "11/06/2019 02:00 Salida  *",
        "10/06/2019 22:00 Entrada *"}},
      {"day shift with a lunch before 11",
       {"0800", "1030", "1115", "1700"},
       {"10/06/2019 08:00 E *", "10/06/2019 10:30 S *", "10/06/2019 11:15 E *", "10/06/2019 17:00 S *"},
       {"10/06/2019 17:00 Salida  *", "10/06/2019 11:15 Entrada *", "10/06/2019 10:30 Salida  *",
        "10/06/2019 08:00 Entrada *"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("delete from marcas_reloj");
    hc().keys({key::kIns});
    hc().checkpoint([&] {
      // The date field starts filled with 27/07/2019, the same date a single punch gets when its
      // date is accepted with Enter in the rights tests.
      EXPECT_EQ(hc().text(11, 31, 17), "Fecha: 27/07/2019");
      EXPECT_EQ(hc().text(10, 30, 1), "┌");
      EXPECT_EQ(hc().text(22, 89, 1), "┘");
    });
    hc().type("10062019");
    hc().keys({key::kEnter});
    hc().checkpoint([&] {
      // 10/06/2019 is a Monday under shift DIA, so row 15 shows that shift's Monday times, with
      // lunch punched (S) and no automatic punching (N).
      EXPECT_EQ(shown(12, 31, 58), "Día  : Lunes");
      EXPECT_EQ(shown(13, 31, 58), "Extra: (ninguno)");
      EXPECT_EQ(hc().text(14, 31, 58), "Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut");
      EXPECT_EQ(hc().text(15, 33, 54), "08:00    13:00    14:00    18:00    (S/N):S    (S/N):N");
      EXPECT_EQ(hc().text(17, 31, 7), "Marcas:");
      EXPECT_EQ(hc().text(18, 31, 25), "Entrada fábrica  =>   :  ");
      EXPECT_EQ(hc().text(21, 31, 25), "Salida  fábrica  =>   :  ");
    });
    type_times(hc(), c.typed);
    // The entry opens again by itself on the next day.
    hc().checkpoint([&] { EXPECT_EQ(hc().text(11, 31, 17), "Fecha: 11/06/2019"); });
    // This Esc closes the entry reopened on 11/06 without storing anything. The list then shows
    // the four punches newest first.
    hc().keys({key::kEsc});
    hc().checkpoint([&] {
      for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(line(static_cast<int>(i) + 1), c.lines[i]);
      // A blank fifth line shows that nothing beyond the four typed punches was stored.
      EXPECT_EQ(line(5), std::string(kLineWidth, ' '));
    });
    hc().keys({key::kEsc});
    open_list();
    EXPECT_EQ(stored(), c.stored);
  }
}

TEST_F(PerDayEntry, ShowsWhatTheDayIsDueAndStoresWithTheDefaultsOfADayWithoutSchedule) {
  struct Case {
    const char* date;
    const char* message;  // the lookup's text, shown first; empty when there is a schedule
    const char* weekday;
    const char* extra;
    const char* schedule_row;  // row 14 from column 31
  };
  const Case cases[] = {
      {"20062019", "Feriado", "Jueves", "(ninguno)", "Horario: Feriado"},
      {"10072019", "(Sin horario asignado)", "Miércoles", "(ninguno)", "Horario: (Sin horario asignado)"},
      {"14062019", "", "Viernes", "Permiso de salida (horas extras) 20:00 hs.", "Entrada  Sal.Col"},
      {"15062019", "", "Sábado", "Día asignado como horario extra", "Entrada  Sal.Col"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    run("delete from marcas_reloj");
    open_day(hc(), c.date);
    // Days without a schedule first show the lookup's text in a box. expect_message closes it with
    // Space before the entry is checked.
    if (*c.message) expect_message(c.message);
    hc().checkpoint([&] {
      EXPECT_EQ(shown(12, 31, 58), "Día  : " + std::string(c.weekday));
      EXPECT_EQ(shown(13, 31, 58), "Extra: " + std::string(c.extra));
      // Only the start of row 14 is compared, because what follows it differs from case to case.
      EXPECT_EQ(shown(14, 31, 58).substr(0, std::string(c.schedule_row).size()), c.schedule_row);
      EXPECT_EQ(hc().console().row(), 18);  // on the entry's field
    });
    // The four fields are asked even on a holiday or an unassigned day, and are stored as typed.
    type_times(hc(), {"0800", "1300", "1400", "1800"});
    hc().keys({key::kEsc, key::kEsc});  // the entry reopened on the next day, then the list
    open_list();
    // Turns the typed date into the listed form, e.g. "20062019" into "20/06/2019".
    const std::string day = std::string(c.date).substr(0, 2) + "/" + std::string(c.date).substr(2, 2) + "/" +
                            std::string(c.date).substr(4);
    EXPECT_EQ(stored(), (std::vector<std::string>{day + " 08:00 E *", day + " 13:00 S *", day + " 14:00 E *",
                                                  day + " 18:00 S *"}));
  }
}

TEST_F(PerDayEntry, DayWithoutLunchPunchesAsksAndStoresTwoPunches) {
  open_day(hc(), "12062019");
  // 12/06 has its own schedule with l_mar_col 0, so the lunch columns show (S/N):N.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(15, 33, 54), "07:30    13:00    13:45    16:30    (S/N):N    (S/N):N"); });
  hc().type("0735");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().console().row(), 21); });  // the lunch fields are passed over
  hc().type("1640");
  hc().keys({key::kEnter, key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (std::vector<std::string>{"12/06/2019 07:35 E *", "12/06/2019 16:40 S *"}));
}

// 13/06 has l_mar_aut 1, so the entry shows the refusal and ends. That is why a single Esc, the
// list's, is enough.
TEST_F(PerDayEntry, AutomaticDayIsRefusedAndStoresNothing) {
  open_day(hc(), "13062019");
  expect_message("Para esta fecha corresponde marcaje automático");
  // No field can be entered: the entry ends and the next key is the list's.
  hc().checkpoint([&] { EXPECT_FALSE(on_screen("Marcas:")); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

// The day's punches land together: a refused one leaves none of them, listed or stored.
TEST_F(PerDayEntry, FailedInsertShowsTheErrorStoresNoneOfTheDayAndDoesNotReopen) {
  // The check constraint rejects the third punch, 02:30. The day's other three must not remain
  // either.
  refuse_punches_at_0230();
  open_day(hc(), "10062019");
  type_times(hc(), {"2200", "0200", "0230", "0600"});
  expect_write_error("marcas_sin_0230");
  // A blank first line means the refused day left nothing listed. Only one Esc follows, because
  // the entry does not reopen after the error.
  hc().checkpoint([&] { EXPECT_EQ(line(1), std::string(kLineWidth, ' ')); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

}  // namespace
}  // namespace punchtest
