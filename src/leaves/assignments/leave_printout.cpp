/*
 * Prints a leave authorisation. PRINT_PERMISO lets print_notice choose the output. Inside its
 * callback, printout_of reads the leave by number, along with the company, the employee's name,
 * the type description and the paid attribute. print_leave_copies then writes both copies.
 */
#include "leaves/assignments/leave_printout.h"

#include <optional>
#include <vector>

#include "attendance/listing/company_name.h"
#include "leaves/assignments/leave_printout_page.h"
#include "leaves/assignments/leave_store.h"
#include "leaves/assignments/leave_type_lookup.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/queries.h"
#include "shell/report_output.h"
#include "shell/session.h"

namespace leaves {

using namespace platform::literals;

namespace {

// The leave and what its page shows besides; nothing when the leave cannot be read (told), blank
// values when no leave has the number.
std::optional<LeavePrintout> printout_of(long long number) {
  // The leave is read by its number alone, without the rut.
  const auto rows = read_leave_number(shell::session().OSERVER, shell::alert_errors(), number);
  if (!rows) return std::nullopt;
  LeavePrintout printout;
  printout.today = platform::clock().today();
  // With no matching row, only today's date is filled in, and the page is still printed with blank
  // values.
  if (rows->empty()) return printout;
  printout.leave = rows->front();
  const Leave& leave = printout.leave;
  printout.company = attendance::NOMBRE_EMPRESA(leave.rut);
  printout.employee_name = shell::NOMBRE_EMPLEADO(leave.rut);
  printout.type_description = NOMBRE_PERMISO(leave.type_code);
  printout.paid = ATRIBUTO_PERMISO(leave.type_code);
  return printout;
}

}  // namespace

void PRINT_PERMISO(long long number) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("+w/n,+w/r");
  shell::print_notice([number](platform::Printer& printer) {
    const auto printout = printout_of(number);
    // False when the leave could not be read or the printer refused output.
    return printout && print_leave_copies(printer, *printout);
  });
}

}  // namespace leaves
