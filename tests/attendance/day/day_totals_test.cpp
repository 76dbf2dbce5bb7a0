/*
 * Tests of TOTALES, which turns one day's four moments into presence, work, lateness and overtime
 * against the employee's schedule. Cases cover the two optional flags, a holiday, a failed lookup,
 * a lost connection, and the form that uses the session server and shows errors on screen.
 */
#include "attendance/day/day_totals.h"

#include <gtest/gtest.h>

#include <optional>

#include "computation_fixture.h"
#include "db/cutting_proxy.h"
#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {

using attendance::DayMoments;
using attendance::TOTALES;
using computationtest::july;
using computationtest::kDayTimes;
using computationtest::kFriday;
using computationtest::kRut;
using computationtest::ReportedErrors;

// The same punches as the evaluator's late case: entry 08:07, lunch 13:02–13:58, exit 19:20.
const DayMoments kLateDay = {{{kFriday, "08:07"}, {kFriday, "13:02"}, {kFriday, "13:58"}, {kFriday, "19:20"}}};

class DayTotals : public computationtest::ComputationTest {
 protected:
  ReportedErrors errors;
};

// Not deducting lunch adds the 56 punched minutes to work: 08:57 + 0:56 = 09:53. A whole day of
// overtime moves work into overtime and leaves work at 00:00.
TEST_F(DayTotals, FlagsChooseHowWorkAndOvertimeAreCounted) {
  daily_shift(kDayTimes);
  struct Case {
    std::optional<bool> deduct_lunch, all_overtime;
    const char* line;
    const char* work;
    const char* overtime;
  };
  const Case cases[] = {
      // Missing flags deduct lunch and count an ordinary day.
      {std::nullopt, std::nullopt, "10:17    08:57    00:07    01:20", "08:57", "01:20"},
      {true, false, "10:17    08:57    00:07    01:20", "08:57", "01:20"},
      {false, false, "10:17    09:53    00:07    01:20", "09:53", "01:20"},
      // A whole day of overtime is counted inside the schedule only; lateness still shows.
      {true, true, "10:17             00:07    08:57", "00:00", "08:57"},
      {std::nullopt, true, "10:17             00:07    08:57", "00:00", "08:57"},
      {false, true, "10:17             00:07    09:53", "00:00", "09:53"},
  };
  for (const Case& c : cases) {
    auto totals = TOTALES(server(), errors.report(), kRut, kLateDay, kFriday, c.deduct_lunch, c.all_overtime);
    ASSERT_TRUE(totals) << c.line;
    EXPECT_EQ(totals->line, c.line);
    EXPECT_EQ(totals->presence, "10:17");
    EXPECT_EQ(totals->work, c.work) << c.line;
    EXPECT_EQ(totals->lateness, "00:07") << c.line;
    EXPECT_EQ(totals->overtime, c.overtime) << c.line;
  }
  EXPECT_TRUE(errors.texts.empty());
}

// A holiday puts the schedule text in the line. Presence is still counted, and the other items are
// zero.
TEST_F(DayTotals, DayWithoutScheduleKeepsPresenceAndShowsItsText) {
  daily_shift(kDayTimes);
  holiday(kFriday);
  auto totals = TOTALES(server(), errors.report(), kRut, kLateDay, kFriday, true, false);
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals->line, "Feriado");
  EXPECT_EQ(totals->presence, "10:17");
  EXPECT_EQ(totals->work, "00:00");
  EXPECT_EQ(totals->lateness, "00:00");
  EXPECT_EQ(totals->overtime, "00:00");
}

// The table is restored before the assertions, so a failed ASSERT cannot leave it renamed.
TEST_F(DayTotals, FailedLookupInsideTheTotalsBecomesTheLine) {
  daily_shift(kDayTimes);
  exec(db::Sql("rename table feriados_asignacion to tabla_ausente"));
  auto totals = TOTALES(server(), errors.report(), kRut, kLateDay, kFriday, true, false);
  exec(db::Sql("rename table tabla_ausente to feriados_asignacion"));
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals->line, "Error en base de datos");
  EXPECT_EQ(totals->presence, "10:17");
  EXPECT_EQ(totals->work, "00:00");
  ASSERT_EQ(errors.texts.size(), 1u);
  EXPECT_NE(errors.texts[0].find("feriados_asignacion"), std::string::npos) << errors.texts[0];
}

// The proxy passes no statement, so no totals come back, and exactly one non-empty error is
// reported.
TEST_F(DayTotals, LostConnectionGivesNoTotalsAndReportsOnce) {
  daily_shift(kDayTimes);
  dbtest::CuttingProxy proxy(settings().address, 0);
  db::Server server;
  ASSERT_TRUE(connect(server, proxy.address()));
  EXPECT_FALSE(TOTALES(server, errors.report(), kRut, kLateDay, kFriday, true, false));
  ASSERT_EQ(errors.texts.size(), 1u);
  EXPECT_FALSE(errors.texts[0].empty());
}

// The shell fixture provides the session server and the scripted screen `hc()`.
class DayTotalsOnScreen : public computationtest::Rows<shelltest::ShellDatabaseTest> {};

// The checkpoint captures the screen while the alert waits. The scripted Enter answers it, and no
// pending key shows the alert consumed it.
TEST_F(DayTotalsOnScreen, FailedStatementIsShownAsAnAlert) {
  dbtest::CuttingProxy proxy(settings().address, 0);
  ASSERT_TRUE(connect(shell::session().OSERVER, proxy.address()));
  std::string shown;
  hc().checkpoint([&] { shown = platformtest::screen_text(hc()); });
  hc().keys({platform::key::kEnter});
  EXPECT_FALSE(TOTALES(kRut, kLateDay, kFriday, std::nullopt, std::nullopt));
  EXPECT_NE(shown.find("Error:"), std::string::npos) << shown;
  EXPECT_EQ(hc().script().pending(), 0u);
}

}  // namespace
