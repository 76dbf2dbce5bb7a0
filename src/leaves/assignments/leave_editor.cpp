/*
 * Edits one leave of an employee in a boxed form. It reads the stored leave by rut and number, or
 * starts a new one dated today. Anyone may edit a new leave; a stored one may be edited only by
 * the user who stored it or by the leave supervisor. Others only see it. After the form comes the
 * observations' text area. Nothing is stored when nothing changed or the update is not confirmed.
 * Then it refuses dates that another leave already has, inserts or updates the leave, and writes
 * the result into the list's scratch table. A new leave goes into an appended row; an existing one
 * goes into the current row.
 */
#include <optional>

#include "leaves/assignments/leave_assignments.h"
#include "leaves/assignments/leave_store.h"
#include "leaves/assignments/leave_table.h"
#include "leaves/assignments/leave_type_lookup.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"
#include "platform/widgets/form.h"
#include "platform/widgets/text_viewer.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kTop = 8, kLeft = 22, kBottom = 30, kRight = 92;
// The observations' text area.
constexpr int kNotesTop = 16, kNotesLeft = 23, kNotesBottom = 29, kNotesRight = 89;
constexpr std::size_t kCodeWidth = 4;


std::string current_user() { return shell::session().COD_USUARIO; }

// The stored leave; nothing (after the message) unless exactly one row is read.
std::optional<Leave> stored_leave(const std::string& rut, long long number) {
  const auto rows = read_leave(shell::session().OSERVER, shell::box_errors(), rut, number);
  if (!rows) return std::nullopt;
  // Both a missing row and more than one row end in the same message.
  if (rows->size() != 1) {
    shell::MSGBOX2("Error en base de datos...");
    return std::nullopt;
  }
  return rows->front();
}

Leave new_leave(const std::string& rut) {
  Leave leave;
  leave.rut = rut;
  leave.start_date = platform::clock().today();
  // A blank code of the field's full width, so the form shows an empty field of the right size.
  leave.type_code = std::string(kCodeWidth, ' ');
  leave.user = current_user();
  return leave;
}

// The user who stored the leave, or the leave supervisor; anybody for a new leave.
bool may_change(const Leave& leave, bool is_new) {
  // The stored user is trimmed and lowered before the comparison.
  return is_new || platform::ascii_lower(platform::trim(leave.user)) == current_user() || is_leave_supervisor();
}

// What the form edits, in the console's page.
struct LeaveFields {
  Oem code, start_hour, end_hour;
  platform::Date start_date, end_date;

  // Values are fitted to the field widths: 4 for the code, 5 for the hours (picture "99:99").
  explicit LeaveFields(const Leave& leave)
      : code(platform::to_oem(leave.type_code).fit(kCodeWidth)), start_hour(platform::to_oem(leave.start_hour).fit(5)),
        end_hour(platform::to_oem(leave.end_hour).fit(5)), start_date(leave.start_date), end_date(leave.end_date) {}

  void copy_to(Leave& leave) const {
    // Only the type code is trimmed on the way back; the hours keep their fitted width.
    leave.type_code = platform::trim(platform::to_ansi(code));
    leave.start_date = start_date;
    leave.start_hour = platform::to_ansi(start_hour);
    leave.end_date = end_date;
    leave.end_hour = platform::to_ansi(end_hour);
  }
};

void draw_frame(const Leave& leave, bool is_new) {
  auto& con = platform::console();
  shell::BOX(kTop, kLeft, kBottom, kRight, "+bg/n");
  con.say(kTop, 23, is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  for (int row : {10, 13, 15}) shell::DISPLINEA(row, kLeft, kRight, "+bg/n");
  con.say(9, 23, "Permiso:"_oem);
  con.say(11, 23, "Fecha de inicio:"_oem);
  con.say(11, 54, "Hora de inicio:"_oem);
  con.say(12, 23, "Fecha de fin   :"_oem);
  con.say(12, 54, "Hora de fin   :"_oem);
  con.say(14, 23, "Generado por:"_oem);
  con.say(14, 37, platform::to_oem(platform::trim(leave.user)), "+gr/n"_color);
}

void build_form(platform::Form& form, LeaveFields& fields) {
  // F1 on this field offers the leave types, by the field's name.
  form.add(9, 32, "cxCodiPermiso", fields.code, "@!").valid([&fields] {
    // The code is accepted only when EXISTEPERMISO finds it once trimmed.
    return EXISTEPERMISO(platform::trim(platform::to_ansi(fields.code)));
  });
  form.add(11, 40, "dFechaInicio", fields.start_date).valid([&fields] { return !fields.start_date.empty(); });
  form.add(11, 70, "cHoraInicio", fields.start_hour, "99:99");
  form.add(12, 40, "dFechaFin", fields.end_date).valid([&fields] {
    // The end date must be set and must not be before the start date. Equal dates, meaning a
    // one-day leave, pass.
    return !fields.end_date.empty() && !(fields.end_date < fields.start_date);
  });
  form.add(12, 70, "cHoraFin", fields.end_hour, "99:99");
}

// The observations edited in the text area: Ctrl+W keeps the edit, Esc the text as it was.
std::string edit_observations(const std::string& observations) {
  auto& con = platform::console();
  con.say(kBottom, 44, " [Control+W] Grabar      [Esc] Salir "_oem, "n/w"_color);
  con.set_colors("+g/n,+w/r,,,w/n");
  con.set_cursor_shape(platform::CursorShape::kNormal);
  const Oem shown = platform::to_oem(observations);
  const Oem edited = platform::view_text(kNotesTop, kNotesLeft, kNotesBottom, kNotesRight, shown,
                                         platform::ViewMode::kEditable);
  con.set_cursor_shape(platform::CursorShape::kHidden);
  // Text left as it was keeps its own bytes, also those the console's page cannot show.
  return edited == shown ? observations : platform::to_ansi(edited);
}

// Refuses (after the message) a leave whose dates another leave of the employee already has.
bool dates_are_free(const Leave& leave, long long leaving_out) {
  // The leave's own number is left out of the count, so updating a leave does not collide with its
  // own dates.
  const auto same = count_same_dates(shell::session().OSERVER, shell::alert_errors(), leave, leaving_out);
  // Nothing means the count failed; that was told through alert_errors.
  if (!same) return false;
  if (*same > 0) {
    shell::MSGBOX2("Ya existe un permiso con esa fecha");
    return false;
  }
  return true;
}

// Inserts, or updates the leave as it was `read`; a new leave gets the number the server gave it.
shell::Change store(const Leave& read, Leave& leave, bool is_new) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  // An update returns update_leave's own result, which may be kStale.
  if (!is_new) return update_leave(server, report, read, leave);
  const std::optional<long long> number = insert_leave(server, report, leave);
  if (!number) return shell::Change::kNotStored;
  // The list's row must carry the new number, so that later edits and prints address this leave.
  leave.number = *number;
  return shell::Change::kStored;
}

void put_in_list(platform::ScratchTable& table, const Leave& leave, bool is_new) {
  // A failed append skips put_leave and only shows the message. EDIT_PERMISO still reports
  // kStored, because the database holds the leave.
  platform::Status put = is_new ? table.append() : platform::Status{};
  if (put) put = put_leave(table, leave, NOMBRE_PERMISO(leave.type_code));
  if (!put) shell::MSGBOX2("Error:" + put.error());
}

}  // namespace

bool is_leave_supervisor() {
  const std::string& supervisor = shell::session().settings.leave_supervisor;
  // An empty setting matches nobody, so no one is supervisor until it is set.
  return !supervisor.empty() && supervisor == current_user();
}

shell::Change EDIT_PERMISO(platform::ScratchTable& table, const std::string& rut, long long number) {
  platform::ScreenKeeper keeper;
  auto& con = platform::console();
  con.set_colors("+g/n,+w/r,,,w/n");

  const bool is_new = number == 0;
  Leave leave = new_leave(rut);
  if (!is_new) {
    const auto stored = stored_leave(rut, number);
    if (!stored) return shell::Change::kNotStored;
    leave = *stored;
  }
  LeaveFields fields(leave);
  draw_frame(leave, is_new);
  platform::Form form;
  build_form(form, fields);
  form.show();
  // The observations are shown read-only first, so a user without the right still sees the whole
  // leave.
  platform::view_text(kNotesTop, kNotesLeft, kNotesBottom, kNotesRight, platform::to_oem(leave.observations),
                      platform::ViewMode::kDisplayOnly);

  if (!may_change(leave, is_new)) {
    shell::MSG("Pulse una tecla para continuar...");
    con.wait_key();
    return shell::Change::kNotStored;
  }
  if (!form.read()) return shell::Change::kNotStored;
  const std::string observations = edit_observations(leave.observations);
  // Leaves without asking for confirmation when neither the form nor the observations changed.
  if (!form.changed() && observations == leave.observations) return shell::Change::kNotStored;
  if (!shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;

  // `read` keeps the values as they were before the edit; update_leave finds the row by them.
  const Leave read = leave;
  fields.copy_to(leave);
  leave.observations = observations;
  // The editing user becomes the leave's user, which decides who may change it next.
  leave.user = current_user();
  if (!dates_are_free(leave, leave.number)) return shell::Change::kNotStored;
  if (const shell::Change change = store(read, leave, is_new); change != shell::Change::kStored) return change;
  put_in_list(table, leave, is_new);
  return shell::Change::kStored;
}

}  // namespace leaves
