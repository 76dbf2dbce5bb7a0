// The different-schedule form: a day's whole schedule, entered in one part.
#include "leaves/overtime/entry_editors.h"
#include "leaves/overtime/entry_form.h"
#include "platform/console/console.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace leaves {

using namespace platform::literals;

namespace {

// Right edge of the form's frame.
constexpr int kRight = 91;
// The justification field shows 30 characters; a longer stored text is cut on screen.
constexpr std::size_t kDetailWidth = 30;
// The time columns, then the lunch flag at 70 and the automatic flag at 82, each flag with its
// "(S/N):" label 7 columns to its left.
constexpr ScheduleColumns kColumns{{27, 36, 45, 54}, 70, 82};

class DifferentScheduleForm {
 public:
  DifferentScheduleForm(const OvertimeRow& row, bool is_new) : f_(row, is_new, kDetailWidth) {}

  // A read-only entry is only shown. Otherwise it is stored only when the form was read, something
  // changed and the user confirms.
  shell::Change edit(platform::ScratchTable& table, bool editable) {
    platform::Form form;
    draw(form);
    if (!editable) {
      shell::MSG("Pulse una tecla para continuar...");
      platform::console().wait_key();
      return shell::Change::kNotStored;
    }
    if (!form.read() || !form.changed() || !shell::CONFIRMA("Confirma actualizar")) return shell::Change::kNotStored;
    // The row as it was read goes along so store_entry can tell whether another user changed it
    // meanwhile.
    return store_entry(table, f_.row, f_.row_to_store(), f_.is_new, f_.detail);
  }

 private:
  void draw(platform::Form& form) {
    auto& con = platform::console();
    f_.draw_frame(kRight);
    shell::DISPLINEA(13, 4, kRight, "+bg/n");
    shell::DISPVLINEA(10, 13, 83, "+bg/n");
    con.say(11, 25, "Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut"_oem, "+gr/n"_color);
    con.say(11, 85, "Total"_oem, "+gr/n"_color);
    // The total goes at row 12, column 85, over 6 cleared columns.
    const auto show_total = [this] { show_form_total(f_.times, 12, 85, 6); };
    const auto always = [] { return true; };
    form.add(9, 12, "DFECHA", f_.date)
        .when([show_total] {
          show_total();
          return true;
        })
        .valid([this] { return f_.date_is_acceptable(); });
    form.add(9, 39, "CDETALLE", f_.detail).valid([this] { return !f_.detail.trimmed().empty(); });
    add_time_fields(form, 12, kColumns, f_.times, always, show_total);
    add_flag_fields(form, 12, kColumns, f_.times, always, show_total);
    form.show();
    show_total();
    // A new entry shows the current user as its author; a stored one shows the user who stored it.
    show_author(f_.is_new ? shell::session().COD_USUARIO : f_.row.user);
  }

  EntryFields f_;
};

}  // namespace

shell::Change edit_different_schedule(platform::ScratchTable& table, const std::string& rut, platform::Date master_date,
                                      bool is_new, bool editable) {
  const auto row = entry_to_edit(rut, kDifferentKind, master_date, is_new);
  // A stored row that cannot be read opens no form and stores nothing.
  return row ? DifferentScheduleForm(*row, is_new).edit(table, editable) : shell::Change::kNotStored;
}

}  // namespace leaves
