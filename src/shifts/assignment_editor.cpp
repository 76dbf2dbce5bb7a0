/*
 * Adds or edits one shift assignment of an employee in a box form. EDIT_TURNO either builds a
 * one-week assignment from the start GENINICIO proposes or reads the stored one. It then draws the
 * box, reads AssignmentForm until its dates and shift hold together, asks for confirmation and
 * stores the assignment on the server. Only after a successful store does it copy the assignment
 * into the scratch list the caller shows.
 */
#include <optional>
#include <string>

#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "shell/code_list.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"
#include "shifts/assignment_store.h"
#include "shifts/assignment_table.h"
#include "shifts/shift_assignments.h"
#include "shifts/shift_timetable.h"

namespace shifts {

using platform::Date;
using platform::Oem;
using namespace platform::literals;

namespace {

// A new assignment spans start to start + 6, which is seven days counted inclusively.
constexpr int kWeekLength = 7;


// The stored assignment: nothing (after the message) when it cannot be read, or unless exactly
// one row starts on that date.
std::optional<Assignment> stored_assignment(const std::string& rut, Date start) {
  // An empty result means the read failed and was already reported. Zero rows or several rows for
  // one start date are both treated as a database fault.
  const auto rows = read_assignment(shell::session().OSERVER, shell::box_errors(), rut, start);
  if (!rows) return std::nullopt;
  if (rows->size() != 1) {
    shell::MSGBOX2("Error en base de datos...");
    return std::nullopt;
  }
  return rows->front();
}

// A new assignment of one week from the proposed start; nothing when none was proposed.
std::optional<Assignment> new_assignment(const std::string& rut) {
  // An empty date means the lookup failed or the user left the start prompt.
  const Date start = GENINICIO(rut);
  if (start.empty()) return std::nullopt;
  // The shift code starts as blanks of the code width, and the description stays empty until the
  // form fills it.
  return Assignment{rut, start, start + (kWeekLength - 1), std::string(shell::kCodeWidth, ' '),
                    shell::session().COD_USUARIO, {}};
}

shell::Change store(const Assignment& changed, const Assignment& read, bool is_new) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  // An update gets both the row as read and the row as changed, so it can report kStale. An insert
  // only yields stored or not stored.
  if (!is_new) return update_assignment(server, report, read, changed);
  return insert_assignment(server, report, changed) ? shell::Change::kStored : shell::Change::kNotStored;
}

class AssignmentForm {
 public:
  explicit AssignmentForm(const Assignment& assignment)
      : assignment_(assignment), code_(platform::to_oem(assignment.code).fit(shell::kCodeWidth)) {
    form_.add(9, 40, "DINICIO", assignment_.start);
    form_.add(10, 40, "DFIN", assignment_.end).valid([this] { return end_follows_start(); });
    form_.add(12, 30, "CCODITURNO", code_, "@!").valid([this] { return assignment::EXISTETURNO(code_); });
  }

  // Reads the form until its dates and its shift hold together, or Esc. Fields left by PgDn
  // are not checked as the cursor leaves them, so the whole is checked again at the end: an
  // emptied start, or a start moved past the end, is not stored.
  bool read() {
    for (;;) {
      if (!form_.read()) return false;
      // Kept across rounds, so an edit made in a round that failed the final check still counts as
      // a change.
      changed_ = changed_ || form_.changed();
      // When the final check fails, the loop reads the form again rather than returning.
      if (end_follows_start() && assignment::EXISTETURNO(code_)) return true;
    }
  }
  bool changed() const { return changed_; }
  Assignment assignment() const {
    Assignment a = assignment_;
    // The user is overwritten with the session user, so the stored row names who saved it last.
    // The description is looked up again from the code.
    a.code = platform::to_ansi(code_);
    a.user = shell::session().COD_USUARIO;
    a.description = NOMBRE_TURNO(a.code);
    return a;
  }

 private:
  // An empty start fails, while an end equal to the start (a one-day assignment) passes.
  bool end_follows_start() const { return !assignment_.start.empty() && assignment_.end >= assignment_.start; }

  Assignment assignment_;
  Oem code_;
  platform::Form form_;
  bool changed_ = false;
};

void draw_box(bool is_new, const std::string& user) {
  auto& con = platform::console();
  shell::BOX(8, 22, 15, 92, "+bg/n");
  con.say(8, 23, is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  shell::DISPLINEA(11, 22, 92, "+bg/n");
  shell::DISPLINEA(13, 22, 92, "+bg/n");
  con.say(9, 23, "Fecha de inicio:"_oem);
  con.say(10, 23, "Fecha de fin   :"_oem);
  con.say(12, 23, "Turno:"_oem);
  con.say(14, 23, "Asignado por :"_oem);
  con.say(14, 38, platform::to_oem(user), "+gr/n"_color);
}

}  // namespace

namespace assignment {

bool EXISTETURNO(const Oem& code) {
  const auto exists = shift_exists(shell::session().OSERVER, shell::box_errors(), platform::to_ansi(code));
  // A failed lookup and a missing code both end in the same "Código no existe" message and a
  // refusal.
  if (exists && *exists) return true;
  shell::MSGBOX2("Código no existe"_ansi);
  return false;
}

}  // namespace assignment

std::string NOMBRE_TURNO(const std::string& code) { return shift_description(shell::session().OSERVER, code); }

Date GENINICIO(const std::string& rut) {
  const auto latest = latest_end(shell::session().OSERVER, shell::box_errors(), rut);
  // An empty result here means the query failed.
  if (!latest) return {};
  // The new start is the day after the latest end. An empty latest date means the employee has no
  // assignment yet, so the user is asked for the start.
  if (!latest->empty()) return *latest + 1;

  auto& con = platform::console();
  // Only the prompt's rectangle is saved and restored, so the screen behind the prompt comes back
  // as it was.
  const platform::SavedRect saved = con.save(10, 40, 12, 66);
  shell::BOX(10, 40, 12, 66);
  con.say(11, 41, "Fecha inicio:"_oem);
  Date start;
  platform::Form form;
  form.add(11, 55, "DINICIO", start).valid([&start] { return !start.empty(); });
  // Esc leaves start empty, and an empty start is returned as empty in every case.
  const bool read = form.read() && !start.empty();
  con.restore(saved);
  return read ? start : Date{};
}

shell::Change EDIT_TURNO(const std::string& rut, Date start, platform::ScratchTable& list) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("+g/n,+w/r,,,w/n");

  // An empty start means an add, which is how the list's Ins key calls this.
  const bool is_new = start.empty();
  const std::optional<Assignment> assignment = is_new ? new_assignment(rut) : stored_assignment(rut, start);
  if (!assignment) return shell::Change::kNotStored;

  draw_box(is_new, assignment->user);
  AssignmentForm form(*assignment);
  // Nothing is written unless the form was changed and the user confirmed.
  if (!form.read() || !form.changed() || !shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;
  const Assignment stored = form.assignment();
  // kStale and kNotStored go back to the caller, which reloads the list on kStale.
  if (const shell::Change change = store(stored, *assignment, is_new); change != shell::Change::kStored) return change;
  // A new assignment first gets an appended row in the list. An edit is written into the list
  // without appending.
  platform::Status put = is_new ? list.append() : platform::Status{};
  if (put) put = put_assignment(list, stored);
  // The server already holds the change, so a failure of the scratch list is only shown and the
  // result stays kStored.
  if (!put) shell::MSGBOX2("Error:" + put.error());
  return shell::Change::kStored;
}

}  // namespace shifts
