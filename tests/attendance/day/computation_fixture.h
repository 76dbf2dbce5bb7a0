// A suite database with the rows one employee's days are judged on: shifts and their
// assignments, holidays, overtime entries, leaves and punches, written per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/day/schedule_lookup.h"
#include "db/sql.h"
#include "db/test_database.h"
#include "platform/base/date.h"
#include "shell/text_routines.h"

namespace computationtest {

inline const std::string kRut = "12345678";
inline const attendance::Employee kEmployee{kRut, 42};
// 5 July 2019 is a Friday.
inline const platform::Date kFriday = platform::Date::ymd(2019, 7, 5);

inline platform::Date july(int day) { return platform::Date::ymd(2019, 7, day); }

// The times of a day shift and of a night shift that ends the next morning.
inline const attendance::SlotTimes kDayTimes{"08:00", "13:00", "14:00", "18:00"};
inline const attendance::SlotTimes kNightTimes{"22:00", "02:00", "02:30", "06:00"};

// A stored punch: days after the judged day, time, type, read from the clock or by hand.
struct Punch {
  int day_offset;
  const char* time;
  char type = 'E';
  bool original = true;
};

inline const char* const kTables[] = {"turnos_definicion", "turnos_asignacion", "feriados_asignacion",
                 "extras_asignacion", "marcas_reloj",      "permisos_asignacion",
                 "permisos_definicion"};

// Every statement of a fixture must work; a failure names the statement.
inline void exec_on(db::Server& server, const db::Sql& statement) {
  db::ResultSet result = server.Query(statement);
  ASSERT_FALSE(result.NetErr()) << statement.pattern() << ": " << server.Error();
}

// Writes the rows through `server()` of the deriving fixture.
template <typename Base>
class Rows : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (!this->HasFatalFailure()) clear_rows();
  }

  // Also between the cases of one test.
  void clear_rows() {
    for (const char* table : kTables) exec(db::Sql("delete from ?", db::Ident(table)));
  }

  void exec(const db::Sql& statement) { exec_on(this->server(), statement); }

  // A shift that works on one weekday ("lun" ... "dom") at the given times.
  void shift_day(const std::string& code, const std::string& suffix, const attendance::SlotTimes& times,
                 bool lunch_punched = true, bool automatic = false) {
    exec(db::Sql("insert ignore into turnos_definicion (codi_turno) values (?)", code));
    auto column = [&](const char* name) { return db::Ident(name + suffix); };
    exec(db::Sql("update turnos_definicion set ? = true, ? = ?, ? = ?, ? = ?, ? = ?, ? = ?, ? = ? where codi_turno = ?",
                 column("l_labora_"), column("hora_ent_fab_"), times.entry, column("hora_sal_col_"), times.lunch_out,
                 column("hora_ent_col_"), times.lunch_return, column("hora_sal_fab_"), times.exit,
                 column("l_mar_col_"), lunch_punched, column("l_mar_aut_"), automatic, code));
  }

  void assign(const std::string& code, platform::Date from, platform::Date to, const std::string& rut = kRut) {
    exec(db::Sql("insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values (?, ?, ?, ?)",
                 rut, from, to, code));
  }

  // A shift working every day of the week at the same times, assigned around the judged days.
  void daily_shift(const attendance::SlotTimes& times, bool lunch_punched = true, bool automatic = false) {
    for (const char* suffix : {"lun", "mar", "mie", "jue", "vie", "sab", "dom"})
      shift_day("DIA", suffix, times, lunch_punched, automatic);
    assign("DIA", july(1), july(31));
  }

  void holiday(platform::Date day) {
    exec(db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, 'Feriado de prueba')", day));
  }

  void overtime_entry(const std::string& type, platform::Date day, const attendance::SlotTimes& times,
                      const std::string& later_exit, bool working_day, bool lunch_punched = true,
                      bool automatic = false) {
    exec(db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col, hora_ent_col,"
                 " hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 kRut, type, day, day, times.entry, times.lunch_out, times.lunch_return, times.exit, later_exit,
                 lunch_punched, automatic, working_day));
  }

  // Stored in the reverse order, so that only the ordering of the statement puts them right.
  void punches(platform::Date day, const std::vector<Punch>& list,
               const std::string& clock_code = shell::CODIRELOJ(kRut, 42)) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      exec(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values (?, ?, ?, ?, ?)",
                   clock_code, day + it->day_offset, it->time, std::string(1, it->type), it->original));
  }

  void leave(const std::string& code, const std::string& description, platform::Date from, platform::Date to) {
    exec(db::Sql("insert ignore into permisos_definicion (codi_permiso, desc_permiso) values (?, ?)", code,
                 description));
    exec(db::Sql("insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values (?, ?, ?, ?)",
                 kRut, from, to, code));
  }
};

using ComputationTest = Rows<dbtest::DatabaseTest>;

// Collects what a routine reports instead of showing it.
struct ReportedErrors {
  std::vector<std::string> texts;
  shell::ErrorReport report() {
    return [this](const std::string& text) { texts.push_back(text); };
  }
};

}  // namespace computationtest
