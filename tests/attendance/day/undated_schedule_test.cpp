/*
 * Tests undated_schedule, which sends exactly one statement and must agree with HORARIO. Passed
 * false, it must instead agree with schedule_without_overtime. The one difference allowed is that
 * every slot is dated on the day itself, so a night shift's after-midnight slots, which HORARIO
 * dates on the next day, differ only in their date.
 */
#include "attendance/day/undated_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "attendance/day/schedule_lookup.h"
#include "computation_fixture.h"

namespace {

using attendance::DaySchedule;
using attendance::ScheduleLookup;
using computationtest::kDayTimes;
using computationtest::kFriday;
using computationtest::kNightTimes;
using computationtest::kRut;
using computationtest::ReportedErrors;

class UndatedSchedule : public computationtest::ComputationTest {};

// Everything but the slots' dates, which stay the day itself.
void expect_same_but_dates(const ScheduleLookup& undated, const ScheduleLookup& dated, platform::Date day) {
  // Stopping here on a mismatch keeps the std::get calls below from throwing.
  ASSERT_EQ(undated.index(), dated.index());
  if (const auto* text = std::get_if<std::string>(&dated)) {
    EXPECT_EQ(std::get<std::string>(undated), *text);
    return;
  }
  const DaySchedule& got = std::get<DaySchedule>(undated);
  const DaySchedule& want = std::get<DaySchedule>(dated);
  for (std::size_t slot = 0; slot < want.slots.size(); ++slot) {
    EXPECT_EQ(got.slots[slot].time, want.slots[slot].time) << slot;
    EXPECT_EQ(got.slots[slot].date, day) << slot;
  }
  EXPECT_EQ(got.lunch_punched, want.lunch_punched);
  EXPECT_EQ(got.automatic, want.automatic);
  EXPECT_EQ(got.deduct_lunch, want.deduct_lunch);
  EXPECT_EQ(got.all_overtime, want.all_overtime);
  EXPECT_EQ(got.description, want.description);
  EXPECT_EQ(got.extended_exit, want.extended_exit);
  EXPECT_EQ(got.entry_kind, want.entry_kind);
}

// The one statement against HORARIO's (and schedule_without_overtime's) statements one after
// another, and what each screen that shows a day's times meets: an overtime entry over a holiday
// and a shift, worked longer or on a day off; a different schedule; a holiday over a shift; a
// night shift; a shift off on the day; an assignment that ended the day before, and the newest of
// two assignments that cover the day.
TEST_F(UndatedSchedule, GivesWhatTheLookupsOneByOneGiveButTheSlotsDates) {
  struct Case {
    const char* name;
    std::function<void()> rows;
  };
  const Case cases[] = {
      {"overtime worked longer over a holiday and a shift",
       [this] {
         overtime_entry("E", kFriday, {"07:00", "12:00", "13:00", "16:00"}, "19:00", true, false, true);
         holiday(kFriday);
         daily_shift(kDayTimes);
       }},
      {"overtime on a day off", [this] { overtime_entry("E", kFriday, kDayTimes, "00:00", false); }},
      {"different schedule", [this] { overtime_entry("D", kFriday, kNightTimes, "00:00", true, true, true); }},
      {"holiday over a shift",
       [this] {
         holiday(kFriday);
         daily_shift(kDayTimes);
       }},
      {"night shift without lunch punched", [this] { daily_shift(kNightTimes, false, true); }},
      {"shift off on the day",
       [this] {
         shift_day("LUN", "lun", kDayTimes);
         assign("LUN", computationtest::july(1), computationtest::july(31));
       }},
      {"assignment ended the day before",
       [this] {
         shift_day("VIE", "vie", kDayTimes);
         assign("VIE", computationtest::july(1), computationtest::july(4));
       }},
      {"newest of two assignments",
       [this] {
         shift_day("VIE", "vie", kDayTimes);
         shift_day("NOC", "vie", kNightTimes);
         assign("VIE", computationtest::july(1), computationtest::july(31));
         assign("NOC", computationtest::july(5), computationtest::july(5));
       }},
  };
  ReportedErrors errors;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty tables and is filled only by its own rows.
    clear_rows();
    c.rows();
    const auto sent = server().statements_sent();
    const ScheduleLookup undated = attendance::undated_schedule(server(), errors.report(), kRut, kFriday);
    // The undated lookup counts as exactly one statement on the server.
    EXPECT_EQ(server().statements_sent(), sent + 1);
    expect_same_but_dates(undated, attendance::HORARIO(server(), errors.report(), kRut, kFriday), kFriday);
    // The false argument leaves overtime out, so the undated result is compared with the lookup
    // that also leaves it out.
    expect_same_but_dates(attendance::undated_schedule(server(), errors.report(), kRut, kFriday, false),
                          attendance::schedule_without_overtime(server(), errors.report(), kRut, kFriday), kFriday);
  }
  EXPECT_TRUE(errors.texts.empty());
}

// With the holiday table hidden, the single statement fails. Its result reads as "Error en base de
// datos", exactly one error is reported, and the connection shows no network error afterwards.
TEST_F(UndatedSchedule, FailedStatementIsReportedAndReadsAsTheErrorText) {
  ReportedErrors errors;
  exec(db::Sql("rename table feriados_asignacion to feriados_escondidos"));
  const ScheduleLookup undated = attendance::undated_schedule(server(), errors.report(), kRut, kFriday);
  // The table is renamed back before the checks, so later tests still find it.
  exec(db::Sql("rename table feriados_escondidos to feriados_asignacion"));
  EXPECT_EQ(std::get<std::string>(undated), "Error en base de datos");
  EXPECT_EQ(errors.texts.size(), 1u);
  EXPECT_FALSE(server().NetErr());
}

}  // namespace
