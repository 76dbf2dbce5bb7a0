/*
 * Tests HORARIO, which gives one employee's schedule for a day either as a DaySchedule or as a
 * text. Each test first fills the computation tables through the fixture's helpers: overtime
 * entries, holidays, daily shifts, shift weekday columns and assignments. It then reads the
 * variant through lookup, schedule or text. Errors reported during a test are gathered in errors,
 * and some tests expect none. The last fixture runs on the shell database, where a failed
 * statement raises an on-screen alert that the test answers with Enter.
 */
#include "attendance/day/schedule_lookup.h"

#include <gtest/gtest.h>

#include <variant>

#include "computation_fixture.h"
#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "shell/shell_database.h"

namespace {

using attendance::DaySchedule;
using attendance::HORARIO;
using attendance::SlotTimes;
using computationtest::july;
using computationtest::kDayTimes;
using computationtest::kFriday;
using computationtest::kNightTimes;
using computationtest::kRut;
using computationtest::ReportedErrors;

class ScheduleLookup : public computationtest::ComputationTest {
 protected:
  // Every lookup is for the fixed employee kRut, on the fixture's server, with failures going to
  // errors.
  attendance::ScheduleLookup lookup(platform::Date day) { return HORARIO(server(), errors.report(), kRut, day); }

  DaySchedule schedule(platform::Date day) {
    auto result = lookup(day);
    // A text where a schedule was expected is recorded as a failure. A default DaySchedule is then
    // returned so the caller's own expectations still run and fail on its fields.
    if (auto* text = std::get_if<std::string>(&result)) ADD_FAILURE() << "a text instead of a schedule: " << *text;
    return std::holds_alternative<DaySchedule>(result) ? std::get<DaySchedule>(result) : DaySchedule{};
  }

  std::string text(platform::Date day) {
    auto result = lookup(day);
    // Returning the marker "(a schedule)" for a schedule lets a test compare either outcome
    // against one string.
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "(a schedule)";
  }

  ReportedErrors errors;
};

// When more than one source exists for the day, the overtime entry wins over the holiday and the
// holiday wins over the shift. When none exists, the result is the text "(Sin horario asignado)".
TEST_F(ScheduleLookup, OvertimeEntryOverridesHolidayWhichOverridesShift) {
  struct Case {
    bool overtime, holiday, shift;
    const char* expected;  // a description begins with it, or the whole text
  };
  const Case cases[] = {
      {true, true, true, "Entrada:07:00"},
      {true, false, false, "Entrada:07:00"},
      {false, true, true, "Feriado"},
      {false, false, true, "<DIA > Entrada:08:00"},
      {false, false, false, "(Sin horario asignado)"},
  };
  for (const Case& c : cases) {
    // The rows of the previous case are dropped, so each case sees only its own sources.
    clear_rows();
    if (c.overtime) overtime_entry("E", kFriday, {"07:00", "12:00", "13:00", "16:00"}, "19:00", true);
    if (c.holiday) holiday(kFriday);
    if (c.shift) daily_shift(kDayTimes);
    auto result = lookup(kFriday);
    std::string got = std::holds_alternative<DaySchedule>(result) ? std::get<DaySchedule>(result).description
                                                                   : std::get<std::string>(result);
    // Only a prefix is compared. For example, "<DIA > Entrada:08:00" matches the start of the
    // shift's full description, while "Feriado" must match the whole text.
    EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << got;
  }
  EXPECT_TRUE(errors.texts.empty());
}

TEST_F(ScheduleLookup, ShiftIsReadFromTheColumnsOfTheDaysWeekday) {
  // 7 July 2019 is a Sunday; each working weekday enters at its own hour.
  const char* suffixes[] = {"dom", "lun", "mar", "mie", "jue", "vie", "sab"};
  // The loop starts at 1, so the "dom" columns are never filled. Monday then enters at "01:00",
  // Tuesday at "02:00", and so on up to Saturday at "06:00".
  for (int i = 1; i < 7; ++i)
    shift_day("SEM", suffixes[i], {"0" + std::to_string(i) + ":00", "12:00", "12:30", "15:00"});
  assign("SEM", july(7), july(13));
  // Sunday lies inside the assignment but its columns were never filled, so it reads as a day off
  // rather than as unassigned.
  EXPECT_EQ(text(july(7)), "No laborable");
  for (int i = 1; i < 7; ++i)
    EXPECT_EQ(schedule(july(7 + i)).slots[attendance::kEntrySlot].time, "0" + std::to_string(i) + ":00") << suffixes[i];
}

// An assignment from 5 to 11 July includes both ends. 4 and 12 July fall outside it, while 5 July
// (Friday) and 11 July (Thursday) both have filled columns.
TEST_F(ScheduleLookup, AssignmentCoversItsFirstAndLastDay) {
  shift_day("DIA", "vie", kDayTimes);
  shift_day("DIA", "jue", kDayTimes);
  assign("DIA", july(5), july(11));
  struct Case {
    int day;
    const char* expected;
  };
  for (const Case& c : {Case{4, "(Sin horario asignado)"}, Case{5, "(a schedule)"}, Case{11, "(a schedule)"},
                        Case{12, "(Sin horario asignado)"}}) {
    EXPECT_EQ(text(july(c.day)), c.expected) << c.day;
  }
}

TEST_F(ScheduleLookup, OtherEmployeesRowsDoNotApply) {
  overtime_entry("E", kFriday, kDayTimes, "20:00", true);
  // The overtime row is moved to another employee, and the shift is assigned to that employee too.
  // This leaves kRut with no source at all.
  exec(db::Sql("update extras_asignacion set rut = '87654321'"));
  shift_day("DIA", "vie", kDayTimes);
  assign("DIA", july(1), july(31), "87654321");
  EXPECT_EQ(text(kFriday), "(Sin horario asignado)");
}

TEST_F(ScheduleLookup, NightShiftSlotsAfterMidnightFallOnTheNextDay) {
  shift_day("N1", "vie", kNightTimes, false, true);
  assign("N1", july(1), july(31));
  // The entry is dated Friday the 5th. The three later slots are earlier in the day than 22:00, so
  // they are dated Saturday the 6th.
  DaySchedule night = schedule(kFriday);
  EXPECT_EQ(night.slots[0], (attendance::Moment{july(5), "22:00"}));
  EXPECT_EQ(night.slots[1], (attendance::Moment{july(6), "02:00"}));
  EXPECT_EQ(night.slots[2], (attendance::Moment{july(6), "02:30"}));
  EXPECT_EQ(night.slots[3], (attendance::Moment{july(6), "06:00"}));
  EXPECT_FALSE(night.lunch_punched);
  EXPECT_TRUE(night.automatic);
  EXPECT_TRUE(night.deduct_lunch);
  EXPECT_FALSE(night.all_overtime);
  EXPECT_EQ(night.extended_exit, "");
  // The code keeps the blanks of its column.
  EXPECT_EQ(night.description, "<N1  > Entrada:22:00  Sal.Colac.:02:00  Ent.Colac.:02:30  Salida:06:00");
}

// Lunch out and lunch in both equal the entry, so neither lunch time is named in the description.
TEST_F(ScheduleLookup, ShiftWithoutLunchNamesNeitherLunchTime) {
  shift_day("CONT", "vie", {"09:00", "09:00", "09:00", "17:00"});
  assign("CONT", july(1), july(31));
  EXPECT_EQ(schedule(kFriday).description, "<CONT> Entrada:09:00  Salida:17:00");
}

// When the day is not a working day, the description starts with "<EXTRA>", has no "Sal.EXTRA"
// part and gives no later exit. When it is a working day, type "E" authorises the later exit; the
// other cases show lunch times left out when they equal the entry.
TEST_F(ScheduleLookup, OvertimeEntryGivesFlagsLaterExitAndDescription) {
  struct Case {
    const char* type;
    SlotTimes times;
    bool working_day;
    bool lunch_punched;
    bool automatic;
    const char* description;
    const char* extended_exit;
  };
  const Case cases[] = {
      {"E", kDayTimes, true, true, false,
       "Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:18:00  Sal.EXTRA:20:30", "20:30"},
      {"E", {"09:00", "13:00", "13:30", "14:00"}, false, false, true,
       "<EXTRA> Entrada:09:00  Sal.Colac.:13:00  Ent.Colac.:13:30  Salida:14:00", ""},
      // A different schedule names its later exit like any working day, but authorises none.
      {"D", kDayTimes, true, true, false,
       "Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:18:00  Sal.EXTRA:20:30", ""},
      {"E", {"08:00", "08:00", "08:00", "17:00"}, true, true, false, "Entrada:08:00  Salida:17:00  Sal.EXTRA:20:30", "20:30"},
      {"E", {"08:00", "08:00", "09:00", "17:00"}, false, true, false, "<EXTRA> Entrada:08:00  Ent.Colac.:09:00  Salida:17:00", ""},
  };
  for (const Case& c : cases) {
    clear_rows();
    overtime_entry(c.type, kFriday, c.times, "20:30", c.working_day, c.lunch_punched, c.automatic);
    DaySchedule day = schedule(kFriday);
    EXPECT_EQ(day.description, c.description);
    EXPECT_EQ(day.extended_exit, c.extended_exit) << c.description;
    // all_overtime is always the opposite of the entry's working-day flag.
    EXPECT_EQ(day.all_overtime, !c.working_day) << c.description;
    EXPECT_EQ(day.lunch_punched, c.lunch_punched) << c.description;
    EXPECT_EQ(day.automatic, c.automatic) << c.description;
    EXPECT_TRUE(day.deduct_lunch);
    // The exit slot stays on the Friday in every case, since none of these exits passes midnight.
    EXPECT_EQ(day.slots[attendance::kExitSlot], (attendance::Moment{kFriday, c.times.exit}));
  }
}

// The row holds false, false, true, but null, 'x' and '1' are not logical values. Each flag
// therefore reads as its column default from the table definition restored below: l_laborable 1,
// l_mar_col 1 and l_mar_aut 0.
TEST_F(ScheduleLookup, FlagColumnThatHoldsNoLogicalReadsAsItsTableDefault) {
  overtime_entry("E", kFriday, kDayTimes, "20:00", false, false, true);
  exec(db::Sql("alter table extras_asignacion modify l_laborable char(1) null, modify l_mar_col char(1) null,"
                         " modify l_mar_aut char(1) null"));
  exec(db::Sql("update extras_asignacion set l_laborable = null, l_mar_col = 'x', l_mar_aut = '1'"));
  DaySchedule day = schedule(kFriday);
  // The rows are deleted before the columns get their tinyint not null types back, so the null and
  // text values never have to be converted.
  exec(db::Sql("delete from extras_asignacion"));
  exec(db::Sql("alter table extras_asignacion modify l_laborable tinyint(1) not null default 1,"
                         " modify l_mar_col tinyint(1) not null default 1, modify l_mar_aut tinyint(1) not null default 0"));
  EXPECT_FALSE(day.all_overtime);
  EXPECT_TRUE(day.lunch_punched);
  EXPECT_FALSE(day.automatic);
  EXPECT_EQ(day.extended_exit, "20:00");
}

class ScheduleLookupOnScreen : public computationtest::Rows<shelltest::ShellDatabaseTest> {};

// Each table in turn is renamed so that its statement fails. The lookup must then return "Error en
// base de datos" and show an alert naming the table.
TEST_F(ScheduleLookupOnScreen, FailedStatementAlertsAndGivesTheDatabaseErrorText) {
  // Each source is reached only when the ones before it have nothing for the day.
  for (const char* table : {"extras_asignacion", "feriados_asignacion", "turnos_asignacion"}) {
    exec(db::Sql("rename table ? to tabla_ausente", db::Ident(table)));
    std::string shown;
    // The checkpoint captures the screen while the alert is up; the Enter key queued next answers
    // it. A pending count of zero below shows the key was consumed.
    hc().checkpoint([&] { shown = platformtest::screen_text(hc()); });
    hc().keys({platform::key::kEnter});
    auto result = HORARIO(kRut, kFriday);
    // The table is renamed back before any ASSERT can end the test, so later tests still find it.
    exec(db::Sql("rename table tabla_ausente to ?", db::Ident(table)));
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << table;
    EXPECT_EQ(std::get<std::string>(result), "Error en base de datos");
    EXPECT_NE(shown.find("Error:"), std::string::npos) << shown;
    EXPECT_NE(shown.find(table), std::string::npos) << shown;
    EXPECT_EQ(hc().script().pending(), 0u) << "the alert was not shown for " << table;
  }
}

}  // namespace
