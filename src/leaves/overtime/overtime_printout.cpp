/*
 * Prints the overtime authorisation of one entry. PRINT_EXTRA sets the console colours and a
 * report environment whose opener opens the kept file. print_notice gets a callback that reads the
 * entry from the server and writes both copies to the printer it is given. The callback returns
 * false when the entry could not be read or no longer exists.
 */
#include "leaves/overtime/overtime_printout.h"

#include <optional>

#include "attendance/listing/company_name.h"
#include "leaves/overtime/overtime_printout_page.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "shell/error_report.h"
#include "shell/queries.h"
#include "shell/report_output.h"
#include "shell/session.h"

namespace leaves {

namespace {

// The entry and what its page shows besides; nothing when it cannot be read (told) or is gone.
std::optional<OvertimePrintout> printout_of(const std::string& rut, platform::Date date, const platform::Oem& detail) {
  const auto rows = read_entry_rows(shell::session().OSERVER, shell::alert_errors(), rut, date);
  // A failed read was already told through alert_errors. An empty result means the entry is gone,
  // and nothing is printed in either case.
  if (!rows || rows->empty()) return std::nullopt;
  OvertimePrintout printout;
  // read_entry_rows orders by fecha, so this is the entry's earliest day.
  printout.row = rows->front();
  printout.date = date;
  printout.detail = detail;
  printout.company = attendance::NOMBRE_EMPRESA(rut);
  printout.employee_name = shell::NOMBRE_EMPLEADO(rut);
  printout.today = platform::clock().today();
  return printout;
}

}  // namespace

void PRINT_EXTRA(const std::string& rut, platform::Date date, const platform::Oem& detail, const std::string& opener) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("+w/n,+w/r");
  shell::ReportEnvironment environment;
  environment.opener = opener;
  environment.open_kept_file = true;
  shell::print_notice(
      [&](platform::Printer& printer) {
        // The entry is read inside the callback, at print time, so the page shows the row as it is
        // then.
        const auto printout = printout_of(rut, date, detail);
        return printout && print_overtime_copies(printer, *printout);
      },
      environment);
}

}  // namespace leaves
