// horalisctl listado: the attendance listing of one employee or of sections, written as the
// menu's file choice writes it (or as sent to a printer port with --impresora).
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "attendance/listing/attendance_report.h"
#include "attendance/day/day_evaluation.h"
#include "attendance/listing/listing_employees.h"
#include "commands.h"
#include "messages.h"
#include "output_encoding.h"
#include "output_file.h"
#include "platform/text/codepage.h"
#include "platform/os/files.h"
#include "platform/printing/printer.h"
#include "platform/printing/report_text.h"
#include "shell/file_names.h"
#include "shell/session.h"
#include "shell/user_sections.h"

namespace horalisctl {
namespace {
using namespace platform::literals;

// The employee of --rut, when a listing of the user's covers him: active, under attendance
// control and in one of the user's sections, as the group listing chooses. Empty when found;
// otherwise why not (UTF-8).
std::string find_employee(const std::string& rut, attendance::ListingRequest& request) {
  auto& s = shell::session();
  std::string server_error;
  const auto found = attendance::listable_employee(s.OSERVER, s.COD_USUARIO, platform::utf8_to_ansi(rut),
                                                   [&server_error](const std::string& error) { server_error = error; });
  if (!found) return "Error: " + utf8(server_error);
  if (found->empty())
    return "No hay un empleado activo y con control de asistencia de RUT " + rut + " en las secciones del usuario";
  request.rut = found->front().rut;
  request.employee_code = found->front().code;
  return "";
}

// --seccion names one of the sections that the user's section chooser offers. Empty when it
// does; otherwise why not (UTF-8).
std::string check_section(long long code) {
  auto& s = shell::session();
  const auto sections = shell::visible_sections(s.OSERVER, s.COD_USUARIO);
  if (!sections) return "Error: " + utf8(sections.error());
  for (const shell::Section& section : sections.value())
    if (section.code == code) return "";
  const auto exists = shell::section_exists(s.OSERVER, code);
  if (!exists) return "Error: " + utf8(exists.error());
  const std::string number = std::to_string(code);
  return exists.value() ? "La sección " + number + " no es una de las del usuario" : "No existe la sección " + number;
}

// The report as the printer received it (code page 850), or nothing when the listing is not
// whole: it ended early, the report folder refused it, or a statement failed on the way (each
// failure said on standard error). The report goes into the report folder first, as the menus
// write it, and is handed over whole only when complete, so a listing that fails half-way never
// leaves a partial report under the asked name.
std::optional<std::string> written_report(const attendance::ListingRequest& request) {
  auto& s = shell::session();
  auto scratch_file = shell::create_report_file("txt", s.CARPETA_TEMP);
  if (!scratch_file) {
    fail(utf8(scratch_file.error()));
    return std::nullopt;
  }
  const std::string scratch = scratch_file.value().path();
  platform::Printer printer;
  if (auto opened = printer.open_file(std::move(scratch_file).value()); !opened) {
    fail(utf8(opened.error()));
    return std::nullopt;
  }
  bool failed_statement = false;
  auto report = [&failed_statement](const std::string& server_error) {
    failed_statement = true;
    std::cerr << "horalisctl: Error: " << utf8(server_error) << "\n";
  };
  auto evaluator = attendance::make_listing_day_evaluator(s.OSERVER, report);
  const bool complete = attendance::write_attendance_report(printer, request, *evaluator, s.OSERVER, report);
  const auto closed = printer.close();
  auto written = platform::read_file(scratch);
  (void)platform::erase_file(scratch);  // a scratch file left behind in temp/ harms nothing
  if (!closed) fail(utf8(closed.error()));
  else if (!written) fail(utf8(written.error()));
  else if (!complete || failed_statement) fail("el listado quedó incompleto; no se escribió");
  else return std::move(written).value();
  return std::nullopt;
}

}  // namespace

int run_listing(const Options& options) {
  attendance::ListingRequest request;
  request.from = options.from;
  request.to = options.to;
  request.user = shell::session().COD_USUARIO;
  if (options.section) {
    if (std::string refused = check_section(*options.section); !refused.empty()) return fail(refused);
    request.section = std::to_string(*options.section);
  }
  if (!options.rut.empty()) {
    if (std::string refused = find_employee(options.rut, request); !refused.empty()) return fail(refused);
  }

  const auto bytes = written_report(request);
  if (!bytes) return kFailed;
  const std::string text = options.printer_bytes ? *bytes : platform::plain_text_report(*bytes);
  const std::string out = encoded_listing(text, listing_encoding(options, STDOUT_FILENO));
  if (auto delivered = write_output(options.output, out); !delivered) return fail(utf8(delivered.error()));
  if (!options.output.empty()) std::cerr << "Se ha creado el archivo " << options.output << "\n";
  return 0;
}

}  // namespace horalisctl
