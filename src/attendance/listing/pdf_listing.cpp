/*
 * Runs the PDF attendance listing: it asks the period, reads the employees and prints all of them
 * into one document through the print class. The evaluator is wrapped in a MessagingDayEvaluator,
 * so the failures it leaves in `pending` are shown after each of its calls, while the listing's
 * own failures go to the session's alerts. LISTADOPDF_MARCAS builds the evaluator and the print
 * setup from the session and hands them to run_pdf_listing.
 */
#include "attendance/listing/pdf_listing.h"

#include "attendance/listing/attendance_report.h"
#include "attendance/listing/listing_dialog.h"
#include "attendance/listing/pdf_listing_page.h"
#include "attendance/period/read_ahead_day_evaluator.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/trim.h"
#include "platform/widgets/alert.h"
#include "shell/session.h"

namespace attendance {

using namespace platform::literals;

namespace {

constexpr int kLetterPaper = 1;
constexpr double kPreviewScale = 2.5;

void say_not_written(const std::string& why) {
  (void)platform::alert(platform::to_oem("No se pudo crear el listado;" + why));
}

// The print job's part: the document of every employee, ended and shown even when a failed
// leave statement cut the listing short.
void print_listing(const std::vector<Employee>& employees, const ListingRequest& request, DayEvaluator& evaluator,
                   PendingErrors& pending, const platform::PrintSetup& setup) {
  // The print class is driven in this order: INIT, the printer and letter paper, the preview size,
  // BEGINDOC, then the pages, ENDDOC and NORMALDOS; RELEASE is called on the early return and the
  // normal one.
  platform::PdfPrint print(platform::kPdfPrintDriver, setup);
  print.INIT();
  print.SELPRINTER(true, true, false, kLetterPaper);
  // When the printer cannot be selected, the reason is shown and no document is started.
  if (print.LPRERROR()) {
    say_not_written(print.error_text());
    print.RELEASE();
    return;
  }
  print.SETPREVIEWSIZE(kPreviewScale);
  print.BEGINDOC(kPdfListingName);
  MessagingDayEvaluator messaging(evaluator, pending);
  PdfListingPage page(print);
  (void)write_listing(page, employees, request, messaging, shell::session().OSERVER, shell::alert_errors());
  // Ends the last employee's page; each earlier page is ended by the page object when the next
  // heading starts.
  print.ENDPAGE();
  if (const platform::Status written = print.ENDDOC(); !written) say_not_written(written.error());
  print.NORMALDOS();
  print.RELEASE();
}

}  // namespace

void LISTADOPDF_MARCAS(const std::string& user, const std::string& rut, long long employee_code,
                       const std::string& section) {
  PendingErrors pending;
  const auto evaluator = make_listing_day_evaluator(shell::session().OSERVER, pending.report());
  run_pdf_listing({rut, employee_code, section, {}, user}, *evaluator, pending,
                  {shell::session().CARPETA_TEMP, "fonts.dat", "xdg-open"});
}

void run_pdf_listing(const ListingArguments& arguments, DayEvaluator& evaluator, PendingErrors& pending,
                     const platform::PrintSetup& setup) {
  auto& con = platform::console();
  platform::ScreenKeeper keeper;
  con.set_colors("+w/n,+w/bg");
  const auto period = ask_listing_period(!platform::trim(arguments.rut).empty(), proposed_listing_period());
  if (!period) return;

  // The notice is flushed before the employees are read, so it is on screen during the wait.
  con.say(21, 80, " Procesando... "_oem, "+gr/r"_color);
  con.flush();
  const ListingRequest request{arguments.rut, arguments.employee_code, arguments.section, period->from, period->to,
                               arguments.user};
  const auto employees = listed_employees(request, shell::session().OSERVER, shell::alert_errors());
  // A failed employee query was already sent to the alerts, and no document is started.
  if (!employees) return;
  print_listing(*employees, request, evaluator, pending, setup);
}

}  // namespace attendance
