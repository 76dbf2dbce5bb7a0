/*
 * Shows one shift's code, description and seven weekdays of times in a box, keeps its weekly hours
 * on screen while it is edited, and stores a new or changed shift. EDIT_DEF_TURNO gets the code,
 * asking GENCODIGO for a new one when it is blank, then reads the stored shift or builds a blank
 * one. It hands the shift to ShiftForm, which draws the box and binds each form field to its own
 * copy of the values. Read-only use only shows the form; otherwise an accepted, changed and
 * confirmed form is stored and copied into the list's row.
 */
#include <array>
#include <optional>
#include <string>

#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/form.h"
#include "shell/code_list.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"
#include "shell/text_routines.h"
#include "shifts/shift_definitions.h"
#include "shifts/shift_timetable.h"
#include "shifts/weekly_hours.h"

namespace shifts {

using platform::Oem;
using platform::to_ansi;
using platform::to_oem;
using namespace platform::literals;

namespace {

// The days fill rows 12 to 18, under the heading on row 11 and inside the box that ends on row 19.
constexpr int kFirstDayRow = 12;
constexpr std::array<const char*, kWeekdays> kDayLabels = {"Lunes     (S/N):", "Martes    (S/N):", "Miercoles (S/N):",
                                                           "Jueves    (S/N):", "Viernes   (S/N):", "Sabado    (S/N):",
                                                           "Domingo   (S/N):"};


// A weekday as the form edits it: the times as console text.
struct DayFields {
  bool worked;
  Oem entry, lunch_out, lunch_in, exit;
  bool lunch_punched, automatic;

  explicit DayFields(const ShiftDay& day)
      : worked(day.worked), entry(to_oem(day.entry)), lunch_out(to_oem(day.lunch_out)), lunch_in(to_oem(day.lunch_in)),
        exit(to_oem(day.exit)), lunch_punched(day.lunch_punched), automatic(day.automatic) {}
  // Turns the edited text back into a ShiftDay, with the times converted back from the console's
  // page.
  ShiftDay day() const {
    return {worked, to_ansi(entry), to_ansi(lunch_out), to_ansi(lunch_in), to_ansi(exit), lunch_punched, automatic};
  }
};

// The shift as stored: nothing (after the message) when it cannot be read, or unless exactly
// one row has the code.
std::optional<Shift> stored_shift(const Oem& code) {
  const auto rows = read_shift(shell::session().OSERVER, shell::box_errors(), to_ansi(code));
  if (!rows) return std::nullopt;
  // Zero rows and several rows both give the message.
  if (rows->size() != 1) {
    shell::MSGBOX2("Error en base de datos...");
    return std::nullopt;
  }
  return rows->front();
}

// A new shift of `code`: the description as wide as its column, the days as new days are.
std::optional<Shift> new_shift(const Oem& code) {
  const auto width = description_width(shell::session().OSERVER, shell::box_errors());
  if (!width) return std::nullopt;
  // Padding the description with blanks to the column's width makes the form field that wide; the
  // days are left as a default ShiftDay makes them.
  return Shift{to_ansi(code), std::string(*width, ' '), {}};
}

// The description as the column keeps it: the blanks that fill the field are not stored.
std::string description_to_store(const Oem& typed) {
  std::string text = to_ansi(typed);
  // An all-blank description ends up empty, since npos + 1 wraps to 0.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ShiftForm {
 public:
  // The days are listed one by one because DayFields has no default constructor. The fields'
  // callbacks keep this and references into days_, so a ShiftForm must stay where it was built.
  ShiftForm(const Shift& shift, bool is_new)
      : code_(to_oem(shift.code)), description_(to_oem(shift.description)), is_new_(is_new),
        days_{DayFields(shift.days[0]), DayFields(shift.days[1]), DayFields(shift.days[2]), DayFields(shift.days[3]),
              DayFields(shift.days[4]), DayFields(shift.days[5]), DayFields(shift.days[6])} {
    draw();
    add_fields();
  }

  platform::Form& form() { return form_; }
  Shift shift() const {
    Shift shift{to_ansi(code_), description_to_store(description_), {}};
    for (int day = 0; day < kWeekdays; ++day) shift.days[day] = days_[day].day();
    return shift;
  }
  const Oem& code() const { return code_; }
  const Oem& description() const { return description_; }

 private:
  void draw() const {
    auto& con = platform::console();
    shell::BOX(8, 18, 19, 97, "+bg/n");
    con.say(8, 19, is_new_ ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
    con.say(9, 87, "Hs:"_oem, "w/n"_color);
    shell::DISPLINEA(10, 18, 97, "+bg/n");
    con.say(11, 19, "Dia laborable       Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut"_oem, "+gr/n"_color);
    con.say(9, 19, "Codigo:"_oem);
    con.say(9, 33, "Descripción:"_oem);
    for (int day = 0; day < kWeekdays; ++day) {
      const int row = kFirstDayRow + day;
      con.say(row, 19, to_oem(kDayLabels[day]));
      con.say(row, 77, "(S/N):"_oem);
      con.say(row, 89, "(S/N):"_oem);
    }
  }

  // Recomputed each time the cursor is about to enter one of the fields that ask for it.
  void show_hours() const {
    std::array<ShiftDay, kWeekdays> days;
    for (int day = 0; day < kWeekdays; ++day) days[day] = days_[day].day();
    auto& con = platform::console();
    // The old value is cleared first, so a shorter one leaves no digits behind.
    con.clear(9, 90, 9, 95);
    con.say(9, 91, to_oem(weekly_hours(shell::session().OSERVER, days)));
  }

  // Entered when `condition` holds, after the weekly hours are brought up to date.
  std::function<bool()> with_hours(std::function<bool()> condition) const {
    return [this, condition] {
      // The hours are shown before the condition is asked, so they are brought up to date even
      // when the field is then skipped.
      show_hours();
      return condition();
    };
  }

  void add_fields() {
    // The code is shown but never entered: it is fixed once the shift exists or GENCODIGO has
    // given it.
    form_.add(9, 27, "CCODIGO", code_, "@!").when([] { return false; });
    form_.add(9, 46, "CDESCRIP", description_)
        .when(with_hours([] { return true; }))
        .valid([this] { return !description_.trimmed().empty(); });
    for (int day = 0; day < kWeekdays; ++day) add_day(kFirstDayRow + day, days_[day]);
  }

  void add_day(int row, DayFields& d) {
    const auto worked = [&d] { return d.worked; };
    // Each check keeps a reference to the time it validates, which lives in days_.
    const auto valid_time = [](const Oem& time) { return [&time] { return shell::VALIDAHORA(time.str()); }; };
    form_.add(row, 36, "LLABORA", d.worked).when(with_hours([] { return true; }));
    form_.add(row, 41, "CENTRADA", d.entry, "99:99").when(with_hours(worked)).valid(valid_time(d.entry));
    form_.add(row, 50, "CSALCOL", d.lunch_out, "99:99").when(with_hours(worked)).valid(valid_time(d.lunch_out));
    // The lunch return is entered only on a worked day whose lunch exit is not 00:00.
    form_.add(row, 59, "CENTCOL", d.lunch_in, "99:99")
        .when(with_hours([&d] { return d.worked && d.lunch_out.str() != "00:00"; }))
        .valid(valid_time(d.lunch_in));
    form_.add(row, 68, "CSALIDA", d.exit, "99:99").when(with_hours(worked)).valid(valid_time(d.exit));
    form_.add(row, 84, "LMARCOL", d.lunch_punched).when(with_hours(worked));
    // This condition is not wrapped by with_hours, so the hours are not recomputed on entering the
    // automatic-punch field.
    form_.add(row, 96, "LMARAUT", d.automatic).when(worked);
  }

  Oem code_;
  Oem description_;
  bool is_new_;
  std::array<DayFields, kWeekdays> days_;
  platform::Form form_;
};

shell::Change store(const Shift& read, const Shift& changed, bool is_new) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  // An update gives its own outcome; an insert only says whether it succeeded.
  if (!is_new) return update_shift(server, report, read, changed);
  return insert_shift(server, report, changed) ? shell::Change::kStored : shell::Change::kNotStored;
}

}  // namespace

namespace definition {

bool EXISTETURNO(const Oem& code) {
  const auto exists = shift_exists(shell::session().OSERVER, shell::box_errors(), to_ansi(code));
  if (!exists) return true;
  if (*exists) shell::MSGBOX2("Código ya existe"_ansi);
  return *exists;
}

}  // namespace definition

Oem GENCODIGO() { return shell::ask_new_code(definition::EXISTETURNO); }

shell::Change EDIT_DEF_TURNO(const Oem& code, bool editable, platform::ScratchTable& list) {
  platform::ScreenKeeper keeper;
  auto& con = platform::console();
  con.set_colors("+g/n,+w/r,,,w/n");

  const bool is_new = code.trimmed().empty();
  const Oem shift_code = is_new ? GENCODIGO() : code;
  // A blank code here means GENCODIGO was abandoned.
  if (shift_code.trimmed().empty()) return shell::Change::kNotStored;
  const std::optional<Shift> shift = is_new ? new_shift(shift_code) : stored_shift(shift_code);
  if (!shift) return shell::Change::kNotStored;

  ShiftForm fields(*shift, is_new);
  platform::Form& form = fields.form();
  // Read-only use shows the values, waits for a key and stores nothing.
  if (!editable) {
    form.show();
    shell::MSG("Pulse una tecla para continuar...");
    con.wait_key();
    return shell::Change::kNotStored;
  }
  if (!form.read() || !form.changed() || !shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;
  // The shift as read or built is the read side of the update.
  if (const shell::Change change = store(*shift, fields.shift(), is_new); change != shell::Change::kStored)
    return change;
  // A failed scratch write is told, yet kStored is returned, since the database already holds the
  // change.
  if (const platform::Status put = shell::put_code_row(list, fields.code(), fields.description(), is_new); !put)
    shell::MSGBOX2("Error:" + put.error());
  return shell::Change::kStored;
}

}  // namespace shifts
