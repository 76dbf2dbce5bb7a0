// horalisctl importar: the menu's punch import, with its counts and messages on the terminal.
#include <iostream>

#include "attendance/punch_import.h"
#include "commands.h"
#include "messages.h"
#include "login.h"
#include "platform/codepage.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {
int run_import() {
  std::string refused;
  if (!user_holds(shell::kRightConfig, refused)) return fail(refused);
  auto& server = shell::session().OSERVER;

  const auto folder = attendance::punch_folder(server);
  if (!folder) return fail("Error: " + utf8(folder.error()));
  const std::string path = attendance::punch_file_path(folder.value());
  std::cerr << "Archivo: " << utf8(path) << "\n";
  const auto text = attendance::read_punch_file(path);
  if (!text) return fail(utf8(text.error()));

  const attendance::ImportCounts counts = attendance::store_punches(server, text.value());
  std::cout << "Se han registrado " << counts.processed << " marcas de reloj\n";
  if (counts.errors != 0) std::cout << "Se han encontrado " << counts.errors << " errores en marcas de reloj\n";
  if (counts.processed == 0) return 0;
  const auto archived = attendance::archive_punch_file(path);
  if (!archived) return fail("Error no se puede renombrar archivo - Hacerlo manualmente: " + utf8(archived.error()));
  std::cout << "Archivo renombrado a " << utf8(archived.value()) << "\n";
  // Rejected lines are not stored: the run did not do all of its work.
  return counts.errors == 0 ? 0 : 1;
}

}  // namespace horalisctl
