#include "attendance/period/period_schedules.h"

#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "attendance/day/day_statements.h"
#include "attendance/day/schedule_lookup.h"
#include "attendance/period/value_rows.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

// The days of the period as a table of their own: number and date.
void add_day(db::Sql& statement, platform::Date day, long number) {
  open_value_row(statement, number == 0);
  statement.add("?, cast(? as date)", number, day);
}

// The employees as a table of their own: number and RUT.
void add_employee(db::Sql& statement, const std::string& rut, long number) {
  open_value_row(statement, number == 0);
  statement.add("?, ?", number, rut);
}

constexpr db::SqlText kDay = "dias.dia";
constexpr db::SqlText kRut = "empleados.rut";

// One row per employee and day: the day's overtime entry (unique per employee and day), its
// holiday (unique per day), the shift of the first shift assignment that covers it (its code as
// its definition gives it, and with `shift_columns` the whole definition), and the description
// of the first leave that covers it (none when no leave does). The rows and their order are those
// of the lookup's and the listing's own statements (day_statements.h).
void add_period(db::Sql& statement, const std::vector<std::string>& ruts, platform::Date from, long days,
                bool shift_columns) {
  statement.add(
      "select empleados.n_emp, dias.n_dia, (e.rut is not null) as hay_extra, e.*, (f.fecha is not null) as hay_feriado,"
      " (t.codi_turno is not null) as hay_turno, t.codi_turno as turno_del_dia, ");
  if (shift_columns) statement.add("t.*, ");
  statement.add("(select concat('+', coalesce(permisos_definicion.desc_permiso, ''))");
  add_day_leaves(statement, kRut, kDay);
  statement.add(" limit 1) as desc_permiso from (select null as n_dia, null as dia from dual where false");
  for (long n = 0; n < days; ++n) add_day(statement, from + static_cast<int>(n), n);
  statement.add(")) as dias cross join (select null as n_emp, null as rut from dual where false");
  for (std::size_t n = 0; n < ruts.size(); ++n) add_employee(statement, ruts[n], static_cast<long>(n));
  statement.add(
      ")) as empleados"
      " left join extras_asignacion e on e.rut = empleados.rut and e.fecha = dias.dia"
      " left join feriados_asignacion f on f.fecha = dias.dia"
      " left join turnos_definicion t on t.codi_turno = (select turnos_asignacion.codi_turno");
  add_shift_assignments(statement, kRut, kDay);
  statement.add(" limit 1) order by empleados.n_emp, dias.n_dia");
}

// A computed yes or no, whatever integer type the server gives it.
bool yes(const db::Value& value) {
  return value.kind() == db::Value::Kind::Logical ? value.as_bool() : value.as_number().integer() != 0;
}

// The slot dates are filled in later; only the entry's, the day itself, is known now.
platform::Date undated(const std::string&, const std::string&) { return {}; }

// The positions of the columns each day reads, found once for all the rows.
struct DayColumns {
  int employee, day, overtime, holiday, has_shift, shift, leave;
};

std::optional<DayColumns> day_columns(const db::ResultSet& result) {
  const auto position = [&result](std::string_view name) {
    const auto& columns = result.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].name == name) return static_cast<int>(i) + 1;
    return 0;
  };
  DayColumns at{position("n_emp"),       position("n_dia"),         position("hay_extra"),  position("hay_feriado"),
                position("hay_turno"),   position("turno_del_dia"), position("desc_permiso")};
  for (const int p : {at.employee, at.day, at.overtime, at.holiday, at.has_shift, at.shift, at.leave})
    if (p == 0) return std::nullopt;
  return at;
}

// The definitions of the shifts the days name, by the code the day rows give; the day schedule
// of a shift on each weekday is made once and dated for each day.
class ShiftDefinitions {
 public:
  // A day row that carries its shift's definition.
  void take(const std::string& code, const db::Row& row) {
    if (!rows_.contains(code)) rows_.emplace(code, row);
  }

  // The definitions of `codes` not taken from the day rows, in one statement.
  bool read(db::Server& server, const std::set<std::string>& codes) {
    db::Sql statement("select turnos_definicion.* from turnos_definicion where turnos_definicion.codi_turno in (");
    bool first = true;
    for (const std::string& code : codes) {
      if (rows_.contains(code)) continue;
      if (!first) statement.add(", ");
      statement.add("?", code);
      first = false;
    }
    if (first) return true;
    statement.add(")");
    auto result = shell::query_or_report(server, {}, statement);
    if (!result) return false;
    for (; !result->Eof(); result->Skip()) {
      db::Row row = result->GetRow();
      rows_.emplace(row.FieldGet("codi_turno").as_text(), std::move(row));
    }
    return true;
  }

  // Nothing when the code has no definition (changed since the day rows were read).
  std::optional<ScheduleLookup> on(const std::string& code, platform::Date day) {
    const auto row = rows_.find(code);
    if (row == rows_.end()) return std::nullopt;
    auto [made, added] = by_weekday_.try_emplace({code, day.dow()});
    if (added) made->second = shift_schedule(row->second, day, undated);
    ScheduleLookup lookup = made->second;
    if (auto* schedule = std::get_if<DaySchedule>(&lookup)) schedule->slots[kEntrySlot].date = day;
    return lookup;
  }

 private:
  std::map<std::string, db::Row> rows_;
  std::map<std::pair<std::string, int>, ScheduleLookup> by_weekday_;
};

// The leave's description comes behind a "+", so that no leave (NULL, which a row gives as a
// blank text of the column's width) stays apart from a leave of a blank description.
DayLeave leave_of(const db::Value& value) {
  DayLeave leave;
  const std::string marked = value.as_text();
  if (!marked.empty() && marked.front() == '+') leave.description = marked.substr(1);
  return leave;
}

}  // namespace

std::optional<std::vector<std::vector<PeriodDay>>> read_period_schedules(db::Server& server,
                                                                         const std::vector<std::string>& ruts,
                                                                         platform::Date from, platform::Date to,
                                                                         ShiftsRead shifts_read) {
  std::vector<std::vector<PeriodDay>> periods(ruts.size());
  if (ruts.empty() || from.empty() || to.empty() || to < from) return periods;
  db::Sql statement("");
  const long days = (to - from) + 1;
  add_period(statement, ruts, from, days, shifts_read == ShiftsRead::kWithEveryDay);
  auto result = shell::query_or_report(server, {}, statement);
  if (!result || result->LastRec() != days * static_cast<long>(ruts.size())) return std::nullopt;
  const auto at = day_columns(*result);
  if (!at) return std::nullopt;

  // The days of a shift wait for its definition, read after the day rows name the shifts.
  struct ShiftDay {
    std::size_t employee, day;
    std::string code;
  };
  std::vector<ShiftDay> shift_days;
  std::set<std::string> codes;
  ShiftDefinitions shifts;
  for (long n = 0; !result->Eof(); ++n, result->Skip()) {
    const db::Row row = result->GetRow();
    // Rows come in the order of the parts; a row out of place would pair a day with another's data.
    if (row.FieldGet(at->employee).as_number().integer() != n / days ||
        row.FieldGet(at->day).as_number().integer() != n % days)
      return std::nullopt;
    const platform::Date day = from + static_cast<int>(n % days);
    auto& period = periods[static_cast<std::size_t>(n / days)];
    if (period.empty()) period.reserve(static_cast<std::size_t>(days));
    ScheduleLookup schedule = std::string(kNoShiftText);
    if (yes(row.FieldGet(at->overtime))) {
      schedule = overtime_schedule(row, day, undated);
    } else if (yes(row.FieldGet(at->holiday))) {
      schedule = std::string(kHolidayText);
    } else if (yes(row.FieldGet(at->has_shift))) {
      std::string code = row.FieldGet(at->shift).as_text();
      if (shifts_read == ShiftsRead::kWithEveryDay) shifts.take(code, row);
      codes.insert(code);
      shift_days.push_back({static_cast<std::size_t>(n / days), period.size(), std::move(code)});
    }
    period.push_back({day, std::move(schedule), leave_of(row.FieldGet(at->leave))});
  }
  result->Destroy();

  if (!shifts.read(server, codes)) return std::nullopt;
  for (const ShiftDay& shift_day : shift_days) {
    PeriodDay& day = periods[shift_day.employee][shift_day.day];
    auto schedule = shifts.on(shift_day.code, day.day);
    if (!schedule) return std::nullopt;
    day.schedule = std::move(*schedule);
  }
  return periods;
}

}  // namespace attendance
