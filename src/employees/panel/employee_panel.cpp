#include "employees/panel/employee_panel.h"

#include <functional>
#include <variant>

#include "shell/error_report.h"
#include "attendance/day/schedule_lookup.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

// The schedule line beside the browser's "Horario:" label.
constexpr int kScheduleRow = 22;
constexpr int kScheduleCol = 13;
constexpr int kScheduleWidth = 83;

// The three boxes under the panel's headings, one line per row read.
constexpr int kFirstLine = 25;
constexpr int kLastLine = 30;
struct PanelBox {
  int left;
  int right;
};
constexpr PanelBox kPunchBox{4, 19};
constexpr PanelBox kLeaveBox{23, 61};
constexpr PanelBox kOvertimeBox{64, 95};

constexpr platform::Attr kScheduleColor = "+gr/bg"_color;
constexpr platform::Attr kLineColor = "+bg/bg"_color;

Oem schedule_line(const attendance::ScheduleLookup& lookup) {
  const auto* schedule = std::get_if<attendance::DaySchedule>(&lookup);
  const std::string& text = schedule ? schedule->description : std::get<std::string>(lookup);
  return to_oem(text).substr(0, kScheduleWidth);
}

void show_schedule(const CurrentEmployee& employee) {
  auto& con = platform::console();
  con.clear(kScheduleRow, kScheduleCol, kScheduleRow, kScheduleCol + kScheduleWidth - 1);
  if (employee.empty()) return;
  con.say(kScheduleRow, kScheduleCol, schedule_line(attendance::HORARIO(employee.rut, platform::clock().today())),
          kScheduleColor);
}

using LineOf = std::function<Oem(const db::Row&)>;

// One line per row of the read, from the top of the box down. The panel is redrawn before every
// key the browser reads, so a read that fails leaves its box empty instead of raising a message
// each time; reading the error still clears the connection's failure flag.
void show_latest(const PanelBox& box, const db::Sql& statement, const LineOf& line_of) {
  auto result = shell::query_or_report(shell::session().OSERVER, {}, statement);
  if (!result) return;
  const int width = box.right - box.left + 1;
  for (int row = kFirstLine; row <= kLastLine && !result->Eof(); ++row, result->Skip())
    platform::console().say(row, box.left, line_of(result->GetRow()).fit(static_cast<std::size_t>(width)), kLineColor);
}

Oem text_of(const db::Row& row, const char* column) { return to_oem(row.FieldGet(column).as_text()); }
Oem date_of(const db::Row& row, const char* column) { return Oem::raw(DTOC2(row.FieldGet(column).as_date())); }

Oem punch_line(const db::Row& row) {
  return date_of(row, "fecha") + " "_oem + text_of(row, "tipo").fit(1) + " "_oem + text_of(row, "hora").fit(5);
}

Oem leave_line(const db::Row& row) {
  return date_of(row, "fecha_inicio") + " "_oem + date_of(row, "fecha_fin") + " "_oem +
         text_of(row, "desc_permiso").fit(21);
}

Oem overtime_line(const db::Row& row) { return date_of(row, "fecha") + " "_oem + text_of(row, "detalle").fit(23); }

void show_punches(const CurrentEmployee& employee) {
  const std::string clock_code = shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code));
  show_latest(kPunchBox,
              db::Sql("select * from marcas_reloj where rut = ? order by fecha desc, hora desc limit 6", clock_code),
              punch_line);
}

void show_leaves(const CurrentEmployee& employee) {
  // Leaves that start on the same day show the one entered last first.
  show_latest(kLeaveBox,
              db::Sql("select permisos_asignacion.*, permisos_definicion.desc_permiso from permisos_asignacion"
                      " left join permisos_definicion on permisos_definicion.codi_permiso = permisos_asignacion.codi_permiso"
                      " where permisos_asignacion.rut = ?"
                      " order by permisos_asignacion.fecha_inicio desc, permisos_asignacion.n_permiso desc limit 6",
                      employee.rut),
              leave_line);
}

void show_overtime(const CurrentEmployee& employee) {
  show_latest(kOvertimeBox,
              db::Sql("select * from extras_asignacion where rut = ? order by fecha desc limit 6", employee.rut),
              overtime_line);
}

}  // namespace

void VERDATOS(const CurrentEmployee& employee) {
  auto& con = platform::console();
  const platform::Cursor cursor = con.screen().cursor();

  show_schedule(employee);
  for (const PanelBox& box : {kPunchBox, kLeaveBox, kOvertimeBox}) con.clear(kFirstLine, box.left, kLastLine, box.right);
  // An empty list has no employee to show: the panel stays blank.
  if (!employee.empty()) {
    show_punches(employee);
    show_leaves(employee);
    show_overtime(employee);
  }

  con.screen().cursor() = cursor;
}

std::string DTOC2(const platform::Date& date) { return date.dmy_short(); }

}  // namespace employees
