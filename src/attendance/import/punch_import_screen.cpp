/*
 * Runs the punch file's two menu entries on the console. LEER_ARCHIVO_MARCAS gets the trimmed
 * folder, shows the file's path, and hands the folder to import_punch_file with show_counter as
 * the progress callback and the session user as the author. It then gives one message for each way
 * the import ended. PATHARCHIVO edits the untrimmed stored folder in a box and hands
 * store_punch_folder both the value it read and the edited one.
 */
#include "attendance/import/punch_import_screen.h"

#include <optional>
#include <string>

#include "shell/error_report.h"
#include "attendance/import/punch_import.h"
#include "platform/console/color.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "platform/text/picture.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace attendance {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kFileLineRow = 35;
constexpr int kCounterRow = 25;
constexpr int kCounterCol = 45;

constexpr int kEditorTop = 20;
constexpr int kEditorLeft = 20;
constexpr int kEditorBottom = 24;
constexpr int kEditorRight = 94;
constexpr int kFolderRow = 22;
constexpr int kFolderLabelCol = 22;
constexpr std::size_t kFolderWidth = 60;

// The row is cleared across its full width first, so a shorter path leaves nothing of an earlier,
// longer one; the path goes from ANSI to the console's OEM text.
void show_file_line(const std::string& path) {
  auto& con = platform::console();
  con.clear(kFileLineRow, 0, kFileLineRow, platform::kLastCol, "w/b"_color);
  con.say(kFileLineRow, 0, "Archivo: "_oem, "w/b"_color);
  con.write(platform::to_oem(path), "+w/b"_color);
}

// Called before each punch line with the count processed so far, so a file of 3 punch lines shows
// 0, 1 and 2; the flush makes each value appear while the import is still running.
void show_counter(long processed_before) {
  static const platform::Picture picture("@E 999.999");
  auto& con = platform::console();
  con.say(kCounterRow, kCounterCol, picture.format(static_cast<double>(processed_before)), "+bg/b"_color);
  con.flush();
}

void report_counts(const ImportCounts& counts) {
  shell::MSGBOX2("Se han registrado " + std::to_string(counts.processed) + " marcas de reloj");
  if (counts.errors != 0)
    shell::MSGBOX2("Se han encontrado " + std::to_string(counts.errors) + " errores en marcas de reloj");
}

// The folder as the user leaves the field; nothing on Esc.
std::optional<Oem> edit_folder(Oem folder) {
  auto& con = platform::console();
  shell::BOX(kEditorTop, kEditorLeft, kEditorBottom, kEditorRight);
  const Oem label = "Ubicación:"_oem;
  con.say(kFolderRow, kFolderLabelCol, label);
  platform::Form form;
  // The field refuses a folder that is blank once trimmed, so Enter cannot leave it empty.
  form.add(kFolderRow, kFolderLabelCol + static_cast<int>(label.size()) + 1, "UBICACION", folder)
      .valid([&folder] { return !folder.trimmed().empty(); });
  // The cursor is visible only while the form reads, and it is hidden again whether the user
  // confirmed or pressed Esc.
  con.set_cursor_shape(platform::CursorShape::kNormal);
  const bool read = form.read();
  con.set_cursor_shape(platform::CursorShape::kHidden);
  if (!read) return std::nullopt;
  return folder;
}

// The stored folder in its box, changed when the user leaves the field with Enter; the box goes
// when it closes.
void change_punch_folder() {
  auto& con = platform::console();
  platform::ScreenKeeper keeper(kEditorTop, kEditorLeft, kEditorBottom, kEditorRight);
  con.set_colors("w/bg,b/w");

  db::Server& server = shell::session().OSERVER;
  const platform::Result<std::string> stored = stored_punch_folder(server);
  if (!stored) {
    // Without the stored folder the field would start blank and could replace it unseen.
    shell::MSGBOX2("Error:" + stored.error());
  } else if (const std::optional<Oem> folder = edit_folder(platform::to_oem(stored.value()).fit(kFolderWidth))) {
    // The stored text goes back exactly as read, blanks included, so store_punch_folder can tell
    // whether another user changed it; the edited OEM text is converted back to ANSI.
    if (const platform::Status updated = store_punch_folder(server, stored.value(), platform::to_ansi(*folder)); !updated)
      shell::alert_errors()(updated.error());
  }
}

}  // namespace

void LEER_ARCHIVO_MARCAS() {
  db::Server& server = shell::session().OSERVER;
  const platform::Result<std::string> folder = punch_folder(server);
  // Without a folder nothing is shown or imported.
  if (!folder) {
    shell::MSGBOX2("Error:" + folder.error());
    return;
  }
  show_file_line(punch_file_path(folder.value()));
  ImportOptions options;
  options.progress = show_counter;
  options.author = run_author(shell::session().COD_USUARIO);
  // The import runs to its end here; the screen changes meanwhile only through the progress
  // callback.
  const ImportRun run = import_punch_file(server, folder.value(), options);
  switch (run.end) {
    case ImportEnd::kNothingToImport:
      shell::MSGBOX2(kPunchFileMissing);
      return;
    case ImportEnd::kBusy:
      shell::MSGBOX2(kPunchImportBusy);
      return;
    case ImportEnd::kFileFailed:
      shell::MSGBOX2(run.error);
      return;
    // A stop carries the server's text, which goes to the shell's error alert instead of a plain
    // box.
    case ImportEnd::kStopped:
      shell::alert_errors()(run.error);
      return;
    case ImportEnd::kCompleted:
      report_counts(run.counts);
      // archived holds a value only when the file had punch lines, so a file of blank lines or a
      // successful rename adds no message.
      if (run.archived && !*run.archived) shell::MSGBOX2("Error no se puede renombrar archivo - Hacerlo manualmente");
      return;
  }
}

void PATHARCHIVO() {
  change_punch_folder();
  // The keeper gave back the caller's cursor; the menus work with it hidden.
  platform::console().set_cursor_shape(platform::CursorShape::kHidden);
}

}  // namespace attendance
