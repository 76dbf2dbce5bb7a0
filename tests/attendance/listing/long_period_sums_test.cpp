// The period sums of a listing longer than the server's largest time (838:59:59): a year and a
// month of a full-time employee, the sums worked out here from the times the rows were made of.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "attendance/listing/attendance_report.h"
#include "attendance/period/read_ahead_day_evaluator.h"
#include "db/test_database.h"
#include "platform/os/files.h"
#include "report_lines.h"
#include "shell/text_routines.h"
#include "working_folder.h"

namespace {

using platform::Date;
using Factory = std::unique_ptr<attendance::DayEvaluator> (*)(db::Server&, shell::ErrorReport);

const std::string kRut = "12345678";
constexpr long long kCode = 42;
const Date kFrom = Date::ymd(2025, 12, 1);
constexpr int kDays = 400;

// Minutes as "HH:MM", hours not wrapped.
std::string hours_and_minutes(long long minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Monday to Friday 08:00-13:00, 14:00-18:00 punched automatically: nine hours present and
// worked. Saturday 08:00-11:00, 11:30-13:00, punched: on the k-th Saturday the arrival is k % 30
// minutes late and the departure k % 4 * 25 minutes after the exit, which is overtime from one
// hour on.
class LongPeriodSumsTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    dbtest::DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* table : {"operario", "tablas", "turnos_definicion", "turnos_asignacion", "feriados_asignacion",
                              "extras_asignacion", "marcas_reloj", "permisos_asignacion", "permisos_definicion"})
      run(std::string("delete from ") + table);
    std::string script =
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion) values (" +
        quoted(kRut) + ", 'K', 42, 'PEÑA ÁLVAREZ, INÉS', 1, 1);\n"
        "insert into turnos_definicion (codi_turno, desc_turno) values ('T', 'Turno');\n"
        "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values (" +
        quoted(kRut) + ", '2025-01-01', '2027-12-31', 'T');\n";
    for (const char* day : {"lun", "mar", "mie", "jue", "vie"})
      script += std::string("update turnos_definicion set l_labora_") + day + " = 1, l_mar_aut_" + day +
                " = 1, l_mar_col_" + day + " = 1, hora_ent_fab_" + day + " = '08:00', hora_sal_col_" + day +
                " = '13:00', hora_ent_col_" + day + " = '14:00', hora_sal_fab_" + day + " = '18:00';\n";
    script +=
        "update turnos_definicion set l_labora_sab = 1, l_mar_aut_sab = 0, l_mar_col_sab = 1, hora_ent_fab_sab ="
        " '08:00', hora_sal_col_sab = '11:00', hora_ent_col_sab = '11:30', hora_sal_fab_sab = '13:00';\n";
    run(script + saturdays());
  }

  // The Saturdays' punches, and the sums of the period added up as they are made.
  std::string saturdays() {
    const std::string clock = shell::CODIRELOJ(kRut, static_cast<double>(kCode));
    std::string rows;
    int k = 0;
    for (Date day = kFrom; day <= kFrom + (kDays - 1); day = day + 1) {
      if (day.dow() >= 2 && day.dow() <= 6) {
        minutes_ = {minutes_[0] + 540, minutes_[1] + 540, minutes_[2], minutes_[3]};
      } else if (day.dow() == 7) {
        const int late = k % 30, stay = k % 4 * 25;
        ++k;
        minutes_[0] += (180 - late) + (90 + stay);
        minutes_[1] += (180 - late) + 90;
        minutes_[2] += late;
        minutes_[3] += stay >= 60 ? stay : 0;
        for (const auto& [time, type] : {std::pair{hours_and_minutes(480 + late), 'E'}, {"11:00", 'S'},
                                         {"11:30", 'E'}, {hours_and_minutes(780 + stay), 'S'}})
          rows += std::string(rows.empty() ? "" : ", ") + "(" + quoted(clock) + ", " + quoted(day.iso()) + ", " +
                  quoted(time) + ", '" + type + "', 1)";
      }
    }
    return "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values " + rows + ";\n";
  }

  // The line of the sums in the listing of the period.
  std::string sums_line(Factory factory) {
    std::vector<std::string> errors;
    const shell::ErrorReport record = [&errors](const std::string& error) { errors.push_back(error); };
    const auto evaluator = factory(server(), record);
    const std::string file = (folder_.path() / "listing.txt").string();
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file(file));
    EXPECT_TRUE(attendance::write_attendance_report(printer, {kRut, kCode, "", kFrom, kFrom + (kDays - 1), "jefe"},
                                                    *evaluator, server(), record));
    EXPECT_TRUE(printer.close());
    EXPECT_TRUE(errors.empty());
    const auto pages = listingtest::pages_of(platform::read_file(file).value_or(""));
    const auto& last = pages.back();
    for (std::size_t n = 0; n + 1 < last.size(); ++n)
      if (last[n] == listingtest::rule(26, 36)) return last[n + 1];
    return "no footer";
  }

  // A sum of five characters gets a blank in front; longer ones start at the column.
  std::string expected_line() const {
    std::string line;
    for (std::size_t i = 0; i < minutes_.size(); ++i) {
      const std::string sum = hours_and_minutes(minutes_[i]);
      line.resize(29 + 9 * i + (sum.size() == 5 ? 1 : 0), ' ');
      line += sum;
    }
    return line;
  }

  std::array<long long, 4> minutes_ = {0, 0, 0, 0};  // presence, work, lateness, overtime
  listingtest::WorkingFolder folder_;
};

TEST_F(LongPeriodSumsTest, SumsPastTheServersLargestTimeAreTheTrueSums) {
  ASSERT_GT(minutes_[0], 838 * 60) << "the period does not pass the server's largest time";
  EXPECT_EQ(sums_line(attendance::make_statement_day_evaluator), expected_line());
  EXPECT_EQ(sums_line(attendance::make_listing_day_evaluator), expected_line());
}

}  // namespace
