/*
 * Lays out the overtime authorisation page. CopyWriter is a PageWriter placed at a starting row,
 * and it puts each line of one copy at fixed rows and columns. print_overtime_copies writes the
 * first copy at row 0 and the second at kSecondCopyRow. schedule_layout builds a heading and a
 * times string whose spacing puts each time under its heading word.
 */
#include "leaves/overtime/overtime_printout_page.h"

#include "leaves/authorisation_page.h"

namespace leaves {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

namespace {

constexpr int kHeadingColumn = 17;
constexpr int kTimesColumn = 19;
constexpr int kSignatureRow = 25;
constexpr int kApproverSignatureColumn = 60;
// Ten rows below the first copy's last row (r + 26).
constexpr int kSecondCopyRow = 36;
constexpr int kTimeWidth = 5;

// A lunch time the day does not have (equal to the time before it) prints as blanks.
std::string unless_same(const std::string& time, const std::string& before) {
  // Keeps the columns in place: with entry "08:00" and lunch_out "08:00", the lunch-out slot
  // prints five blanks.
  return time == before ? std::string(kTimeWidth, ' ') : time;
}

// The schedule's heading and its times, each time ending under the end of its heading word.
struct ScheduleLayout {
  Oem heading;
  std::string times;
};

// The times start two columns right of the heading, and each gap is sized so a five-character time
// ends under its word. Without lunch: "Entrada  Salida" over "08:00   17:00". Entrada's last
// letter is at heading offset 6, and 08:00 ends at times offset 4, which is the same column. A
// working day appends "  Salida H.Extras", and later_exit is placed 12 blanks after the exit so it
// ends under "Extras".
ScheduleLayout schedule_layout(const OvertimeRow& row, bool lunch_layout) {
  ScheduleLayout layout;
  if (lunch_layout) {
    layout.heading = "Entrada  Sal.Colación  Ent.Colación   Salida"_oem;
    layout.times = row.entry + std::string(9, ' ') + unless_same(row.lunch_out, row.entry) + std::string(9, ' ') +
                   unless_same(row.lunch_in, row.lunch_out) + std::string(4, ' ') + row.exit;
  } else {
    layout.heading = "Entrada  Salida"_oem;
    layout.times = row.entry + std::string(3, ' ') + row.exit;
  }
  if (row.working_day) {
    layout.heading += "  Salida H.Extras"_oem;
    layout.times += std::string(12, ' ') + row.later_exit;
  }
  return layout;
}

class CopyWriter : public platform::PageWriter {
 public:
  using PageWriter::PageWriter;

  // Rows are relative to the writer's starting row. The copy uses rows 0 to 26.
  void write(const OvertimePrintout& p, bool second_copy) {
    const OvertimeRow& row = p.row;
    const std::string date = p.date.dmy();
    write_authorisation_heading(*this, {"Autorización de horas extras"_oem, p.today, p.company, row.rut, p.employee_name});
    put(5, 0, to_oem("Fecha asignada : " + date));
    put(6, 0, "Tipo horario   : "_oem + (row.working_day ? "Horas extras (extensión a su horario)"_oem
                                                         : "Día extra (No laborable según horario)"_oem));
    // The first copy shows lunch times only when lunch is punched. The second copy always shows
    // them and is labelled as the normal schedule.
    const ScheduleLayout layout = schedule_layout(row, second_copy || row.lunch_punched);
    put(7, 0, second_copy ? "Horario normal : "_oem : "Horario        : "_oem);
    put(7, kHeadingColumn, layout.heading);
    put(8, kTimesColumn, to_oem(layout.times));
    put(9, 0, page_rule(kAuthorisationRuleWidth));
    put(10, 0, "Justificación  : "_oem + p.detail);
    put(12, 0, "Se autoriza al empleado señalado en el presente formulario para realizar horas extras, debiendo"_oem);
    // The latest leaving time is the later exit on a working day, and the exit otherwise.
    put(13, 0, "retirarse a más tardar a las "_oem + to_oem(row.working_day ? row.later_exit : row.exit) + " del día "_oem +
                   to_oem(date));
    put(14, 0, "Esta autorización se extiende únicamente para realizar las tareas señaladas, debiendo el empleado"_oem);
    put(15, 0, "marcar el libro de asistencia y retirarse de la empresa tan pronto termine dichas tareas. "_oem);
    write_signature_rules(*this, kSignatureRow, p.employee_name);
    put(kSignatureRow + 1, kApproverSignatureColumn, "Autorizado por"_oem);
  }
};

}  // namespace

// The second copy is not written when the printer already refused the first.
bool print_overtime_copies(platform::Printer& printer, const OvertimePrintout& printout) {
  CopyWriter first(printer, 0);
  first.write(printout, false);
  if (!first.ok()) return false;
  CopyWriter second(printer, kSecondCopyRow);
  second.write(printout, true);
  return second.ok();
}

}  // namespace leaves
