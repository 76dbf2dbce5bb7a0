#include "leaves/assignments/leave_printout_page.h"

#include <string>

#include "platform/text/trim.h"

namespace leaves {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

namespace {

constexpr int kRuleWidth = 96;
constexpr char kRuleCharacter = '\xC4';
constexpr int kTodayColumn = 79;
constexpr int kObservationsRow = 10;
constexpr int kSignatureRow = 20;
constexpr int kEmployeeSignatureColumn = 15;
constexpr int kApproverSignatureColumn = 60;
constexpr int kApproverRuleWidth = 14;
// The second copy starts ten rows below the first one's last row (r + 22).
constexpr int kSecondCopyRow = 32;

std::string rule(std::size_t width) { return std::string(width, kRuleCharacter); }

Oem period_line(const Leave& leave) {
  if (leave.start_date == leave.end_date) return "Fecha asignada   : "_oem + to_oem(leave.start_date.dmy());
  return "Periodo asignado : "_oem + to_oem(leave.start_date.dmy() + " - " + leave.end_date.dmy());
}

class CopyWriter {
 public:
  CopyWriter(platform::Printer& printer, int first_row) : printer_(printer), r_(first_row) {}

  void write(const LeavePrintout& p) {
    const Leave& leave = p.leave;
    put(0, 0, "Autorización de permisos"_oem);
    put(0, kTodayColumn, to_oem("Fecha: " + p.today.dmy()));
    put(1, 0, rule(kRuleWidth));
    put(2, 0, "Empresa : "_oem + to_oem(platform::trim_right(p.company)));
    put(3, 0, "Empleado: "_oem + to_oem(leave.rut + " ") + p.employee_name);
    put(4, 0, rule(kRuleWidth));
    put(5, 0, period_line(leave));
    put(6, 0, to_oem("Horario asignado : " + leave.start_hour + " a " + leave.end_hour));
    put(7, 0, "Tipo de permiso  : "_oem + p.type_description);
    put(7, printer_.column() + 2, "("_oem + to_oem(p.paid) + ")"_oem);
    put(8, 0, rule(kRuleWidth));
    put(kObservationsRow, 0, to_oem(leave.observations));
    const Oem name = p.employee_name.trimmed();
    put(kSignatureRow, kEmployeeSignatureColumn, rule(name.size()));
    put(kSignatureRow, kApproverSignatureColumn, rule(kApproverRuleWidth));
    put(kSignatureRow + 1, kEmployeeSignatureColumn, name);
    put(kSignatureRow + 2, kApproverSignatureColumn, "Autorizado por"_oem);
  }
  bool ok() const { return ok_; }

 private:
  void put(int row, int col, const Oem& text) { put(row, col, text.str()); }
  void put(int row, int col, std::string_view bytes) {
    if (!ok_) return;
    ok_ = printer_.move_to(r_ + row, col) && (bytes.empty() || printer_.write(bytes));
  }

  platform::Printer& printer_;
  int r_;
  bool ok_ = true;
};

}  // namespace

bool print_leave_copies(platform::Printer& printer, const LeavePrintout& printout) {
  CopyWriter first(printer, 0);
  first.write(printout);
  if (!first.ok()) return false;
  CopyWriter second(printer, kSecondCopyRow);
  second.write(printout);
  return second.ok();
}

}  // namespace leaves
