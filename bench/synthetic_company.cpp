/*
 * Generates a SQL script for a made-up company and runs it on the server's selected database
 * through a temporary file. The script goes in a fixed order: shift definitions, the group,
 * sections, employees with their shift assignments, holidays, leaves, overtime days and the bench
 * user, and last the clock punches in batched inserts. Every row is derived only from the employee
 * number, the day index and CompanySize, so equal sizes give equal scripts.
 */
#include "synthetic_company.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <vector>

#include "db/script.h"
#include "platform/os/files.h"

namespace bench {
namespace {

// Employees are spread over sections 1 to 5 as e % kSections + 1, and the bench user's section
// list '1,2,3,4,5' names the same five, so it sees every employee.
constexpr int kSections = 5;
// One column suffix per weekday in shift_rows: indices 0 to 4 are always worked, index 5 only by
// shifts with saturday set, index 6 never.
const std::array<const char*, 7> kSuffixes = {"lun", "mar", "mie", "jue", "vie", "sab", "dom"};

struct ShiftTimes {
  const char* code;
  const char* entry;
  const char* lunch_out;
  const char* lunch_back;
  const char* exit;
  bool lunch_punched;
  bool saturday;
};

// Day shift with punched lunch, day shift with scheduled lunch, and a night shift.
const std::array<ShiftTimes, 3> kShifts = {{{"DIA", "08:00", "13:00", "14:00", "18:00", true, false},
                                            {"ADM", "09:00", "13:30", "14:30", "18:30", false, false},
                                            {"NOC", "22:00", "02:00", "02:30", "06:00", true, true}}};

std::string literal(const std::string& text) { return "'" + text + "'"; }

std::string shift_rows() {
  std::ostringstream sql;
  for (const auto& shift : kShifts) {
    sql << "insert into turnos_definicion set codi_turno = " << literal(shift.code) << ", desc_turno = "
        << literal(std::string("Turno ") + shift.code);
    for (std::size_t d = 0; d < kSuffixes.size(); ++d) {
      const bool works = d < 5 || (d == 5 && shift.saturday);
      const std::string s = kSuffixes[d];
      sql << ", l_labora_" << s << " = " << works << ", hora_ent_fab_" << s << " = " << literal(shift.entry)
          << ", hora_sal_col_" << s << " = " << literal(shift.lunch_out) << ", hora_ent_col_" << s << " = "
          << literal(shift.lunch_back) << ", hora_sal_fab_" << s << " = " << literal(shift.exit) << ", l_mar_col_" << s
          << " = " << shift.lunch_punched;
    }
    sql << ";\n";
  }
  return sql.str();
}

// Distinct employees get distinct numbers because the multiplier is constant: employee 1 gives
// 10007919, employee 50 gives 10395950.
std::string rut_of(int employee) { return std::to_string(10000000 + employee * 7919); }

// The clock code: the RUT's last two characters and the employee code in six digits.
std::string clock_code_of(int employee) {
  const std::string rut = rut_of(employee);
  std::string code = std::to_string(employee);
  // Employee 1 has RUT 10007919, so the code is "19" + "000001" = "19000001"; the padding assumes
  // the employee number has at most six digits, which keeps every code at eight characters.
  return rut.substr(rut.size() - 2) + std::string(6 - code.size(), '0') + code;
}

std::string add_minutes(const std::string& hhmm, int minutes) {
  int total = std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2)) + minutes;
  // Wraps negative and past-midnight totals into 0..1439: "00:05" minus 11 gives -6, and (-6 %
  // 1440 + 1440) % 1440 = 1434, printed as "23:54".
  total = ((total % 1440) + 1440) % 1440;
  char text[6];
  std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
  return text;
}

// One employee's punches over the period, as rows of a multi-row insert.
void punch_rows(int employee, const CompanySize& size, std::vector<std::string>& rows) {
  // Uses the same employee % 3 index as the assignment in employee_rows, so punches follow the
  // assigned shift: employee 1 gets ADM, 2 NOC, 3 DIA.
  const ShiftTimes& shift = kShifts[static_cast<std::size_t>(employee % 3)];
  for (int d = 0; d < size.days; ++d) {
    const platform::Date day = size.first_day + d;
    const int dow = day.dow();  // 1 Sunday .. 7 Saturday
    if (dow == 1 || (dow == 7 && !shift.saturday)) continue;
    if ((employee + d) % 17 == 0) continue;  // an absence
    // Both terms are non-negative, so the remainder is 0..22 and the offset -11..11 minutes;
    // employee 1 on day 0 gets 31 % 23 - 11 = -3.
    const int jitter = (employee * 31 + d * 7) % 23 - 11;
    // Only the shift entering at 22:00 starts with '2'; its lunch and exit punches fall after
    // midnight and are dated the next day.
    const bool night = shift.entry[0] == '2';
    std::vector<std::pair<platform::Date, std::string>> punches = {{day, add_minutes(shift.entry, jitter)}};
    if (shift.lunch_punched) {
      punches.push_back({night ? day + 1 : day, add_minutes(shift.lunch_out, jitter / 3)});
      punches.push_back({night ? day + 1 : day, add_minutes(shift.lunch_back, jitter / 4)});
    }
    // When employee + d is a multiple of 9 the exit is 75 minutes late; otherwise it moves
    // opposite to the entry, so an early arrival leaves late by the same amount.
    punches.push_back({night ? day + 1 : day, add_minutes(shift.exit, (employee + d) % 9 == 0 ? 75 : -jitter)});
    if ((employee + d) % 29 == 0) punches.pop_back();  // a forgotten exit
    for (std::size_t i = 0; i < punches.size(); ++i) {
      // When employee + d is a multiple of 13, the entry alone carries l_original 0; the first
      // punch is typed E and each later one S.
      const bool manual = (employee + d) % 13 == 0 && i == 0;
      rows.push_back("(" + literal(clock_code_of(employee)) + ", " + literal(punches[i].first.compact()) + ", " +
                     literal(punches[i].second) + ", " + literal(i == 0 ? "E" : "S") + ", " + (manual ? "0" : "1") + ")");
    }
  }
}

std::string employee_rows(const CompanySize& size) {
  std::ostringstream sql;
  sql << "insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values (4, 1, 'Grupo', "
         "'Empresa de Prueba S.A.');\n";
  for (int s = 1; s <= kSections; ++s)
    sql << "insert into tablas (tipo_tabla, codigo_tab, nombre_tab) values (7, " << s << ", 'Seccion " << s << "');\n";
  for (int e = 1; e <= size.employees; ++e) {
    sql << "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion) values ("
        << literal(rut_of(e)) << ", '1', " << e << ", 'Empleado " << e << "', 1, " << (e % kSections + 1) << ");\n";
    sql << "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values (" << literal(rut_of(e))
        << ", '20000101', '20991231', " << literal(kShifts[static_cast<std::size_t>(e % 3)].code) << ");\n";
  }
  return sql.str();
}

// Holidays, leaves and overtime days spread over the period.
std::string calendar_rows(const CompanySize& size) {
  std::ostringstream sql;
  sql << "insert into permisos_definicion (codi_permiso, desc_permiso) values ('VACP', 'Vacaciones'), "
         "('MED', 'Licencia médica');\n";
  for (int d = 10; d < size.days; d += 20)
    sql << "insert into feriados_asignacion (fecha, descripcion) values (" << literal((size.first_day + d).compact())
        << ", 'Feriado');\n";
  for (int e = 1; e <= size.employees; e += 6) {
    // std::max keeps the modulo off zero when days is 0; with 31 days employee 7 starts its leave
    // on day 7, ending two days later.
    const platform::Date start = size.first_day + (e % std::max(1, size.days));
    sql << "insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values (" << literal(rut_of(e))
        << ", " << literal(start.compact()) << ", " << literal((start + 2).compact()) << ", "
        << literal(e % 2 ? "VACP" : "MED") << ");\n";
  }
  for (int e = 2; e <= size.employees; e += 7) {
    const platform::Date day = size.first_day + ((e * 3) % std::max(1, size.days));
    sql << "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col, "
           "hora_ent_col, hora_sal_fab, hora_sal_ext, l_laborable) values ("
        << literal(rut_of(e)) << ", 'E', " << literal(day.compact()) << ", " << literal(day.compact())
        << ", '08:00', '13:00', '14:00', '18:00', '20:00', 1);\n";
  }
  sql << "insert into usuarios (usuario, l_activo, acc_sistema_horalis3, acc_seccion_horalis) values ("
      << literal(kBenchUser) << ", 1, 1, '1,2,3,4,5');\n";
  return sql.str();
}

std::string punch_inserts(const CompanySize& size) {
  std::vector<std::string> rows;
  for (int e = 1; e <= size.employees; ++e) punch_rows(e, size, rows);
  std::ostringstream sql;
  constexpr std::size_t kRowsPerInsert = 500;
  // Rows go out 500 per statement: 1,200 rows make three inserts of 500, 500 and 200, and no rows
  // make no insert at all.
  for (std::size_t i = 0; i < rows.size(); i += kRowsPerInsert) {
    sql << "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values ";
    for (std::size_t j = i; j < std::min(rows.size(), i + kRowsPerInsert); ++j) sql << (j == i ? "" : ", ") << rows[j];
    sql << ";\n";
  }
  return sql.str();
}

}  // namespace

std::optional<std::string> build_synthetic_company(db::Server& server, const CompanySize& size) {
  // The script is made here from numbers and fixed texts only, in UTF-8 like the sources, and
  // reaches the server as every script does: from a file.
  const std::string script = shift_rows() + employee_rows(size) + calendar_rows(size) + punch_inserts(size);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("horalis_bench_" + std::to_string(::getpid()) + ".sql");
  const std::string path = platform::program_path(file.string());
  if (auto written = platform::write_file(path, script); !written) return written.error();
  // The script runs from the std::filesystem path, while writing and erasing use the
  // platform::program_path form of the same name; the file is erased whether or not a statement
  // failed, and a failed erase is ignored.
  const auto error = db::run_script_file(server, file);
  (void)platform::erase_file(path);
  if (error) return error->message + " in: " + error->text.substr(0, 200);
  return std::nullopt;
}

}  // namespace bench
