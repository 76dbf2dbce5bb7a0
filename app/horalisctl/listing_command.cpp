// horalisctl listado: the attendance listing of one employee or of sections, written as the
// menu's file choice writes it (or as sent to a printer port with --impresora).
#include <cstdio>
#include <iostream>

#include "attendance/attendance_report.h"
#include "attendance/day_evaluation.h"
#include "commands.h"
#include "messages.h"
#include "db/sql.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace horalisctl {
namespace {
using namespace platform::literals;

// The employee of --rut, when it is one of the user's sections: the tool must not show what
// the user's own employee browser would not.
bool find_employee(const std::string& rut, attendance::ListingRequest& request, std::string& error) {
  auto& s = shell::session();
  auto found = s.OSERVER.Query(db::Sql(
      "select o.rut, o.codi_oper from operario o, usuarios u where o.rut = ? and u.usuario = ? "
      "and instr(u.acc_seccion_horalis, o.codi_seccion) > 0",
      platform::utf8_to_ansi(rut), s.COD_USUARIO));
  if (found.NetErr()) {
    error = "Error: " + utf8(s.OSERVER.Error());
    return false;
  }
  if (found.LastRec() == 0) {
    error = "No hay un empleado de RUT " + rut + " en las secciones del usuario";
    return false;
  }
  const auto row = found.GetRow(1);
  request.rut = row.FieldGet("rut").as_text();
  request.employee_code = row.FieldGet("codi_oper").as_number().integer();
  return true;
}

// Standard output when no file was named. The name arrives in the terminal's UTF-8; inside, paths
// are Windows-1252 (the file routines turn them back into UTF-8), so a name that page cannot
// hold is refused rather than written under another name.
platform::Status write_output(const std::string& utf8_path, const std::string& bytes) {
  if (utf8_path.empty()) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (std::cout) return {};
    return platform::Status::failure(std::string("No se puede escribir en la salida estándar"_ansi));
  }
  const std::string path = platform::utf8_to_ansi(utf8_path);
  if (platform::ansi_to_utf8(path) != utf8_path)
    return platform::Status::failure("El nombre de archivo " + path + " tiene caracteres que no se pueden usar");
  return platform::write_file(path, bytes);
}

}  // namespace

int run_listing(const Options& options) {
  attendance::ListingRequest request;
  request.from = options.from;
  request.to = options.to;
  if (options.section) request.section = platform::utf8_to_ansi(*options.section);
  std::string error;
  if (!options.rut.empty() && !find_employee(options.rut, request, error)) return fail(error);

  auto& s = shell::session();
  // The report is written into the report folder first, as the menus do, and then handed over
  // whole, so a listing that fails half-way never leaves a partial file under the asked name.
  auto scratch_file = shell::create_report_file("txt", s.CARPETA_TEMP);
  if (!scratch_file) return fail(utf8(scratch_file.error()));
  const std::string scratch = scratch_file.value().path();
  platform::Printer printer;
  if (auto opened = printer.open_file(std::move(scratch_file).value()); !opened) return fail(utf8(opened.error()));
  bool failed_statement = false;
  auto report = [&failed_statement](const std::string& server_error) {
    failed_statement = true;
    std::cerr << "horalisctl: Error: " << utf8(server_error) << "\n";
  };
  auto evaluator = attendance::make_statement_day_evaluator(s.OSERVER, report);
  const bool complete = attendance::write_attendance_report(printer, request, *evaluator, s.OSERVER, report);
  const auto closed = printer.close();
  const auto written = platform::read_file(scratch);
  (void)platform::erase_file(scratch);  // a scratch file left behind in temp/ harms nothing
  if (!closed) return fail(utf8(closed.error()));
  if (!written) return fail(utf8(written.error()));
  const std::string& bytes = written.value();
  if (!complete) return fail("el listado quedó incompleto; no se escribió");

  const std::string text = options.printer_bytes ? bytes : attendance::plain_text_report(bytes);
  if (auto delivered = write_output(options.output, text); !delivered) return fail(utf8(delivered.error()));
  if (!options.output.empty()) std::cerr << "Se ha creado el archivo " << options.output << "\n";
  // A day whose statements failed was reported above; the listing is not what was asked.
  return failed_statement ? 1 : 0;
}

}  // namespace horalisctl
