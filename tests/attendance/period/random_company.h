// A made-up company drawn from a seed, for comparing the two ways of evaluating days: shifts of
// every kind (day, night, automatic, unpunched and zero-length lunch, a week of mixed times),
// assignments that change, leave gaps and overlap, holidays, overtime entries of the four kinds,
// leaves that overlap and share a start, and punches with forgotten, doubled (entry and exit in
// one minute) and manual ones and ones exactly on the edges of a window.
#pragma once

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/base/date.h"

namespace listingtest {

// The tables a random company fills, to be emptied before another is loaded.
inline constexpr std::array<const char*, 10> kCompanyTables = {
    "operario",           "tablas",       "usuarios",    "turnos_definicion",   "turnos_asignacion",
    "feriados_asignacion", "extras_asignacion", "marcas_reloj", "permisos_asignacion", "permisos_definicion"};

struct RandomCompany {
  platform::Date from, to;  // the period the listings cover
  std::vector<std::pair<std::string, long long>> employees;  // RUT and employee code
  std::string script;                                      // the rows, as statements
};

namespace randomcompany {

struct Times {
  const char* entry;
  const char* lunch_out;
  const char* lunch_back;
  const char* exit;
};

// Day, office, night, zero-length lunch, an entry at noon with the exit after midnight on the
// same date, and a late night.
inline const std::array<Times, 6> kTimes = {{{"08:00", "13:00", "14:00", "18:00"},
                                            {"09:00", "13:30", "14:30", "18:30"},
                                            {"22:00", "02:00", "02:30", "06:00"},
                                            {"14:00", "14:00", "14:00", "23:00"},
                                            {"12:00", "16:00", "17:00", "01:00"},
                                            {"23:30", "03:00", "03:45", "07:30"}}};
inline const std::array<const char*, 7> kSuffixes = {"dom", "lun", "mar", "mie", "jue", "vie", "sab"};

inline std::string quoted(const std::string& text) { return "'" + text + "'"; }
inline std::string quoted(platform::Date day) { return quoted(day.iso()); }

inline std::string plus_minutes(const std::string& hhmm, int minutes) {
  int total = std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2)) + minutes;
  total = ((total % 1440) + 1440) % 1440;
  char text[6];
  std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
  return text;
}

class Builder {
 public:
  explicit Builder(unsigned seed) : random_(seed) {}

  RandomCompany build(platform::Date from, int days, int employees) {
    company_.from = from;
    company_.to = from + (days - 1);
    shifts();
    calendar();
    for (int e = 0; e < employees; ++e) employee(e);
    company_.script += "insert into usuarios (usuario, l_activo, acc_seccion_horalis) values ('jefe', 1, '1,2');\n";
    return company_;
  }

 private:
  int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  bool chance(int percent) { return pick(100) < percent; }

  // Each kind of times as a shift working Monday to Saturday, automatic on a few weekdays for
  // the third code; and a week of mixed times.
  void shifts() {
    std::string& s = company_.script;
    for (std::size_t k = 0; k < kTimes.size() + 1; ++k) {
      const std::string code = k < kTimes.size() ? "T" + std::to_string(k) : "MIX";
      s += "insert into turnos_definicion (codi_turno, desc_turno) values (" + quoted(code) + ", 'Turno');\n";
      for (int d = 1; d < 7 + (k == kTimes.size() ? 1 : 0); ++d) {
        const Times& t = k < kTimes.size() ? kTimes[k] : kTimes[static_cast<std::size_t>(pick(6))];
        const std::string x = kSuffixes[static_cast<std::size_t>(d % 7)];
        s += "update turnos_definicion set l_labora_" + x + " = 1, hora_ent_fab_" + x + " = " + quoted(t.entry) +
             ", hora_sal_col_" + x + " = " + quoted(t.lunch_out) + ", hora_ent_col_" + x + " = " +
             quoted(t.lunch_back) + ", hora_sal_fab_" + x + " = " + quoted(t.exit) + ", l_mar_col_" + x + " = " +
             (k == 1 || k == 3 || pick(4) == 0 ? "0" : "1") + ", l_mar_aut_" + x + " = " +
             (k == 2 && d % 3 == 0 ? "1" : "0") + " where codi_turno = " + quoted(code) + ";\n";
      }
    }
  }

  void calendar() {
    std::string& s = company_.script;
    for (int h = 0; h < 3; ++h)
      s += "insert ignore into feriados_asignacion (fecha, descripcion) values (" +
           quoted(company_.from + pick(company_.to - company_.from + 1)) + ", 'Feriado');\n";
    s += "insert into permisos_definicion (codi_permiso, desc_permiso) values ('VACP', 'Vacaciones'),"
         " ('LMED', 'Licencia médica'), ('PERM', 'Permiso con goce de sueldo por trámite');\n";
    s += "insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values (4, 1, 'Grupo', 'Compañía"
         " Brelvo Ltda.');\n";
  }

  void employee(int e) {
    static const std::array<long long, 6> kCodes = {7, 42, 1234, 56789, 123456, 999};
    const std::string rut = std::to_string(10000000 + e * 1234567 + pick(1000));
    const long long code = kCodes[static_cast<std::size_t>(e) % kCodes.size()] + e;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%s%06lld", rut.substr(6).c_str(), code);
    company_.employees.push_back({rut, code});
    company_.script += "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion) values (" +
                       quoted(rut) + ", 'K', " + std::to_string(code) + ", 'EMPLEADO " + std::to_string(e) +
                       " ÑANDÚ', 1, " + std::to_string(1 + e % 2) + ");\n";
    if (e % 5 != 4) assignments(rut);
    overtime(rut);
    leaves(rut);
    punches(clock, e);
  }

  // Two or three assignments in a row with a gap of a few days between two of them, and now and
  // then one more inside the period over them.
  void assignments(const std::string& rut) {
    if (chance(60)) {
      const platform::Date start = company_.from + pick(company_.to - company_.from + 1);
      company_.script += "insert ignore into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values (" +
                         quoted(rut) + ", " + quoted(start) + ", " + quoted(start + pick(12)) + ", 'MIX');\n";
    }
    platform::Date start = company_.from - 20;
    const int parts = 2 + pick(2);
    for (int a = 0; a < parts; ++a) {
      const platform::Date end = a + 1 == parts ? company_.to + 20 : start + (8 + pick(15));
      const std::string code = chance(25) ? "MIX" : "T" + std::to_string(pick(static_cast<int>(kTimes.size())));
      company_.script += "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values (" +
                         quoted(rut) + ", " + quoted(start) + ", " + quoted(end) + ", " + quoted(code) + ");\n";
      start = end + (a == 0 ? 1 + pick(4) : 1);
    }
  }

  void overtime(const std::string& rut) {
    static const std::array<const char*, 4> kKinds = {"E", "D", "C", "I"};
    for (int k = 0; k < 5; ++k) {
      const platform::Date day = company_.from + pick(company_.to - company_.from + 1);
      const Times& t = kTimes[static_cast<std::size_t>(pick(static_cast<int>(kTimes.size())))];
      const std::string kind = kKinds[static_cast<std::size_t>(pick(4))];
      company_.script +=
          "insert ignore into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col,"
          " hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable) values (" +
          quoted(rut) + ", " + quoted(kind) + ", " + quoted(day) + ", " + quoted(day) + ", " + quoted(t.entry) + ", " +
          quoted(t.lunch_out) + ", " + quoted(t.lunch_back) + ", " + quoted(t.exit) + ", " +
          quoted(plus_minutes(t.exit, 120)) + ", " + (chance(70) ? "1" : "0") + ", " + (chance(15) ? "1" : "0") +
          ", " + (kind == "E" && chance(50) ? "0" : "1") + ");\n";
    }
  }

  void leaves(const std::string& rut) {
    static const std::array<const char*, 3> kLeaves = {"VACP", "LMED", "PERM"};
    for (int k = pick(3); k > 0; --k) {
      const platform::Date start = company_.from + pick(company_.to - company_.from + 1);
      // A second leave from the same day, now and then.
      for (int same_start = chance(40) ? 2 : 1; same_start > 0; --same_start)
        company_.script += "insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values (" +
                           quoted(rut) + ", " + quoted(start) + ", " + quoted(start + pick(6)) + ", " +
                           quoted(kLeaves[static_cast<std::size_t>(pick(3))]) + ");\n";
    }
  }

  // Four punches a day around the times of a shift drawn for the employee, from the day before
  // the period to the day after it.
  void punches(const std::string& clock, int e) {
    const Times& t = kTimes[static_cast<std::size_t>(e) % kTimes.size()];
    std::vector<std::string> rows;
    auto punch = [&](platform::Date day, const std::string& time, char type, bool original) {
      rows.push_back("(" + quoted(clock) + ", " + quoted(day) + ", " + quoted(time) + ", '" + type + "', " +
                     (original ? "1" : "0") + ")");
    };
    for (platform::Date day = company_.from - 1; day <= company_.to + 1; day = day + 1) {
      if (chance(12)) continue;  // absent
      const bool night = std::string(t.exit) < t.entry;
      const std::array<std::pair<platform::Date, std::string>, 4> four = {{
          {day, plus_minutes(t.entry, pick(41) - 20)},
          {night && std::string(t.lunch_out) < t.entry ? day + 1 : day, plus_minutes(t.lunch_out, pick(11) - 5)},
          {night && std::string(t.lunch_back) < t.entry ? day + 1 : day, plus_minutes(t.lunch_back, pick(11) - 5)},
          {night ? day + 1 : day, plus_minutes(t.exit, pick(181) - 40)},
      }};
      const int forgotten = chance(10) ? pick(4) : -1;
      for (int i = 0; i < 4; ++i) {
        if (i == forgotten) continue;
        punch(four[i].first, four[i].second, i % 2 == 0 ? 'E' : 'S', !chance(8));
        if (chance(5)) punch(four[i].first, four[i].second, chance(50) ? 'E' : 'S', chance(50));  // doubled
      }
      // On the edges of a day shift's window (05:00 and 02:00 the next day), and just outside.
      if (chance(6)) punch(day, chance(50) ? "05:00" : "04:59", 'E', true);
      if (chance(6)) punch(day + 1, chance(50) ? "02:00" : "02:01", 'S', true);
    }
    std::string& s = company_.script;
    for (std::size_t i = 0; i < rows.size(); i += 200) {
      s += "insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values ";
      for (std::size_t j = i; j < std::min(rows.size(), i + 200); ++j) s += (j == i ? "" : ", ") + rows[j];
      s += ";\n";
    }
  }

  std::mt19937 random_;
  RandomCompany company_;
};

}  // namespace randomcompany

// The company of `seed` over `days` days from `from`, with `employees` employees.
inline RandomCompany random_company(unsigned seed, platform::Date from, int days, int employees) {
  return randomcompany::Builder(seed).build(from, days, employees);
}

}  // namespace listingtest
