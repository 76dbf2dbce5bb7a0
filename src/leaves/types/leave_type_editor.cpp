/*
 * Edits one leave type on the console. A new type gets its code from GENCODIGO, checked by
 * EXISTEPERMISO, and an existing one is read back from the server; a three-field form is then
 * shown and, when changed and confirmed, the row is inserted or updated and written into the
 * list's scratch table. Each early exit returns kNotStored, except that whatever store answers
 * other than kStored, kStale included, is passed on.
 */
#include <optional>

#include "leaves/types/leave_type_store.h"
#include "leaves/types/leave_types.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/trim.h"
#include "platform/widgets/form.h"
#include "shell/code_list.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

// The description's width when the table is empty and cannot tell it.
constexpr std::size_t kDefaultDescriptionWidth = shell::kDescriptionWidth;


// The stored type of `code`, or what a new type starts with; nothing after a failed read.
std::optional<LeaveType> type_to_edit(const std::string& code, bool is_new) {
  auto& server = shell::session().OSERVER;
  // A new type reads any one row only to learn how wide the description column is.
  const auto rows = is_new ? read_first_leave_type(server, shell::box_errors()) : read_leave_type(server, shell::box_errors(), code);
  if (!rows) return std::nullopt;
  if (!is_new) {
    // An existing code must give exactly one row; none or several are told as a database error.
    if (rows->size() == 1) return rows->front();
    shell::MSGBOX2("Error en base de datos...");
    return std::nullopt;
  }
  const std::size_t width = rows->empty() ? kDefaultDescriptionWidth : rows->front().description_width;
  // The blank description has the column's width, so the form field offers that many characters.
  return LeaveType{code, std::string(width, ' '), false, width};
}

void draw_frame(bool is_new) {
  auto& con = platform::console();
  shell::BOX(8, 22, 13, 92, "+bg/n");
  con.say(8, 23, is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  shell::DISPLINEA(11, 22, 92, "+bg/n");
  con.say(9, 23, "Codigo:"_oem);
  con.say(10, 23, "Descripción:"_oem);
  con.say(12, 23, "Con goce de sueldo (S/N):"_oem);
}

shell::Change store(const LeaveType& read, const LeaveType& changed, bool is_new) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  if (!is_new) return update_leave_type(server, report, read, changed);
  return insert_leave_type(server, report, changed) ? shell::Change::kStored : shell::Change::kNotStored;
}

}  // namespace

namespace definition {

bool EXISTEPERMISO(const Oem& code) {
  const auto rows = read_leave_type(shell::session().OSERVER, shell::box_errors(), platform::to_ansi(code));
  if (!rows) return true;
  if (rows->empty()) return false;
  shell::MSGBOX2("Código ya existe"_ansi);
  return true;
}

}  // namespace definition

Oem GENCODIGO() { return shell::ask_new_code(definition::EXISTEPERMISO); }

shell::Change EDIT_DEF_PERMISO(const Oem& code, bool editable, platform::ScratchTable& list) {
  platform::ScreenKeeper keeper;
  auto& con = platform::console();
  con.set_colors("+g/n,+w/r,,,w/n");

  const bool is_new = code.trimmed().empty();
  const std::string type_code = platform::to_ansi(is_new ? GENCODIGO() : code);
  // An abandoned new-code prompt gives blanks, which end the edit with nothing stored.
  if (platform::trim(type_code).empty()) return shell::Change::kNotStored;
  auto type = type_to_edit(type_code, is_new);
  if (!type) return shell::Change::kNotStored;

  Oem description = platform::to_oem(type->description);
  Oem paid = type->paid ? "S"_oem : "N"_oem;
  Oem shown_code = platform::to_oem(type_code);
  draw_frame(is_new);
  platform::Form form;
  // Shown as a field that is never entered: a code is chosen once, when the type is made.
  form.add(9, 31, "cCodigo", shown_code, "@!").when([] { return false; });
  form.add(10, 36, "cDescripcion", description).valid([&description] { return !description.trimmed().empty(); });
  form.add(12, 49, "cGoceSueldo", paid, "!").valid([&paid] { return paid == "S"_oem || paid == "N"_oem; });
  form.show();
  // A read-only view shows the stored values and waits for a key, never reading the form.
  if (!editable) {
    shell::MSG("Pulse una tecla para continuar...");
    con.wait_key();
    return shell::Change::kNotStored;
  }
  // Escape from the form, no change, or a refused confirmation all end without touching the
  // server.
  if (!form.read() || !form.changed() || !shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;

  LeaveType changed = *type;
  // The padded field's trailing blanks are dropped before storing.
  changed.description = platform::trim_right(platform::to_ansi(description));
  changed.paid = paid == "S"_oem;
  // The list is written only once the server holds the change, and kStale reaches the caller so it
  // can read the list again.
  if (const shell::Change change = store(*type, changed, is_new); change != shell::Change::kStored) return change;
  if (const platform::Status put = shell::put_code_row(list, platform::to_oem(type_code), description, is_new); !put)
    shell::MSGBOX2("Error:" + put.error());
  return shell::Change::kStored;
}

}  // namespace leaves
