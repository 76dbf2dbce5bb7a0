// horalisctl importar: the menu's punch import, with its counts and messages on the terminal.
#include <iostream>

#include "attendance/import/punch_import.h"
#include "commands.h"
#include "messages.h"
#include "login.h"
#include "platform/text/codepage.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {
namespace {

// The counts and the archive of a completed import; the exit status.
int report_completed(const attendance::ImportRun& run) {
  const attendance::ImportCounts& counts = run.counts;
  std::cout << "Se han registrado " << counts.processed << " marcas de reloj\n";
  if (counts.errors != 0) std::cout << "Se han encontrado " << counts.errors << " errores en marcas de reloj\n";
  // An unfinished last line is only warned about: it stays in the punch file, is not counted as an
  // error and does not change the exit status.
  if (run.last_line_waits)
    std::cerr << "horalisctl: la última línea de " << attendance::kPunchFileName
              << " no está terminada: queda en el archivo para la próxima lectura\n";
  // Rejected lines are not stored: the run did not do all of its work.
  const int status = counts.errors == 0 ? 0 : kFailed;
  // Absent means no rename was attempted and the counts decide the status; present but failed
  // means the rename error is reported and `kFailed` is returned even when every punch was stored.
  if (!run.archived) return status;
  const auto& archived = *run.archived;
  if (!archived) return fail("Error no se puede renombrar archivo - Hacerlo manualmente: " + utf8(archived.error()));
  std::cout << "Archivo renombrado a " << utf8(archived.value()) << "\n";
  return status;
}

}  // namespace

// Checks the right before looking up the punch folder, and resolves and shows the folder before
// importing. Each end other than `kCompleted` has its own message, and only `kNothingToImport`
// leaves with a distinct status.
int run_import() {
  std::string refused;
  if (!user_holds(shell::kRightConfig, refused)) return fail(refused);
  auto& server = shell::session().OSERVER;

  const auto folder = attendance::punch_folder(server);
  if (!folder) return fail("Error: " + utf8(folder.error()));
  std::cerr << "Archivo: " << utf8(attendance::punch_file_path(folder.value())) << "\n";

  attendance::ImportOptions options;
  options.author = attendance::run_author(shell::session().COD_USUARIO);
  const attendance::ImportRun run = attendance::import_punch_file(server, folder.value(), options);
  switch (run.end) {
    case attendance::ImportEnd::kNothingToImport:
      // The `kFailed` that `fail` returns is dropped, so a scheduled job sees 3 instead of 1 for
      // "nothing to do".
      fail(attendance::kPunchFileMissing);
      return kNothingToImport;
    case attendance::ImportEnd::kBusy:
      return fail(attendance::kPunchImportBusy);
    case attendance::ImportEnd::kFileFailed:
      return fail(utf8(run.error));
    case attendance::ImportEnd::kStopped:
      return fail("Error: " + utf8(run.error));
    case attendance::ImportEnd::kCompleted:
      break;
  }
  return report_completed(run);
}

}  // namespace horalisctl
