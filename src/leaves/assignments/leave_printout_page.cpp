/*
 * Lays out one copy of the leave authorisation on a PageWriter that starts at a given row. It
 * writes the heading, the period, the hours, the type with its paid attribute, a rule, the
 * observations and the signature lines. print_leave_copies writes the copy at row 0 and again at
 * kSecondCopyRow.
 */
#include "leaves/assignments/leave_printout_page.h"

#include <string>

#include "leaves/authorisation_page.h"

namespace leaves {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

namespace {

constexpr int kObservationsRow = 10;
constexpr int kSignatureRow = 20;
constexpr int kApproverSignatureColumn = 60;
// The second copy starts ten rows below the first one's last row (r + 22).
constexpr int kSecondCopyRow = 32;

Oem period_line(const Leave& leave) {
  // When the start and end dates are equal, a single date is printed instead of a range.
  if (leave.start_date == leave.end_date) return "Fecha asignada   : "_oem + to_oem(leave.start_date.dmy());
  return "Periodo asignado : "_oem + to_oem(leave.start_date.dmy() + " - " + leave.end_date.dmy());
}

class CopyWriter : public platform::PageWriter {
 public:
  using PageWriter::PageWriter;

  void write(const LeavePrintout& p) {
    const Leave& leave = p.leave;
    write_authorisation_heading(*this, {"Autorización de permisos"_oem, p.today, p.company, leave.rut, p.employee_name});
    put(5, 0, period_line(leave));
    put(6, 0, to_oem("Horario asignado : " + leave.start_hour + " a " + leave.end_hour));
    put(7, 0, "Tipo de permiso  : "_oem + p.type_description);
    // Placed two columns after where the type description ended on the same row.
    put(7, printer().column() + 2, "("_oem + to_oem(p.paid) + ")"_oem);
    put(8, 0, page_rule(kAuthorisationRuleWidth));
    put(kObservationsRow, 0, to_oem(leave.observations));
    write_signature_rules(*this, kSignatureRow, p.employee_name);
    put(kSignatureRow + 2, kApproverSignatureColumn, "Autorizado por"_oem);
  }
};

}  // namespace

bool print_leave_copies(platform::Printer& printer, const LeavePrintout& printout) {
  CopyWriter first(printer, 0);
  first.write(printout);
  if (!first.ok()) return false;
  // The second copy is started only when the first one was accepted.
  CopyWriter second(printer, kSecondCopyRow);
  second.write(printout);
  return second.ok();
}

}  // namespace leaves
