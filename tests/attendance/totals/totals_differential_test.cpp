// The period totals against the listings they must always equal: over random companies, every
// employee's four sums are his listing's footer, and his day counts agree with a count made here
// from the listing's rows and from the tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/attendance_report.h"
#include "attendance/period/random_company.h"
#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/listing/working_folder.h"
#include "attendance/totals/payroll_totals.h"
#include "db/test_database.h"
#include "listing_footers.h"
#include "platform/os/files.h"

namespace {

using platform::Date;

class TotalsDifferentialTest : public dbtest::DatabaseTest {
 protected:
  // Empties every table named in kCompanyTables so that a company loaded afterwards is the only
  // data. It is skipped when the base setup has already failed fatally.
  void SetUp() override {
    dbtest::DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* table : listingtest::kCompanyTables) run(std::string("delete from ") + table);
  }

  // The seed fixes the company: the same seed, start, length and headcount give the same script.
  // The script is run as it stands, before the paid flags are set on it.
  listingtest::RandomCompany load(unsigned seed, Date from, int days, int employees) {
    auto company = listingtest::random_company(seed, from, days, employees);
    run(company.script);
    // Two of the three leave types are paid.
    run("update permisos_definicion set l_goce_sueldo = 1 where codi_permiso in ('VACP', 'PERM')");
    return company;
  }

  // Prints the report of the request into listing.txt in the working folder and reads the bytes
  // back, so each call overwrites the file. EXPECT is used because ASSERT only works in functions
  // that return void. An unreadable file gives an empty string, which read_listing turns into no
  // employees, and compare then fails its size check.
  std::string listing(const attendance::ListingRequest& request) {
    const std::string file = (folder_.path() / "listing.txt").string();
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file(file));
    const auto evaluator = attendance::make_listing_day_evaluator(server(), nullptr);
    EXPECT_TRUE(attendance::write_attendance_report(printer, request, *evaluator, server(), nullptr));
    EXPECT_TRUE(printer.close());
    return platform::read_file(file).value_or("");
  }

  // Every error reported through the callback is collected. A call without a value yields an empty
  // vector, which compare rejects.
  std::vector<attendance::EmployeeTotals> totals(const attendance::ListingRequest& request) {
    std::vector<std::string> errors;
    auto all = attendance::payroll_totals(request, server(),
                                          [&errors](const std::string& error) { errors.push_back(error); });
    // The streamed message is only evaluated when the expectation fails, so front() is only
    // reached when there is at least one error.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return all.value_or(std::vector<attendance::EmployeeTotals>{});
  }

  // Rows of a count statement about one employee's period.
  int count_rows(db::Sql statement) {
    auto result = server().Query(statement);
    EXPECT_FALSE(result.NetErr()) << server().Error();
    // Takes the first field of the first row, so the statement must select a single count.
    return static_cast<int>(result.GetRow(1).FieldGet(1).as_number().integer());
  }

  // The days of the period covered by at least one leave of the employee.
  int leave_days(const std::string& rut, Date from, Date to) {
    int days = 0;
    // Runs one query per day from `from` to `to` inclusive, and each returns 0 or 1. A day covered
    // by two overlapping leaves therefore counts once, and 10 to 12 December makes three queries.
    for (Date day = from; day <= to; day = day + 1)
      days += count_rows(db::Sql("select count(*) > 0 from permisos_asignacion where rut = ? and fecha_inicio <= ?"
                                 " and fecha_fin >= ?",
                                 rut, day, day));
    return days;
  }

  int entries(const std::string& rut, Date from, Date to, const std::string& kinds, bool non_working_only = false) {
    // instr(kinds, tipo) is nonzero when tipo occurs in kinds. So "CI" counts entries of type C
    // and of type I, and "EDCI" counts four types.
    db::Sql statement("select count(*) from extras_asignacion where rut = ? and fecha between ? and ? and instr(?, tipo)",
                      rut, from, to, kinds);
    if (non_working_only) statement.add(" and not l_laborable");
    return count_rows(statement);
  }

  // The totals of a request against its listing, employee by employee.
  void compare(const attendance::ListingRequest& request) {
    // Both lists are matched by index below, so the listing and the totals must give their
    // employees in the same order.
    const auto listed = totalstest::read_listing(listing(request));
    const auto computed = totals(request);
    ASSERT_FALSE(computed.empty());
    ASSERT_EQ(computed.size(), listed.size());
    // Both ends count: a request from the 1st to the 31st gives 31 days.
    const int days = (request.to - request.from) + 1;
    for (std::size_t i = 0; i < computed.size(); ++i) {
      const attendance::EmployeeTotals& t = computed[i];
      const totalstest::ListedEmployee& l = listed[i];
      SCOPED_TRACE("employee " + t.employee.rut);
      EXPECT_EQ(t.sums[0], l.sums[0]);
      EXPECT_EQ(t.sums[1], l.sums[1]);
      EXPECT_EQ(t.sums[2], l.sums[2]);
      EXPECT_EQ(t.sums[3], l.sums[3]);
      const attendance::DayCounts& d = t.days;
      EXPECT_EQ(d.holidays, l.holidays);
      // Scheduled days are the period less the days the listing shows as a holiday, without a
      // shift or not working. For example, 42 days with 2 holidays and 12 non-working days give
      // 28.
      EXPECT_EQ(d.scheduled, days - l.holidays - l.without_shift - l.non_working);
      EXPECT_EQ(d.absent, l.absences);
      const int non_working_entries = entries(t.employee.rut, request.from, request.to, "E", true);
      // Worked days are the scheduled ones less the E entries on non-working days and less the
      // working days listed without punches, whether or not a leave follows.
      EXPECT_EQ(d.worked, d.scheduled - non_working_entries - l.no_punches_working);
      EXPECT_EQ(d.overtime, entries(t.employee.rut, request.from, request.to, "E"));
      EXPECT_EQ(d.compensation, entries(t.employee.rut, request.from, request.to, "CI"));
      // Paid and unpaid leave together must equal the days covered by any leave, each day counted
      // once.
      EXPECT_EQ(d.paid_leave + d.unpaid_leave, leave_days(t.employee.rut, request.from, request.to));
      // Each correction stands for a punch-error row or a row without a shift in the listing.
      EXPECT_EQ(static_cast<int>(t.corrections.size()), l.punch_errors + l.without_shift);
      int leave_total = 0;
      for (const auto& leave : t.leaves) leave_total += leave.days;
      EXPECT_EQ(leave_total, d.paid_leave + d.unpaid_leave);
    }
  }

  listingtest::WorkingFolder folder_;
};

TEST_F(TotalsDifferentialTest, EqualToTheListingsOverRandomCompanies) {
  for (unsigned seed : {11u, 2024u, 777u, 31u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Calling SetUp again empties the company tables, so each seed starts from a clean database.
    SetUp();
    // Six weeks: the sums pass 100 hours.
    const auto company = load(seed, Date::ymd(2019, 6, 20), 42, 6);
    // Makes three requests per seed. The first covers the whole company, the second is the same
    // with "2" in its third field, and the third covers the second employee alone, with three days
    // cut from the start of the period and five from its end.
    compare({"", 0, "", company.from, company.to, "jefe"});
    compare({"", 0, "2", company.from, company.to, "jefe"});
    const auto& [rut, code] = company.employees[1];
    compare({rut, code, "", company.from + 3, company.to - 5, "jefe"});
  }
}

// Over a year's end; an employee without any shift (every fifth of the company); a leave that
// began before the period counts only its days inside it.
TEST_F(TotalsDifferentialTest, EqualOverAYearEndWithoutShiftAndAnEarlierLeave) {
  const auto company = load(90, Date::ymd(2019, 12, 10), 45, 5);
  // The SIND leave runs from 20 November to 12 December, so it begins before the period, and it is
  // marked paid.
  run("insert into permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo) values ('SIND', 'Sindical', 1);"
      " insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values ('" +
      company.employees[0].first + "', '2019-11-20', '2019-12-12', 'SIND')");
  compare({"", 0, "", company.from, company.to, "jefe"});

  const auto all = totals({"", 0, "", company.from, company.to, "jefe"});
  ASSERT_EQ(all.size(), 5u);
  // The result of find_if is dereferenced unchecked, so the fifth employee must be among the
  // totals.
  const auto& unassigned = *std::find_if(all.begin(), all.end(), [&](const attendance::EmployeeTotals& t) {
    return t.employee.rut == company.employees[4].first;
  });
  const int entry_days = entries(unassigned.employee.rut, company.from, company.to, "EDCI");
  EXPECT_EQ(unassigned.days.scheduled, entry_days);
  int without_shift = 0;
  for (std::size_t i = 0; i < unassigned.corrections.size(); ++i) {
    if (unassigned.corrections[i].reason == "(Sin horario asignado)") ++without_shift;
    if (i > 0) {
      EXPECT_LT(unassigned.corrections[i - 1].day, unassigned.corrections[i].day);
    }
  }
  // Every day that is neither an entry day nor a holiday must be a correction for a missing shift.
  // With 45 days, 5 entry days and 3 holidays, that is 37.
  EXPECT_EQ(without_shift, 45 - entry_days - unassigned.days.holidays);

  const auto& first = *std::find_if(all.begin(), all.end(), [&](const attendance::EmployeeTotals& t) {
    return t.employee.rut == company.employees[0].first;
  });
  const auto union_leave = std::find_if(first.leaves.begin(), first.leaves.end(),
                                        [](const attendance::LeaveDays& l) { return l.description == "Sindical"; });
  ASSERT_NE(union_leave, first.leaves.end());
  EXPECT_LE(union_leave->days, 3);  // 10, 11 and 12 December, unless another leave comes first
  EXPECT_EQ(union_leave->kind.codes, "SIND");
  EXPECT_TRUE(union_leave->kind.paid);
}

}  // namespace
