#include "leaves/assignments/leave_printout.h"

#include <optional>
#include <vector>

#include "attendance/listing/company_name.h"
#include "attendance/listing/listing_output.h"
#include "leaves/assignments/leave_printout_page.h"
#include "leaves/assignments/leave_store.h"
#include "leaves/assignments/leave_type_lookup.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/queries.h"
#include "shell/session.h"

namespace leaves {

using attendance::ListingOutput;
using namespace platform::literals;

namespace {

std::optional<ListingOutput> choose_output() {
  shell::BOX(14, 72, 18, 91);
  const std::vector<platform::MenuPrompt> prompts = {{15, 73, " Ver por pantalla "_oem},
                                                     {16, 73, " Imprimir en LPT1 "_oem},
                                                     {17, 73, " Crear archivo TXT"_oem}};
  switch (platform::light_bar_menu(prompts, 1)) {
    case 1: return ListingOutput::kScreen;
    case 2: return ListingOutput::kPrinter1;
    case 3: return ListingOutput::kTextFile;
    default: return std::nullopt;
  }
}

// The leave and what its page shows besides; nothing when the leave cannot be read (told), blank
// values when no leave has the number.
std::optional<LeavePrintout> printout_of(long long number) {
  const auto rows = read_leave_number(shell::session().OSERVER, shell::alert_errors(), number);
  if (!rows) return std::nullopt;
  LeavePrintout printout;
  printout.today = platform::clock().today();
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
  auto& con = platform::console();
  con.set_colors("+w/n,+w/r");
  const auto output = choose_output();
  if (!output) return;
  con.say(19, 80, " Procesando... "_oem, "+gr/r"_color);
  attendance::ListingDestination destination{*output, {}};
  platform::Printer printer;
  if (!attendance::open_listing_output(printer, destination, {})) return;
  const auto printout = printout_of(number);
  const bool printed = printout && print_leave_copies(printer, *printout);
  attendance::finish_listing_output(printer, destination, printed, {});
}

}  // namespace leaves
