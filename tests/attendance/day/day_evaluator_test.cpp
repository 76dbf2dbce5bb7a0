/*
 * Tests of the statement-based day evaluator, which judges one employee's day from the schedule
 * and punches stored in the suite database. It returns an outcome, a moment count, the punches
 * read and a totals line. Each case writes its own rows through the computation fixture and reads
 * the result back. Failures go to an ErrorReport collector that must stay empty when all goes well
 * and hold one text per failure. Further tests cover the leave lookup, the running sums and a
 * connection cut after each number of statements.
 */
#include "attendance/day/day_evaluation.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "computation_fixture.h"
#include "db/cutting_proxy.h"

namespace {

using attendance::DayOutcome;
using attendance::DayResult;
using attendance::SlotTimes;
using computationtest::july;
using computationtest::kDayTimes;
using computationtest::kEmployee;
using computationtest::kFriday;
using computationtest::kNightTimes;
using computationtest::Punch;
using computationtest::ReportedErrors;

// `errors` is declared before `evaluator`, so it is destroyed after it; the reporting callback
// captures the collector's `this`.
class DayEvaluator : public computationtest::ComputationTest {
 protected:
  void SetUp() override {
    computationtest::ComputationTest::SetUp();
    if (!HasFatalFailure()) evaluator = attendance::make_statement_day_evaluator(server(), errors.report());
  }

  DayResult evaluate(platform::Date day) { return evaluator->evaluate(kEmployee, day); }

  ReportedErrors errors;
  std::unique_ptr<attendance::DayEvaluator> evaluator;
};

// `line` is four five-character fields (presence, work, lateness, overtime) joined by four spaces,
// with a field left blank when it does not apply.
struct DayCase {
  const char* name;
  SlotTimes times;
  bool lunch_punched;
  bool automatic;
  std::vector<Punch> punches;
  DayOutcome outcome;
  int moment_count;
  const char* line;  // the totals line of an evaluated day
};

// Worked example, night case: entry and exit are cut to the schedule while lunch punches count as
// punched, so work is 22:00–02:01 plus 02:29–06:00, giving 4:01 + 3:31 = 07:32. A 10-minute late
// exit shows no overtime, 65 minutes shows 01:05. In the error cases, the counts show a scheduled
// lunch adds two moments and an automatic day adds four.
TEST_F(DayEvaluator, JudgesTheDayOnItsScheduleAndPunches) {
  const DayCase cases[] = {
      {"night shift cut to the schedule", kNightTimes, true, false,
       {{0, "21:55"}, {1, "02:01"}, {1, "02:29"}, {1, "06:10"}}, DayOutcome::kEvaluated, 4,
       "07:47    07:32                  "},
      {"late, with overtime", kDayTimes, true, false,
       {{0, "08:07"}, {0, "13:02"}, {0, "13:58"}, {0, "19:20"}}, DayOutcome::kEvaluated, 4,
       "10:17    08:57    00:07    01:20"},
      {"one minute late", kDayTimes, true, false, {{0, "08:01"}, {0, "13:00"}, {0, "14:00"}, {0, "18:00"}},
       DayOutcome::kEvaluated, 4, "08:59    08:59    00:01         "},
      {"59 minutes past the exit", kDayTimes, true, false, {{0, "07:59"}, {0, "13:00"}, {0, "14:00"}, {0, "18:59"}},
       DayOutcome::kEvaluated, 4, "10:00    09:00                  "},
      {"65 minutes past the exit", kDayTimes, true, false, {{0, "08:00"}, {0, "13:00"}, {0, "14:00"}, {0, "19:05"}},
       DayOutcome::kEvaluated, 4, "10:05    09:00             01:05"},
      {"scheduled lunch stands in", kDayTimes, false, false, {{0, "07:50"}, {0, "18:40"}}, DayOutcome::kEvaluated, 4,
       "09:50    09:00                  "},
      {"leaving before the lunch ends", kDayTimes, false, false, {{0, "14:30"}, {0, "14:45"}}, DayOutcome::kEvaluated, 4,
       "-00:4    -00:4    06:30         "},
      {"automatic without punches", kDayTimes, true, true, {}, DayOutcome::kEvaluated, 4,
       "09:00    09:00                  "},
      {"automatic, lunch not punched", kNightTimes, false, true, {}, DayOutcome::kEvaluated, 4,
       "07:30    07:30                  "},
      // The window runs from three hours before the entry to eight after the exit.
      {"window ends included", kDayTimes, true, false,
       {{0, "04:59"}, {0, "05:00"}, {0, "13:00"}, {0, "14:00"}, {1, "02:00"}, {1, "02:01"}}, DayOutcome::kEvaluated, 4,
       "20:00    09:00             08:00"},
      {"two punches, lunch punched", kDayTimes, true, false, {{0, "08:00"}, {0, "18:00"}}, DayOutcome::kPunchError, 2, ""},
      {"three punches", kDayTimes, true, false, {{0, "08:00"}, {0, "13:00"}, {0, "18:00"}}, DayOutcome::kPunchError, 3,
       ""},
      {"four punches, lunch not punched", kDayTimes, false, false,
       {{0, "08:00"}, {0, "13:00"}, {0, "14:00"}, {0, "18:00"}}, DayOutcome::kPunchError, 6, ""},
      {"automatic and a punch", kDayTimes, true, true, {{0, "08:10"}}, DayOutcome::kPunchError, 5, ""},
      {"no punches", kDayTimes, true, false, {}, DayOutcome::kNoPunches, 0, ""},
      {"no punches, lunch not punched", kDayTimes, false, false, {}, DayOutcome::kNoPunches, 0, ""},
  };
  // Rows are cleared for each case: otherwise the shift keeps the previous case's times (its
  // insert is ignored) and the assignment is duplicated.
  for (const DayCase& c : cases) {
    clear_rows();
    daily_shift(c.times, c.lunch_punched, c.automatic);
    punches(kFriday, c.punches);
    DayResult day = evaluate(kFriday);
    ASSERT_TRUE(std::holds_alternative<attendance::DaySchedule>(day.schedule)) << c.name;
    EXPECT_EQ(day.outcome, c.outcome) << c.name;
    EXPECT_EQ(day.moment_count, c.moment_count) << c.name;
    if (c.outcome == DayOutcome::kEvaluated) {
      EXPECT_EQ(day.totals.line, c.line) << c.name;
    }
  }
  EXPECT_TRUE(errors.texts.empty());
}

// The items are the server's text as returned: "-00:4" stays as it is, and overtime reads "00:00"
// even where the line leaves it blank.
TEST_F(DayEvaluator, TotalsItemsAreTheServersText) {
  daily_shift(kDayTimes, false);
  punches(kFriday, {{0, "14:30"}, {0, "14:45"}});
  DayResult day = evaluate(kFriday);
  EXPECT_EQ(day.totals.presence, "-00:4");
  EXPECT_EQ(day.totals.work, "-00:4");
  EXPECT_EQ(day.totals.lateness, "06:30");
  EXPECT_EQ(day.totals.overtime, "00:00");
}

// Punches are stored in reverse, so only the statement's ordering yields time order. The other
// clock code's punch must not appear.
TEST_F(DayEvaluator, StoredPunchesComeWithTypeAndOriginInTimeOrder) {
  daily_shift(kDayTimes);
  punches(kFriday, {{0, "07:58", 'E'}, {0, "13:01", 'S', false}, {0, "13:59", 'E'}, {0, "18:03", 'S'}});
  // Another employee's punch inside the window is not this employee's.
  punches(kFriday, {{0, "12:00"}}, "99000001");
  DayResult day = evaluate(kFriday);
  ASSERT_EQ(day.punches.size(), 4u);
  const char* times[] = {"07:58", "13:01", "13:59", "18:03"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(day.punches[i].moment, (attendance::Moment{kFriday, times[i]}));
  EXPECT_EQ(day.punches[1].type, 'S');
  EXPECT_FALSE(day.punches[1].original);
  EXPECT_EQ(day.punches[2].type, 'E');
  EXPECT_TRUE(day.punches[2].original);
}

// 07:00 Friday lies within eight hours after the Thursday shift's 06:00 exit and within three
// hours before Friday's 08:00 entry, so it belongs to both days. A single punch is a punch error
// in each.
TEST_F(DayEvaluator, PunchInTwoWindowsCountsInBothDays) {
  // Thursday night until 06:00 Friday; Friday from 08:00.
  shift_day("MIX", "jue", kNightTimes);
  shift_day("MIX", "vie", kDayTimes);
  assign("MIX", july(1), july(31));
  punches(kFriday, {{0, "07:00"}});
  for (platform::Date day : {july(4), kFriday}) {
    DayResult result = evaluate(day);
    ASSERT_EQ(result.punches.size(), 1u) << day.dmy();
    EXPECT_EQ(result.punches[0].moment, (attendance::Moment{kFriday, "07:00"}));
    EXPECT_EQ(result.outcome, DayOutcome::kPunchError);
  }
}

// The shift works Thursdays only, so Friday is reported as schedule text, and its four punches are
// not read.
TEST_F(DayEvaluator, NonWorkingDayIgnoresItsPunches) {
  shift_day("SEM", "jue", kDayTimes);
  assign("SEM", july(1), july(31));
  punches(kFriday, {{0, "08:00"}, {0, "13:00"}, {0, "14:00"}, {0, "18:00"}});
  DayResult day = evaluate(kFriday);
  EXPECT_EQ(day.outcome, DayOutcome::kScheduleText);
  EXPECT_EQ(std::get<std::string>(day.schedule), "No laborable");
  EXPECT_TRUE(day.punches.empty());
}

// On the holiday only the overtime entry counts, and all of it is overtime. Work is 09:10–13:00
// plus 13:30–14:00, giving 3:50 + 0:30 = 04:20. Lateness is the 10 minutes after 09:00. Presence
// is 09:10–15:00 less the 30-minute lunch, giving 05:20.
TEST_F(DayEvaluator, OvertimeEntryOnAHolidayIsAWholeDayOfOvertime) {
  daily_shift(kDayTimes);
  holiday(kFriday);
  overtime_entry("E", kFriday, {"09:00", "13:00", "13:30", "14:00"}, "00:00", false);
  punches(kFriday, {{0, "09:10"}, {0, "13:00"}, {0, "13:30"}, {0, "15:00"}});
  DayResult day = evaluate(kFriday);
  EXPECT_EQ(day.outcome, DayOutcome::kEvaluated);
  EXPECT_EQ(day.totals.line, "05:20             00:10    04:20");
  EXPECT_EQ(day.totals.work, "00:00");
  EXPECT_EQ(day.totals.overtime, "04:20");
}

// The table is renamed back before any assertion, since an ASSERT failure would return and leave
// the database broken for later tests.
TEST_F(DayEvaluator, FailedPunchStatementIsReportedAndStopsTheDay) {
  daily_shift(kDayTimes, true, true);
  exec(db::Sql("rename table marcas_reloj to tabla_ausente"));
  DayResult day = evaluate(kFriday);
  exec(db::Sql("rename table tabla_ausente to marcas_reloj"));
  EXPECT_EQ(day.outcome, DayOutcome::kPunchQueryFailed);
  EXPECT_TRUE(day.punches.empty());
  ASSERT_EQ(errors.texts.size(), 1u);
  EXPECT_NE(errors.texts[0].find("marcas_reloj"), std::string::npos) << errors.texts[0];
}

// The leave counts its first and last days, 5 and 9 July, but neither neighbour. The description
// comes padded to 40 characters.
TEST_F(DayEvaluator, LeaveCoveringTheDayIncludesItsFirstAndLastDay) {
  leave("VACP", "Vacaciones progresivas", july(5), july(9));
  struct Case {
    int day;
    bool covered;
  };
  for (const Case& c : {Case{4, false}, Case{5, true}, Case{9, true}, Case{10, false}}) {
    attendance::DayLeave leave = evaluator->leave(kEmployee, july(c.day));
    EXPECT_FALSE(leave.failed);
    ASSERT_EQ(leave.description.has_value(), c.covered) << c.day;
    if (c.covered) {
      EXPECT_EQ(*leave.description, shell::pad_right("Vacaciones progresivas", 40));
    }
  }
}

TEST_F(DayEvaluator, FailedLeaveStatementIsReported) {
  exec(db::Sql("rename table permisos_definicion to tabla_ausente"));
  attendance::DayLeave leave = evaluator->leave(kEmployee, kFriday);
  exec(db::Sql("rename table tabla_ausente to permisos_definicion"));
  EXPECT_TRUE(leave.failed);
  EXPECT_FALSE(leave.description);
  EXPECT_EQ(errors.texts.size(), 1u);
}

// Sums come from the server and may pass 24 hours, e.g. 95:00 + 07:30 = 102:30.
TEST_F(DayEvaluator, RunningSumsGoThroughTheServer) {
  EXPECT_EQ(evaluator->add_times("95:00", "07:30"), "102:30");
  EXPECT_EQ(evaluator->add_times("00:00", "00:00"), "00:00");
  EXPECT_TRUE(errors.texts.empty());
}

// With no connection the sum is empty, and the server's error text is reported once.
TEST_F(DayEvaluator, FailedSumIsReportedAndGivesNothing) {
  db::Server disconnected;
  ReportedErrors reported;
  EXPECT_EQ(attendance::make_statement_day_evaluator(disconnected, reported.report())->add_times("08:30", "01:45"),
            std::nullopt);
  EXPECT_EQ(reported.texts, std::vector<std::string>{"No connection to server"});
}

// The connection is lost after each number of statements in turn: every point of failure
// must end the day in a definite outcome, reported once, until the day is judged whole.
TEST_F(DayEvaluator, ConnectionLostAtAnyStatementEndsTheDayInADefiniteOutcome) {
  // The punches match the "late, with overtime" case, so the completed run must give that line.
  daily_shift(kDayTimes);
  punches(kFriday, {{0, "08:07"}, {0, "13:02"}, {0, "13:58"}, {0, "19:20"}});

  std::vector<std::string> outcomes;
  for (int allowed = 0; allowed < 100; ++allowed) {
    dbtest::CuttingProxy proxy(settings().address, allowed);
    db::Server limited;
    ASSERT_TRUE(connect(limited, proxy.address()));
    ReportedErrors reported;
    DayResult day = attendance::make_statement_day_evaluator(limited, reported.report())->evaluate(kEmployee, kFriday);

    std::string outcome;
    if (day.outcome == DayOutcome::kScheduleText) {
      outcome = "text " + std::get<std::string>(day.schedule);
    } else if (day.outcome == DayOutcome::kPunchQueryFailed) {
      outcome = "punches failed";
    } else if (day.outcome == DayOutcome::kTotalsFailed) {
      outcome = "totals failed";
      EXPECT_EQ(day.moment_count, 4);
      EXPECT_EQ(day.punches.size(), 4u);
    } else if (day.outcome == DayOutcome::kEvaluated) {
      outcome = "evaluated " + day.totals.line;
    } else {
      outcome = "unexpected outcome " + std::to_string(static_cast<int>(day.outcome));
    }
    // Only changes of outcome are recorded, so the list shows the order in which statements are
    // reached.
    if (outcomes.empty() || outcomes.back() != outcome) outcomes.push_back(outcome);
    bool whole = outcome == "evaluated 10:17    08:57    00:07    01:20";
    EXPECT_EQ(reported.texts.size(), whole ? 0u : 1u) << allowed << ": " << outcome;
    if (whole) break;
  }
  // The order is: schedule lookup, punch query, totals, the lookup inside the totals (its error
  // text becomes the line), totals again, then the whole day.
  const std::vector<std::string> expected = {
      "text Error en base de datos",
      "punches failed",
      "totals failed",
      "evaluated Error en base de datos",  // the second lookup, inside the totals
      "totals failed",
      "evaluated 10:17    08:57    00:07    01:20",
  };
  EXPECT_EQ(outcomes, expected);
}

}  // namespace
