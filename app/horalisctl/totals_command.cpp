// horalisctl totales: the period totals for payroll, one row per employee, as CSV, .xlsx or JSON.
// It covers whom listado covers, with the same refusals, and like it writes nothing when any
// statement failed.
#include <unistd.h>

#include <iostream>

#include "attendance/totals/payroll_totals.h"
#include "attendance/totals/totals_csv.h"
#include "attendance/totals/totals_json.h"
#include "attendance/totals/totals_table.h"
#include "commands.h"
#include "listing_scope.h"
#include "messages.h"
#include "output_file.h"
#include "platform/os/files.h"
#include "platform/text/codepage.h"
#include "platform/window/spreadsheet.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace horalisctl {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // tells a spreadsheet the CSV is UTF-8

std::string csv_bytes(const TotalsOptions& options, const std::vector<attendance::EmployeeTotals>& all) {
  const std::string csv = attendance::totals_csv(attendance::totals_sheet(all), options.separator.value_or(';'));
  if (!options.utf8.value_or(false)) return csv;
  return std::string(kUtf8Mark) + platform::ansi_to_utf8(csv);
}

// The workbook is made in the report folder, as the windows' exports are, and handed over from there.
platform::Result<std::string> xlsx_bytes(const std::vector<attendance::EmployeeTotals>& all) {
  const std::string folder = shell::session().CARPETA_TEMP;
  auto written = platform::write_spreadsheet(attendance::totals_sheet(all), [folder] {
    return shell::NOMARCH2("xlsx", folder);
  });
  if (!written) return platform::Result<std::string>::failure(written.error());
  auto bytes = platform::read_file(written.value());
  (void)platform::erase_file(written.value());  // a scratch file left behind in temp/ harms nothing
  return bytes;
}

platform::Result<std::string> formatted(const Options& options, const std::vector<attendance::EmployeeTotals>& all) {
  switch (options.totals.format) {
    case TotalsFormat::kXlsx: return xlsx_bytes(all);
    case TotalsFormat::kJson: return attendance::totals_json(all, options.from, options.to);
    default: return csv_bytes(options.totals, all);
  }
}

}  // namespace

int run_totals(const Options& options) {
  // A workbook is no text for a terminal.
  if (options.totals.format == TotalsFormat::kXlsx && options.output.empty() && ::isatty(STDOUT_FILENO))
    return fail("--formato xlsx necesita --salida o la salida estándar dirigida a un archivo");
  attendance::ListingRequest request;
  if (std::string refused = listing_request(options, request); !refused.empty()) return fail(refused);

  const auto report = [](const std::string& server_error) {
    std::cerr << "horalisctl: Error: " << utf8(server_error) << "\n";
  };
  const auto all = attendance::payroll_totals(request, shell::session().OSERVER, report);
  if (!all) return fail("los totales quedaron incompletos; no se escribieron");
  const auto bytes = formatted(options, *all);
  if (!bytes) return fail(utf8(bytes.error()));
  if (auto delivered = write_output(options.output, bytes.value()); !delivered) return fail(utf8(delivered.error()));
  if (!options.output.empty()) std::cerr << "Se ha creado el archivo " << options.output << "\n";
  return 0;
}

}  // namespace horalisctl
