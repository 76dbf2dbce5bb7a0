/*
 * Runs the text attendance listing from the console. It asks the period, proposing the thirty days
 * up to today, then the output, asks for confirmation when the output is a printer, opens the
 * output, writes the report and finishes the output. Esc at either question, a refused
 * confirmation or an output that cannot be opened ends it before anything is written.
 */
#include "attendance/listing/attendance_listing.h"

#include "attendance/listing/attendance_report.h"
#include "attendance/listing/listing_dialog.h"
#include "shell/report_output.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "platform/text/trim.h"

namespace attendance {

using namespace platform::literals;

namespace {

constexpr int kProposedDays = 30;

}  // namespace

void run_attendance_listing(const ListingArguments& arguments, DayEvaluator& evaluator, const shell::ErrorReport& report,
                            const shell::ReportEnvironment& environment) {
  auto& con = platform::console();
  platform::ScreenKeeper keeper;
  con.set_colors("+w/n,+w/bg");

  // A non-blank RUT makes it an individual listing, which decides the title of the period form.
  const bool individual = !platform::trim(arguments.rut).empty();
  const platform::Date today = platform::clock().today();
  const auto period = ask_listing_period(individual, {today - kProposedDays, today});
  if (!period) return;
  const auto output = choose_listing_output();
  if (!output) return;
  if (shell::is_printer(*output) && !shell::CONFIRMA("Confirma imprimir listado")) return;

  shell::show_processing(kListingOutputs);
  platform::Printer printer;
  shell::ReportDestination destination{*output, {}};
  if (!shell::open_report_output(printer, destination, arguments.output_file)) return;
  const ListingRequest request{arguments.rut, arguments.employee_code, arguments.section, period->from, period->to,
                               arguments.user};
  // complete is false when the report stopped before its end.
  const bool complete = write_attendance_report(printer, request, evaluator, shell::session().OSERVER, report);
  // The heading is the first thing written: a printer still at its start holds nothing. A
  // listing cut short keeps what it wrote; one that failed before writing anything leaves nothing.
  const bool written = printer.row() != 0 || printer.column() != 0;
  // A complete report is kept even when it left the printer at its start.
  shell::finish_report_output(printer, destination, complete || written, environment);
}

}  // namespace attendance
