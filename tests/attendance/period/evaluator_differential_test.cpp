// The read-ahead evaluator against the statement-by-statement one, which is the literal reading
// of the rules: over companies drawn from several seeds, the listings of both must be the same
// bytes, individual and group; and a failing statement must give the listing the reference gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/listing/attendance_report.h"
#include "db/test_database.h"
#include "platform/os/files.h"
#include "attendance/listing/report_lines.h"
#include "attendance/listing/working_folder.h"
#include "random_company.h"
#include "shell/text_routines.h"

namespace {

using platform::Date;
using Factory = std::function<std::unique_ptr<attendance::DayEvaluator>(db::Server&, shell::ErrorReport)>;

struct Listing {
  std::string bytes;
  bool complete = false;
  std::vector<std::string> errors;
  std::uint64_t statements = 0;
};

class EvaluatorDifferentialTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    dbtest::DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* table : listingtest::kCompanyTables) run(std::string("delete from ") + table);
  }

  Listing list(const Factory& factory, const attendance::ListingRequest& request) {
    Listing listing;
    const shell::ErrorReport record = [&listing](const std::string& error) { listing.errors.push_back(error); };
    const auto evaluator = factory(server(), record);
    const std::string file = (folder_.path() / "listing.txt").string();
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file(file));
    const auto before = server().statements_sent();
    listing.complete = attendance::write_attendance_report(printer, request, *evaluator, server(), record);
    listing.statements = server().statements_sent() - before;
    EXPECT_TRUE(printer.close());
    listing.bytes = platform::read_file(file).value_or("");
    return listing;
  }

  // The listings of the request by the reference, the read-ahead and the group evaluators; they
  // must agree byte for byte, errors and outcome included.
  struct Compared {
    Listing read_ahead, group;
  };
  Compared compare(const attendance::ListingRequest& request) {
    const Listing reference = list(attendance::make_statement_day_evaluator, request);
    EXPECT_FALSE(reference.bytes.empty());
    Compared compared{list(attendance::make_read_ahead_day_evaluator, request),
                      list(attendance::make_group_day_evaluator, request)};
    for (const Listing* listing : {&compared.read_ahead, &compared.group}) {
      SCOPED_TRACE(listing == &compared.group ? "group" : "read ahead");
      EXPECT_EQ(listing->complete, reference.complete);
      EXPECT_EQ(listing->errors, reference.errors);
      EXPECT_TRUE(listing->bytes == reference.bytes) << first_difference(reference.bytes, listing->bytes);
    }
    return compared;
  }

  // The group listing's statements: the employees, the headings, and the reads of the period:
  // the assignments, leaves, overtime entries and holidays that reach into it, the frames, the
  // punches and the totals left to the server, however many employees and days.
  static constexpr std::uint64_t kGroupStatements = 9;

  static std::string first_difference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const std::size_t line = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
    return "first difference at byte " + std::to_string(at) + "\nexpected: " +
           expected.substr(line, expected.find('\n', at) - line) + "\nactual:   " +
           actual.substr(line, actual.find('\n', at) - line);
  }

  static attendance::ListingRequest individual(const std::pair<std::string, long long>& employee, Date from, Date to) {
    return {employee.first, employee.second, "", from, to, "jefe"};
  }

  listingtest::WorkingFolder folder_;
};

// Six weeks of each company: the sums pass 100 hours; the last two run over a year end.
TEST_F(EvaluatorDifferentialTest, SameBytesOverRandomCompanies) {
  for (const auto& [seed, from] : {std::pair{11u, Date::ymd(2019, 6, 20)}, {2024u, Date::ymd(2019, 6, 20)},
                                   {777u, Date::ymd(2019, 6, 20)}, {31u, Date::ymd(2019, 12, 9)},
                                   {4096u, Date::ymd(2019, 12, 9)}}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SetUp();
    const auto company = listingtest::random_company(seed, from, 42, 5);
    run(company.script);

    const Compared group = compare({"", 0, "", company.from, company.to, "jefe"});
    EXPECT_EQ(group.read_ahead.bytes.find("Error en base de datos"), std::string::npos);
    // The group, and for each employee the name and the company of the heading and at most
    // four statements for the period (the frames only while new ones turn up).
    EXPECT_LE(group.read_ahead.statements, 1 + 6 * company.employees.size());
    EXPECT_LE(group.group.statements, kGroupStatements);
  }
}

// The group listing asks the same few statements of 3 employees and of 30: they never grow with
// the employees (nor with the days: two weeks here, six above).
TEST_F(EvaluatorDifferentialTest, GroupStatementsDoNotGrowWithEmployees) {
  for (const int employees : {3, 30}) {
    SCOPED_TRACE(std::to_string(employees) + " employees");
    SetUp();
    const auto company = listingtest::random_company(99, Date::ymd(2019, 7, 1), 14, employees);
    run(company.script);
    EXPECT_EQ(compare({"", 0, "", company.from, company.to, "jefe"}).group.statements, kGroupStatements);
  }
}

// A whole leap year runs the sums past the largest time the server keeps (838:59:59) and both
// count on; one
// day is the shortest period; an employee with no shift, or with holidays and no punches.
TEST_F(EvaluatorDifferentialTest, SameBytesForOneDayAYearAndEmptyEmployees) {
  const auto company = listingtest::random_company(5, Date::ymd(2020, 1, 1), 366, 5);
  run(company.script);
  // The first employee punches automatically on weekdays all year.
  run("update turnos_asignacion set codi_turno = 'T0'; update turnos_definicion set l_mar_aut_lun = 1,"
      " l_mar_aut_mar = 1, l_mar_aut_mie = 1, l_mar_aut_jue = 1, l_mar_aut_vie = 1 where codi_turno = 'T0';"
      " insert into feriados_asignacion (fecha) values ('2020-02-29');");
  run("delete from marcas_reloj where rut = '" +
      shell::CODIRELOJ(company.employees[0].first, static_cast<double>(company.employees[0].second)) + "'");
  const Listing year = compare(individual(company.employees[0], company.from, company.to)).group;
  EXPECT_LE(year.statements, kGroupStatements);
  EXPECT_EQ(year.bytes.find("838:59:59"), std::string::npos);
  EXPECT_TRUE(std::regex_search(year.bytes, std::regex(" (8[4-9][0-9]|9[0-9][0-9]|[0-9]{4,}):[0-5][0-9]")))
      << "the sums did not pass the server's largest time";
  for (const Date day : {Date::ymd(2020, 2, 29), Date::ymd(2020, 3, 2)})
    compare({"", 0, "", day, day, "jefe"});
  // employee 4 has no assignment; nobody has punches or shifts in 2021 but New Year's Day.
  run("insert into feriados_asignacion (fecha) values ('2021-01-01')");
  compare(individual(company.employees[4], company.from, company.to));
  compare({"", 0, "", Date::ymd(2021, 1, 1), Date::ymd(2021, 1, 10), "jefe"});
}

// Where two assignments or two leaves cover a day, the one that starts last is the day's (of two
// leaves with the same start, the one granted last); punches of one minute come in one order,
// whatever order they were stored in. The rows go in against those orders.
TEST_F(EvaluatorDifferentialTest, NewestAssignmentAndLeaveAndOneOrderOfAMinutesPunches) {
  const std::string clock = "'" + shell::CODIRELOJ("12345678", 42) + "'";
  std::string script =
      "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion) values"
      " ('12345678', 'K', 42, 'ÑANDÚ PEÑA, JOSÉ', 1, 1);\n"
      "insert into turnos_definicion (codi_turno, desc_turno) values ('VIE', 'Antiguo'), ('NUE', 'Nuevo');\n"
      "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values"
      " ('12345678', '2019-07-03', '2019-07-05', 'NUE'), ('12345678', '2019-06-01', '2019-12-31', 'VIE');\n"
      "insert into permisos_definicion (codi_permiso, desc_permiso) values ('VACP', 'Vacaciones'),"
      " ('LMED', 'Licencia médica'), ('PERM', 'Permiso');\n"
      "insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values"
      " ('12345678', '2019-07-05', '2019-07-06', 'PERM'), ('12345678', '2019-07-03', '2019-07-07', 'VACP'),"
      " ('12345678', '2019-07-03', '2019-07-04', 'LMED');\n"
      "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values (" + clock + ", '2019-07-01', '08:00',"
      " 'S', 0), (" + clock + ", '2019-07-01', '08:00', 'E', 1), (" + clock + ", '2019-07-01', '18:00', 'S', 1), (" +
      clock + ", '2019-07-01', '18:00', 'E', 1);\n";
  using Times = std::array<std::string, 4>;
  for (const std::string day : {"lun", "mar", "mie", "jue", "vie", "sab"})
    for (const auto& [code, t] : {std::pair{"VIE", Times{"08:00", "13:00", "14:00", "18:00"}},
                                  std::pair{"NUE", Times{"07:15", "12:00", "12:45", "16:15"}}})
      script += "update turnos_definicion set l_labora_" + day + " = 1, l_mar_col_" + day + " = 0, hora_ent_fab_" +
                day + " = '" + t[0] + "', hora_sal_col_" + day + " = '" + t[1] + "', hora_ent_col_" + day + " = '" +
                t[2] + "', hora_sal_fab_" + day + " = '" + t[3] + "' where codi_turno = '" + code + "';\n";
  run(script);

  const Listing week = compare(individual({"12345678", 42}, Date::ymd(2019, 7, 1), Date::ymd(2019, 7, 7))).group;
  const auto lines = listingtest::pages_of(week.bytes).front();
  // The line with `text`, or an empty one.
  const auto line_of = [&lines](const std::string& text, int offset = 0) {
    for (std::size_t n = 0; n < lines.size(); ++n)
      if (lines[n].find(text) != std::string::npos && n + offset < lines.size()) return lines[n + offset];
    return std::string();
  };
  EXPECT_NE(line_of("Mié 03/07/2019", -1).find("Horario ==> <NUE > Entrada:07:15"), std::string::npos);
  EXPECT_NE(line_of("Sáb 06/07/2019", -1).find("Horario ==> <VIE > Entrada:08:00"), std::string::npos);
  for (const auto& [day, leave] : {std::pair{"Mié 03/07/2019", "Licencia médica"}, {"Jue 04/07/2019", "Licencia médica"},
                                   {"Vie 05/07/2019", "Permiso"}, {"Sáb 06/07/2019", "Permiso"},
                                   {"Dom 07/07/2019", "Vacaciones"}})
    EXPECT_NE(line_of(day).find(leave), std::string::npos) << day;
  // Entries before exits in a minute, whatever the order they came in.
  EXPECT_NE(line_of("E 08:00", 1).find("S 08:00"), std::string::npos);
  EXPECT_NE(line_of("E 18:00", 1).find("S 18:00"), std::string::npos);
}

// A database made before the punches got their numbered key (src/db/primary_keys.sql) is read
// ahead all the same: its listing takes the few statements of any other.
TEST_F(EvaluatorDifferentialTest, PunchesWithoutTheirNumberedKeyAreReadAhead) {
  const auto company = listingtest::random_company(21, Date::ymd(2019, 7, 1), 28, 4);
  run(company.script);
  run("alter table marcas_reloj drop column n_marca");
  const Compared group = compare({"", 0, "", company.from, company.to, "jefe"});
  run("alter table marcas_reloj add column if not exists n_marca int not null auto_increment invisible primary key");
  EXPECT_LE(group.read_ahead.statements, 1 + 6 * company.employees.size());
  EXPECT_LE(group.group.statements, kGroupStatements);
}

// Times typed without their leading zero or with a single minute digit: the windows of those
// days are not bounded to a few dates, so all of the employee's punches are tried for them.
TEST_F(EvaluatorDifferentialTest, SameBytesForTimesNotOfTwoDigits) {
  const auto company = listingtest::random_company(8, Date::ymd(2019, 7, 1), 21, 4);
  run(company.script);
  run("update turnos_definicion set hora_ent_fab_lun = '8:00', hora_sal_fab_mar = '18:0', hora_sal_col_mie = '1:00',"
      " hora_ent_fab_jue = '7:5'");
  const Compared group = compare({"", 0, "", company.from, company.to, "jefe"});
  EXPECT_NE(group.group.bytes.find("Entrada:8:00"), std::string::npos) << "no day with the odd times was listed";
  EXPECT_LE(group.read_ahead.statements, 1 + 6 * company.employees.size());
  EXPECT_LE(group.group.statements, kGroupStatements);
}

// Shifts assigned by their codes in other letters: the server's comparison finds the shift, and
// the group reads its definition by the code the shift itself holds.
TEST_F(EvaluatorDifferentialTest, ShiftsAssignedInOtherLetters) {
  const auto company = listingtest::random_company(17, Date::ymd(2019, 7, 1), 14, 6);
  run(company.script);
  run("update turnos_asignacion set codi_turno = lower(codi_turno)");
  const Compared group = compare({"", 0, "", company.from, company.to, "jefe"});
  EXPECT_NE(group.group.bytes.find("Horario ==> <T"), std::string::npos) << "no shift was listed";
  EXPECT_LE(group.group.statements, kGroupStatements);
}

// Dates with a zero day or month, which the server stores and compares in a way of its own: the
// group reads those days one by one, and its listing is the reference's all the same.
TEST_F(EvaluatorDifferentialTest, SameBytesWithDatesOfZeroDayOrMonth) {
  const auto company = listingtest::random_company(44, Date::ymd(2019, 7, 1), 14, 4);
  run(company.script);
  for (const char* change :
       {"update turnos_asignacion set fecha_inicio = '0000-00-00' where fecha_inicio = '2019-06-11'",
        "update permisos_asignacion set fecha_fin = '2019-08-00'",
        "insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso)"
        " select rut, '2019-12-00', '2019-12-31', 'PERM' from operario"}) {
    SCOPED_TRACE(change);
    run(change);
    const Compared group = compare({"", 0, "", company.from, company.to, "jefe"});
    EXPECT_LE(group.group.statements, kGroupStatements);
  }
}

// A table missing while the period is read: the listing is the one the rules give for it.
TEST_F(EvaluatorDifferentialTest, MissingTableGivesTheReferenceListing) {
  const auto company = listingtest::random_company(3, Date::ymd(2019, 7, 1), 10, 3);
  run(company.script);
  for (const char* table : {"extras_asignacion", "feriados_asignacion", "turnos_asignacion", "marcas_reloj",
                            "permisos_definicion"}) {
    SCOPED_TRACE(table);
    run(std::string("rename table ") + table + " to tabla_oculta");
    const Listing one = compare(individual(company.employees[0], company.from, company.to)).group;
    const Listing group = compare({"", 0, "", company.from, company.to, "jefe"}).group;
    run(std::string("rename table tabla_oculta to ") + table);
    EXPECT_FALSE(one.errors.empty());
    EXPECT_FALSE(group.errors.empty());
  }
}

}  // namespace
