/*
 * Opens the output an attendance listing writes to and finishes it once the listing is done.
 * open_listing_output points the printer at a printer port or a new report file and records that
 * file in the destination, and finish_listing_output must follow with the same destination. It
 * closes the printer, then shows the screen's file in the viewer and erases it, rewrites a text or
 * word-processor file as plain text and tells the user its path, or leaves a printer port alone.
 * Each failure is shown as an alert and the next step still runs where it can.
 */
#include "attendance/listing/listing_output.h"

#include "attendance/listing/attendance_report.h"
#include "platform/widgets/alert.h"
#include "platform/text/ascii_case.h"
#include "platform/os/files.h"
#include "platform/os/files_output.h"
#include "platform/widgets/text_viewer.h"
#include "shell/dialogs.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace attendance {

using namespace platform::literals;

namespace {

// The message and the reason are joined by a semicolon, as every alert in this file does.
void show_failure(std::string_view what, const std::string& why) {
  platform::alert(platform::to_oem(std::string(what) + ";" + why));
}

// Shows the finished report read-only in a fixed window after converting it for the screen; a file
// that cannot be read is reported and nothing is shown.
void view_report(const std::string& file) {
  auto content = platform::read_file(file);
  if (!content) return show_failure("No se puede mostrar el listado", content.error());
  shell::MSG("[\x18][\x19]    [Escape]Salir");
  platform::view_text(0, 0, 34, 99, platform::Oem::raw(screen_text_report(content.value())),
                      platform::ViewMode::kReadOnly);
}

void offer_to_open(const std::string& path, const ListingEnvironment& environment) {
  // The offer is made only when the system name, in upper case, starts with "WINDOWS XP", and only
  // after the user confirms.
  if (!platform::ascii_upper(environment.system_name()).starts_with("WINDOWS XP")) return;
  if (!shell::CONFIRMA("Desea abrir el archivo automáticamente"_ansi)) return;
  if (auto opened = platform::open_with_associated_program(path, environment.opener); !opened)
    show_failure("No se puede abrir el archivo", opened.error());
}

void keep_as_text_file(const std::string& file, const ListingEnvironment& environment) {
  auto content = platform::read_file(file);
  // The file is rewritten in place as plain text; a failed read passes its own status on, so one
  // message covers both the read and the write.
  platform::Status cleaned = content ? platform::write_file(file, plain_text_report(content.value())) : content.status();
  if (!cleaned) return show_failure("No se pudo preparar el archivo del listado", cleaned.error());
  const std::string path = platform::absolute_path(file);
  platform::alert(platform::to_oem("Se ha creado el archivo;" + path));
  offer_to_open(path, environment);
}

}  // namespace

bool open_listing_output(platform::Printer& printer, ListingDestination& destination, const std::string& output_file) {
  const std::string& folder = shell::session().CARPETA_TEMP;
  platform::Status opened;
  switch (destination.output) {
    case ListingOutput::kPrinter1:
    case ListingOutput::kPrinter2: {
      // Both printer outputs return from inside the switch, so the file message below is never
      // shown for them.
      const std::string port = destination.output == ListingOutput::kPrinter1 ? "LPT1" : "LPT2";
      opened = printer.open_port(port, shell::session().settings.printer_ports);
      if (!opened) show_failure("No se puede imprimir en " + port, opened.error());
      return opened.ok();
    }
    case ListingOutput::kScreen:
    case ListingOutput::kTextFile:
    case ListingOutput::kWordFile: {
      // The screen's file is erased after viewing, so it must be one the listing made: a file
      // the caller names is created new like the others, never an existing one reused.
      const std::string extension = destination.output == ListingOutput::kWordFile ? "doc" : "txt";
      // Only the screen output uses the caller's file name; the text and word outputs always get a
      // new file in the session's temporary folder, with extension "doc" for the word output and
      // "txt" for the others.
      auto file = destination.output == ListingOutput::kScreen && !output_file.empty()
                      ? platform::OutputFile::create_new(output_file)
                      : shell::create_report_file(extension, folder);
      // The path is recorded before the printer opens the file, so that finish_listing_output can
      // erase it even when the open failed.
      if (file) destination.file = file.value().path();
      opened = file ? printer.open_file(std::move(file).value()) : file.status();
      break;
    }
  }
  if (!opened) show_failure("No se puede crear el archivo del listado", opened.error());
  return opened.ok();
}

void finish_listing_output(platform::Printer& printer, const ListingDestination& destination, bool has_report,
                           const ListingEnvironment& environment) {
  // The report is only viewed or kept when the close succeeded; a failed close is shown and the
  // file is then erased.
  const platform::Status closed = printer.close();
  if (!closed) show_failure("El listado no se pudo completar", closed.error());
  // A printer port leaves no file to view or erase.
  if (is_printer(destination.output)) return;
  // A report file the user cannot trust, or that of a listing that failed before its first line,
  // is not left behind.
  if (closed && has_report) {
    if (destination.output == ListingOutput::kScreen) {
      view_report(destination.file);
    } else {
      keep_as_text_file(destination.file, environment);
      return;
    }
  }
  // Reached for the screen's file after viewing, and for any file whose close failed or that holds
  // no report; kept text files returned above.
  if (auto erased = platform::erase_file(destination.file); !erased)
    show_failure("No se puede borrar el archivo del listado", erased.error());
}

}  // namespace attendance
